/*
 * Opens the Qt file dialogs of account maintenance, both filtered to *.bak files; each returns
 * nullopt when the user cancels or chooses nothing.
 */
#include "shell/maintenance/FileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace shell {

namespace {
// A Qt name filter: the text, a space, the patterns in ASCII parentheses.
const QString kFilter = QStringLiteral("备份文件 (*.bak)");
}

std::optional<QString> WidgetFileChooser::SaveFileName(const QString& folder, const QString& proposedName)
{
    QFileDialog dialog(m_parent, QString(), folder, kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bak"));
    // Joins folder and proposed name so the dialog opens there with the name filled in; the
    // default suffix adds .bak when the user types none.
    dialog.selectFile(QDir(folder).filePath(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> WidgetFileChooser::OpenFileName(const QString& folder)
{
    const QString name = QFileDialog::getOpenFileName(m_parent, QString(), folder, kFilter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace shell
