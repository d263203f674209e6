/*
 * Edits a table cell through a drop-down list. The items come from the ItemsOf callback each time
 * an editor opens, so each cell can offer its own list. The editor starts on the item whose data
 * equals the cell's Qt::UserRole value, or else the item with the cell's text. Picking an item
 * commits it and closes the editor at once, and the Write callback decides where the chosen item
 * goes.
 */
#include "ui/grid/ComboDelegate.h"

#include <QComboBox>

namespace ui {

ComboDelegate::ComboDelegate(QObject* parent, const QString& editorName, ItemsOf items, Write write)
    : QStyledItemDelegate(parent), m_editorName(editorName), m_items(std::move(items)), m_write(std::move(write))
{
}

void ComboDelegate::WriteText(QAbstractItemModel* model, const QModelIndex& index, const Item& chosen)
{
    model->setData(index, chosen.text);
}

QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The view owns the editor and deletes it once closeEditor is emitted.
    auto* combo = new QComboBox(parent);
    if (!m_editorName.isEmpty())
        combo->setObjectName(m_editorName);
    for (const Item& item : m_items(index))
        combo->addItem(item.text, item.data);
    // activated fires on a user pick even when the same item is picked again. Data is committed
    // before the editor closes so that setModelData still sees the combo.
    QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
        auto* self = const_cast<ComboDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QVariant data = index.data(Qt::UserRole);
    const int byData = data.isValid() ? combo->findData(data) : -1;
    // When neither data nor text matches, findText gives -1 and no item is selected.
    combo->setCurrentIndex(byData >= 0 ? byData : combo->findText(index.data().toString()));
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // With no item selected, nothing is written.
    if (combo->currentIndex() >= 0)
        m_write(model, index, {combo->currentText(), combo->currentData()});
}

} // namespace ui
