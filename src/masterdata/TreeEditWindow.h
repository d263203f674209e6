#pragma once

#include "masterdata/RecordEditWindow.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace masterdata {

// Master records shown in a tree widget: a tree of names under parents
// (goods categories, regions) or a flat list of rows (warehouses, roles).
// Each item carries its record's key in data(0, Qt::UserRole). After every
// save and delete the tree is filled again from the books and the current
// record shown as they hold it.
class TreeEditWindow : public RecordEditWindow {
    Q_OBJECT
public:
    QTreeWidget* Tree() const { return m_tree; }

protected:
    TreeEditWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& name,
                   const QString& treeName, Behaviour behaviour);

    // Adds the records to the emptied tree, each item carrying its key.
    virtual void FillTree() = 0;
    // Shows the record of that item in the boxes.
    virtual void LoadItem(QTreeWidgetItem* item) = 0;

    QTreeWidgetItem* ItemOfKey(int key) const;

    void RefillList() override;
    void SelectKey(int key) override;
    int SelectedKey() const override;
    QString SelectedName() const override;
    void LoadRecord(int key) override;

private:
    QTreeWidgetItem* selectedItem() const;

    QTreeWidget* m_tree;
};

} // namespace masterdata
