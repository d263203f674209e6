/*
 * Builds the labelled boxes and buttons of the edit forms and fills the region combo. A form grid
 * holds label/box pairs side by side, pair n taking grid columns 2n and 2n+1. The region combo is
 * filled through a tree kept hidden in the window and found again by its object name on every
 * later fill.
 */
#include "masterdata/partners/FormBoxes.h"

#include "data/RecordSet.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace masterdata {

namespace {
void addLabelled(QGridLayout* grid, int row, int pair, const QString& label, QWidget* box)
{
    // The label shares the box's parent, and as its buddy its shortcut moves focus to the box; for
    // example pair 2 puts the label in column 4 and the box in column 5.
    auto* l = new QLabel(label, box->parentWidget());
    l->setBuddy(box);
    grid->addWidget(l, row, pair * 2);
    grid->addWidget(box, row, pair * 2 + 1);
}
} // namespace

QLineEdit* AddEditBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label, int tag)
{
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(name);
    if (tag)
        ui::SetTag(box, tag);
    addLabelled(grid, row, pair, label, box);
    return box;
}

QComboBox* AddComboBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label)
{
    auto* box = new QComboBox(grid->parentWidget());
    box->setObjectName(name);
    addLabelled(grid, row, pair, label, box);
    return box;
}

QPushButton* AddButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

void FillRegionCombo(data::Database& db, QWidget* owner, QComboBox* combo, bool expand)
{
    auto* tree = owner->findChild<QTreeWidget*>(QStringLiteral("地区树"));
    if (!tree) {
        tree = new QTreeWidget(owner);
        tree->setObjectName(QStringLiteral("地区树"));
        tree->hide();
    }
    // Cleared before each fill, so a reused tree does not collect duplicate rows.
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
    // Key 0 gives index -1, which leaves the combo with no current item.
    combo->setCurrentIndex(key ? ui::FindComboItemKey(key, combo) : -1);
}

} // namespace masterdata
