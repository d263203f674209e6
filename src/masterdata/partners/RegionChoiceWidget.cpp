/*
 * Fills a region combo through a hidden tree widget kept as a child of the owner, and selects a
 * combo item by its region key.
 */
#include "masterdata/partners/RegionChoiceWidget.h"

#include "ui/ComboFill.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QTreeWidget>

namespace masterdata {

void FillRegionCombo(data::Database& db, QWidget* owner, QComboBox* combo, bool expand)
{
    // The tree is found by object name, so every fill on one owner reuses the same hidden tree,
    // and clear() drops the items of the previous fill.
    auto* tree = owner->findChild<QTreeWidget*>(QStringLiteral("地区树"));
    if (!tree) {
        tree = new QTreeWidget(owner);
        tree->setObjectName(QStringLiteral("地区树"));
        tree->hide();
    }
    tree->clear();
    ui::FillTreeFromTable(db,
                          QStringLiteral("select * from 地区表 order by 父项目 asc"), "地区ID", "地区", "父项目", tree,
                          expand);
    ui::TreeToCombo(tree, combo);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

void SelectRegion(QComboBox* combo, int key)
{
    combo->setCurrentIndex(key ? ui::FindComboItemKey(key, combo) : -1);
}

} // namespace masterdata
