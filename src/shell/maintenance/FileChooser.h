#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace shell {

// The file dialogs of account maintenance, behind an interface so the
// commands can be run without a dialog blocking.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // nullopt when cancelled.
    virtual std::optional<QString> SaveFileName(const QString& folder, const QString& proposedName) = 0;
    virtual std::optional<QString> OpenFileName(const QString& folder) = 0;
};

// Real dialogs filtered on "备份文件 (*.bak)" with the default extension ".bak".
class WidgetFileChooser : public FileChooser {
public:
    explicit WidgetFileChooser(QWidget* parent) : m_parent(parent) {}
    std::optional<QString> SaveFileName(const QString& folder, const QString& proposedName) override;
    std::optional<QString> OpenFileName(const QString& folder) override;

private:
    QWidget* m_parent;
};

} // namespace shell
