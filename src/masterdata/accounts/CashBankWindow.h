#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class Session;
}

namespace masterdata::accounts {

struct CashAccount;

// "现金银行": the money accounts. Each list row carries its account's key;
// saves and deletes go by that key.
class CashBankWindow : public QWidget {
    Q_OBJECT
public:
    CashBankWindow(shell::Session& session, QWidget* parent);

    bool IsModified() const { return m_modified; }
    int SelectedRow() const { return m_row; }

    void SelectRow(int row);
    void Clear();
    void New();
    void Save();
    void Delete();

private:
    void fillList();
    void fillParents();
    void showRow(QTreeWidgetItem* item, const CashAccount& account);
    bool askToSave();

    shell::Session& m_session;
    bool m_modified = false;
    bool m_loading = false;
    int m_row = -1;

    QTreeWidget* m_list;
    QLineEdit* m_name;
    QComboBox* m_type;
    QLineEdit* m_bankNumber;
    QComboBox* m_parent;
};

} // namespace masterdata::accounts
