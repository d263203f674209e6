/*
 * Builds a QTreeWidget from parent-linked rows and reads it back. FillTreeFromTable first copies
 * all rows out of the record set, then places them in one forward pass. A map from each key to its
 * first item lets children find their parents. TreeToCombo and FindTreeItemByKey walk the finished
 * tree in pre-order, reading each item's key from column 0 under Qt::UserRole.
 */
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <unordered_map>
#include <vector>

namespace ui {

namespace {

struct TreeRow {
    int key;
    int parent;
    QString name;
};

QTreeWidgetItem* newItem(const TreeRow& row)
{
    auto* item = new QTreeWidgetItem(QStringList{row.name});
    item->setData(0, Qt::UserRole, row.key);
    return item;
}

} // namespace

void FillTreeFromTable(data::Database& db, const QString& sql, const data::Column& keyColumn,
                       const data::Column& nameColumn, const data::Column& parentColumn, QTreeWidget* tree,
                       bool expand, const QVariantList& params)
{
    if (!tree)
        return;
    // Blocks the tree's signals for the whole refill, so selection and item handlers do not run on
    // a half-built tree.
    const QSignalBlocker block(tree);
    tree->clear();

    std::vector<TreeRow> rows;
    {
        data::RecordSet rs(db);
        if (!rs.OpenRecordSet(sql, data::RecordSet::Sql, params))
            return;
        rows.reserve(size_t(rs.RecordCount()));
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            rows.push_back({rs.GetInt(keyColumn), rs.GetInt(parentColumn), rs.GetText(nameColumn)});
    }

    std::unordered_map<int, QTreeWidgetItem*> placed; // key → first item carrying it
    std::vector<bool> done(rows.size(), false);

    // emplace keeps the first item for a key, so with duplicate keys children attach to the
    // earliest one.
    auto remember = [&](const TreeRow& row, QTreeWidgetItem* item) { placed.emplace(row.key, item); };
    auto addTop = [&](const TreeRow& row) {
        QTreeWidgetItem* item = newItem(row);
        tree->addTopLevelItem(item);
        remember(row, item);
        return item;
    };
    auto addUnder = [&](QTreeWidgetItem* parent, const TreeRow& row) {
        QTreeWidgetItem* item = newItem(row);
        parent->addChild(item);
        if (expand)
            parent->setExpanded(true);
        remember(row, item);
        return item;
    };
    auto placedItem = [&](int key) -> QTreeWidgetItem* {
        const auto it = placed.find(key);
        return it == placed.end() ? nullptr : it->second;
    };

    for (size_t i = 0; i < rows.size(); ++i) {
        if (done[i])
            continue;
        done[i] = true;
        const TreeRow& row = rows[i];
        if (row.parent == 0) {
            addTop(row);
            continue;
        }
        if (QTreeWidgetItem* parent = placedItem(row.parent)) {
            addUnder(parent, row);
            continue;
        }
        // The parent was re-parented under a later key: it comes later in the
        // rows. Pull it forward; a row naming itself is treated as orphaned.
        size_t j = i + 1;
        while (j < rows.size() && (done[j] || rows[j].key != row.parent))
            ++j;
        if (j >= rows.size() || row.key == row.parent) {
            addTop(row);
            continue;
        }
        done[j] = true;
        const TreeRow& parentRow = rows[j];
        // Only an already placed grandparent is used; one still further down the rows is not
        // pulled forward, so the parent then goes to the top level.
        QTreeWidgetItem* grand = parentRow.parent == 0 ? nullptr : placedItem(parentRow.parent);
        QTreeWidgetItem* parent = grand ? addUnder(grand, parentRow) : addTop(parentRow);
        addUnder(parent, row);
    }
}

void TreeToCombo(const QTreeWidget* tree, QComboBox* combo)
{
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    if (tree) {
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
            int level = 0;
            // Depth is counted by walking up the parents: a grandchild of a top item gets 4
            // leading blanks.
            for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++level;
            combo->addItem(QString(2 * level, QLatin1Char(' ')) + (*it)->text(0), (*it)->data(0, Qt::UserRole));
        }
    }
    // The signal blocker keeps the combo from announcing the clear, the additions and this reset
    // to no selection.
    combo->setCurrentIndex(-1);
}

int TreeItemKey(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; }

QTreeWidgetItem* FindTreeItemByKey(const QTreeWidget* tree, int key)
{
    if (!tree)
        return nullptr;
    // Items with no stored data read as key 0, so a search for 0 returns the first such item.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (TreeItemKey(*it) == key)
            return *it;
    return nullptr;
}

} // namespace ui

