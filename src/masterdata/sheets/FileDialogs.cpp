/*
 * Keeps the file chooser and the document opener as swappable process-wide hooks. Files() hands
 * out a chooser set by SetFileChooser or else the built-in Qt one, and OpenDocument calls the
 * current opener.
 */
#include "masterdata/sheets/FileDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace sheets {

namespace {

class QtFileChooser : public FileChooser {
public:
    QString SaveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, title, proposedPath, filter);
    }
    QString OpenFileName(QWidget* parent, const QString& title, const QString& filter) override
    {
        // No starting folder is given, so the dialog picks its own.
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }
};

bool desktopOpen(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QtFileChooser g_qtChooser;
FileChooser* g_chooser = nullptr;
DocumentOpener g_opener = &desktopOpen;

} // namespace

FileChooser& Files()
{
    return g_chooser ? *g_chooser : g_qtChooser;
}

void SetFileChooser(FileChooser* chooser)
{
    g_chooser = chooser;
}

void SetDocumentOpener(DocumentOpener opener)
{
    // Passing nullptr restores the desktop opener, so g_opener is never null when OpenDocument
    // calls it.
    g_opener = opener ? opener : &desktopOpen;
}

bool OpenDocument(const QString& path)
{
    return g_opener(path);
}

} // namespace sheets
