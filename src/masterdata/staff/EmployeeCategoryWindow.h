#pragma once

#include "masterdata/TreeEditWindow.h"
#include "masterdata/staff/Roles.h"

#include <QList>

class QCheckBox;
class QLineEdit;

namespace masterdata {

// "员工类别": the operator roles with their permissions and passwords. A
// role is kept by the key its list row carries. No password or hash is ever
// shown: "密码" changes it through hidden-text prompts.
class EmployeeCategoryWindow : public TreeEditWindow {
    Q_OBJECT
public:
    EmployeeCategoryWindow(shell::Session& session, QWidget* parent = nullptr);

    // The prompts for passwords (hidden-text input boxes by default).
    void SetPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }

protected:
    void FillTree() override;
    void LoadItem(QTreeWidgetItem* item) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;

private:
    void onFlagClicked(int tag);
    void onPassword();

    PasswordPrompt m_prompt;
    QLineEdit* m_name;
    QList<QCheckBox*> m_flags; // tags 1..8
};

} // namespace masterdata
