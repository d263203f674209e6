#pragma once

#include <QStyledItemDelegate>

namespace ui {

// A money cell of an editable grid: what is typed is shown as money as soon
// as the cell is left (two decimals, thousands separators, right-aligned);
// text that is no amount stays as typed, for the rules to refuse.
class MoneyCellDelegate : public QStyledItemDelegate {
public:
    explicit MoneyCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The text a money cell shows for typed text: the amount rounded to cents
// with separators, or the text as typed when it is no amount.
QString MoneyCellText(const QString& typed);

} // namespace ui
