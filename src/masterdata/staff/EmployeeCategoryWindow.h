#pragma once

#include "masterdata/staff/Roles.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class Session;
}

namespace masterdata {

// "员工类别": the operator roles with their permissions and passwords. A
// role is kept by the key its list row carries. No password or hash is ever
// shown: "密码" changes it through hidden-text prompts.
class EmployeeCategoryWindow : public QWidget {
    Q_OBJECT
public:
    EmployeeCategoryWindow(shell::Session& session, QWidget* parent = nullptr);

    // The prompts for passwords (hidden-text input boxes by default).
    void SetPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }
    int CurrentKey() const { return m_key; }

private:
    void fill();
    void onItemChosen(QTreeWidgetItem* item);
    void onFlagClicked(int tag);
    void onNew();
    void onSave();
    void onDelete();
    void onPassword();
    void askToSave();

    shell::Session& m_session;
    PasswordPrompt m_prompt;
    QTreeWidget* m_list;
    QLineEdit* m_name;
    QList<QCheckBox*> m_flags; // tags 1..8
    int m_key = 0;             // 0: a new role
    bool m_modified = false;
    bool m_loading = false;
};

} // namespace masterdata
