/*
 * Implements the view side of the record window with a QTreeWidget whose items carry record keys.
 * A selection made by the user becomes ChooseRecord. A refill rebuilds the tree, selects the
 * current key again and then reloads the boxes from the rebuilt item.
 */
#include "masterdata/TreeEditWindow.h"

#include "ui/TreeFill.h"

#include <QTreeWidget>

namespace masterdata {

TreeEditWindow::TreeEditWindow(shell::Session& session, QWidget* parent, const QString& caption,
                               const QString& name, const QString& treeName, Behaviour behaviour)
    : RecordEditWindow(session, parent, caption, name, behaviour)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(treeName);
    // Only a selected item is a chosen record: the current item alone (set
    // when the tree takes the focus) is not.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Selections the window makes itself while loading are ignored, so SelectKey selecting an
        // item does not loop back into ChooseRecord.
        if (QTreeWidgetItem* item = IsLoading() ? nullptr : selectedItem())
            ChooseRecord(ui::TreeItemKey(item));
    });
}

QTreeWidgetItem* TreeEditWindow::ItemOfKey(int key) const
{
    // Key 0 stands for a new record and matches no item, so the tree is not searched.
    return key ? ui::FindTreeItemByKey(m_tree, key) : nullptr;
}

QTreeWidgetItem* TreeEditWindow::selectedItem() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void TreeEditWindow::RefillList()
{
    Quietly([&] {
        m_tree->clear();
        FillTree();
        SelectKey(CurrentKey());
    });
    // Shows the current record as the refilled tree holds it and clears the modified mark. Nothing
    // is reloaded for a new record.
    ReloadCurrent();
}

void TreeEditWindow::SelectKey(int key)
{
    if (QTreeWidgetItem* item = ItemOfKey(key)) {
        m_tree->setCurrentItem(item);
        item->setSelected(true);
        m_tree->scrollToItem(item);
    } else {
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
}

int TreeEditWindow::SelectedKey() const { return ui::TreeItemKey(selectedItem()); }

QString TreeEditWindow::SelectedName() const
{
    const QTreeWidgetItem* item = selectedItem();
    return item ? item->text(0) : QString();
}

void TreeEditWindow::LoadRecord(int key)
{
    // A key missing from the tree leaves the boxes unchanged.
    if (QTreeWidgetItem* item = ItemOfKey(key))
        LoadItem(item);
}

} // namespace masterdata
