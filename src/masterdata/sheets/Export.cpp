/*
 * Exports sheets to an .xlsx file. A save dialog from Files() picks the path, WriteXlsx writes the
 * file under a progress window, and OpenDocument then tries to show it.
 */
#include "masterdata/sheets/Export.h"

#include "masterdata/sheets/FileDialogs.h"
#include "masterdata/sheets/SheetTexts.h"
#include "shell/maintenance/ProgressWindow.h"
#include "ui/Messages.h"

#include <QDir>
#include <QStandardPaths>

namespace sheets {

QString SaveAndOpen(QWidget* parent, ui::Messages& messages, const QString& proposedName,
                    const QList<SheetData>& sheets)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString path = Files().SaveFileName(parent, QStringLiteral("导出"), QDir(folder).filePath(proposedName),
                                        texts::SaveFilter);
    if (path.isEmpty())
        return {};
    // A name typed without the suffix gets it: Stock becomes Stock.xlsx, while A.XLSX stays as it
    // is.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    QString error;
    bool written;
    {
        // The block is scoped so that the progress window closes before any message box appears.
        shell::ProgressWindow progress(parent, texts::WritingTitle);
        written = WriteXlsx(path, sheets, &error, &progress);
    }
    if (!written) {
        // A stop by the user ends quietly; only real write errors are reported.
        if (error != texts::WriteStopped)
            messages.Show(texts::CreateFailed + error, texts::CreateFailedTitle, ui::Icon::Error);
        return {};
    }
    if (!OpenDocument(path))
        messages.Show(texts::SavedAt.arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace sheets
