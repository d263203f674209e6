/*
 * Turns text typed into a money cell into its shown form: blank stays blank, text that
 * money::ParseAmount reads becomes GroupedMoneyText of the value, and anything else stays as
 * typed. The delegate applies this when an editor commits and right-aligns every cell it paints.
 */
#include "ui/grid/MoneyGridCells.h"

#include "data/Money.h"
#include "ui/GroupedNumbers.h"

#include <QLineEdit>

namespace ui {

QString MoneyCellText(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    const std::optional<double> value = money::ParseAmount(typed);
    return value ? GroupedMoneyText(*value) : typed;
}

void MoneyCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Any editor other than a line edit commits through the base delegate, without the money
    // formatting.
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, MoneyCellText(line->text()), Qt::EditRole);
}

void MoneyCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Amounts line up on the right, typed or loaded.
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace ui
