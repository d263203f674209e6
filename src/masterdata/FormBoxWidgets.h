#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace masterdata {

// A labelled edit box at (row, pair) of a form grid of label/box pairs,
// named after the control it is; tag 0 leaves it untagged.
QLineEdit* AddEditBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label, int tag = 0);
QComboBox* AddComboBox(QGridLayout* grid, int row, int pair, const QString& name, const QString& label);

// A named push button appended to a row of buttons.
QPushButton* AddButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& text);

} // namespace masterdata
