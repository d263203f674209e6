#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class Session;
}

namespace masterdata::accounts {

// "收支类别": the tree of income and expense categories. Tree items carry
// their category's key; saves and deletes go by it.
class IncomeExpenseCategoryWindow : public QWidget {
    Q_OBJECT
public:
    IncomeExpenseCategoryWindow(shell::Session& session, QWidget* parent);

    bool IsModified() const { return m_modified; }
    int LoadedId() const { return m_loadedId; }

    void SelectItem(QTreeWidgetItem* item);
    void New();
    void Save();
    void Delete();
    void ChooseType(int type);

private:
    void fillTree();
    void fillParents(int type);
    void setEditable(bool editable);
    bool askToSave();

    shell::Session& m_session;
    bool m_modified = false;
    bool m_loading = false;
    int m_type = 2;
    int m_loadedId = 0; // 0: a new category

    QTreeWidget* m_tree;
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
