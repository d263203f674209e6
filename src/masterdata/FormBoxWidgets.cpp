/*
 * Creates labelled edit boxes and combo boxes in a grid of label/box pairs, and named buttons in a
 * row. Each box is parented to the grid's widget and gets a buddy label.
 */
#include "masterdata/FormBoxWidgets.h"

#include "ui/TaggedFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace masterdata {

namespace {
void addLabelled(QGridLayout* grid, int row, int pair, const QString& label, QWidget* box)
{
    auto* l = new QLabel(label, box->parentWidget());
    l->setBuddy(box);
    // Pair p uses columns 2p and 2p+1; for example, pair 1 puts the label in column 2 and the box
    // in column 3.
    grid->addWidget(l, row, pair * 2);
    grid->addWidget(box, row, pair * 2 + 1);
}
} // namespace

QLineEdit* AddEditBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label, int tag)
{
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(name);
    // Tag 0 leaves the box without a tag.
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

} // namespace masterdata
