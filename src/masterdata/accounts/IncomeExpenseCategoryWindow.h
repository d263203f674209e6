#pragma once

#include "masterdata/TreeEditWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace masterdata::accounts {

// "收支类别": the tree of income and expense categories. Tree items carry
// their category's key; saves and deletes go by it. The four roots are
// shown but cannot be edited.
class IncomeExpenseCategoryWindow : public TreeEditWindow {
    Q_OBJECT
public:
    IncomeExpenseCategoryWindow(shell::Session& session, QWidget* parent);

    void ChooseType(int type);

protected:
    void FillTree() override;
    void LoadItem(QTreeWidgetItem* item) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;
    QString SaveQuestion() const override;

private:
    void fillParents(int type);
    void setEditable(bool editable);
    void proposeCostClass();

    int m_type = 2;

    QTreeWidget* m_helperTree;
    QLineEdit* m_name;
    QComboBox* m_parent;
    QRadioButton* m_types[4];
    QComboBox* m_costClass;
    QLineEdit* m_remark;
    QPushButton* m_save;
    QPushButton* m_delete;
};

} // namespace masterdata::accounts
