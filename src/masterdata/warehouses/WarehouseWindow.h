#pragma once

#include <QWidget>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class Session;
}

namespace masterdata {

// The warehouse list: a list of all warehouses above, the edit boxes below.
// Each list item carries its warehouse's key, so two warehouses with the
// same name stay two records.
class WarehouseWindow : public QWidget {
    Q_OBJECT
public:
    WarehouseWindow(shell::Session& session, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    int CurrentKey() const { return m_key; }
    bool IsModified() const { return m_modified; }

    void Refill();
    void OnNew();
    void OnSave();
    void OnDelete();

private:
    void onItemSelected();
    void askToSave();
    QTreeWidgetItem* itemOfKey(int key) const;

    shell::Session& m_session;
    QTreeWidget* m_list;
    QLineEdit* m_name;
    QLineEdit* m_location;
    QLineEdit* m_remark;
    int m_key = 0;          // the warehouse being edited; 0 for a new one
    bool m_modified = false;
    bool m_filling = false;
};

} // namespace masterdata
