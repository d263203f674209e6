#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace data {
class Database;
}

namespace masterdata {

// A labelled edit box at (row, pair) of a form grid of label/box pairs,
// named after the control it is; tag 0 leaves it untagged.
QLineEdit* AddEditBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label, int tag = 0);
QComboBox* AddComboBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label);

// A named push button appended to a row of buttons.
QPushButton* AddButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& text);

// Fills a region combo from the region tree, indented under the parents, via
// a hidden tree kept in `owner`; selects the first region.
void FillRegionCombo(data::Database& db, QWidget* owner, QComboBox* combo, bool expand);
// Selects the region item of `key`; none for 0 or an unknown key.
void SelectRegion(QComboBox* combo, int key);

} // namespace masterdata
