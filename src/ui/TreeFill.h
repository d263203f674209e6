#pragma once

#include "data/RecordSet.h"

#include <QString>
#include <QVariantList>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// Fills a tree from a parent-linked table (rows ordered by their parent
// column ascending). Each item shows the name column and carries the key in
// data(0, Qt::UserRole). A row with parent 0 goes to the top level; a row
// whose parent is already placed becomes its last child; a row whose parent
// comes later in the rows pulls that parent forward (under the parent's own
// parent when placed, else at the top level); a row whose parent no row has,
// or that is its own parent, goes to the top level. Each row is placed once,
// so a corrupt table (cycles) still ends. With `expand`, every item that
// receives a child is expanded.
void FillTreeFromTable(data::Database& db, const QString& sql, const data::Column& keyColumn,
                       const data::Column& nameColumn, const data::Column& parentColumn, QTreeWidget* tree,
                       bool expand, const QVariantList& params = {});

// Copies the tree into the combo box in tree order: two blanks per level below
// the top before each text, item data = the tree item's key. The combo is
// left with no selection.
void TreeToCombo(const QTreeWidget* tree, QComboBox* combo);

// The key carried by a tree item (0 for none).
int TreeItemKey(const QTreeWidgetItem* item);
// The first item in tree order carrying `key`; nullptr when none.
QTreeWidgetItem* FindTreeItemByKey(const QTreeWidget* tree, int key);

} // namespace ui
