#pragma once

#include <QString>

class QWidget;

namespace sheets {

// The file dialogs of export and import, behind an interface so that tests
// answer them without a blocking dialog.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // A path to save to, proposing `proposedPath`; empty when cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                                 const QString& filter) = 0;
    // An existing file to read; empty when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
};

// The chooser in use: the Qt file dialogs unless a test set another.
FileChooser& Files();
// Sets the chooser (nullptr: back to the Qt dialogs). Not owned.
void SetFileChooser(FileChooser* chooser);

// Opens a written file with the desktop's program for it. Tests replace the
// opener so that nothing is started; the default asks the desktop.
using DocumentOpener = bool (*)(const QString& path);
void SetDocumentOpener(DocumentOpener opener);
bool OpenDocument(const QString& path);

} // namespace sheets
