#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class Session;
}

namespace masterdata {

// "地区资料": the region tree. A region is edited by the key its tree item
// carries; after a save the saved region stays selected for editing.
class RegionWindow : public QWidget {
    Q_OBJECT
public:
    RegionWindow(shell::Session& session, QWidget* parent = nullptr);

    int CurrentKey() const { return m_key; }

private:
    void refill();
    void onItemChosen(QTreeWidgetItem* item);
    void onNew();
    void onSave();
    void onDelete();

    shell::Session& m_session;
    QTreeWidget* m_tree;
    QLineEdit* m_name;
    QComboBox* m_parent;
    int m_key = 0; // 0: a new region
};

} // namespace masterdata
