#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

namespace ui {

// A cell edited through a drop-down list: choosing an item writes it at
// once and closes the list. The cell's current item is the one whose data
// is the cell's Qt::UserRole value, else the one of the cell's text.
class ComboDelegate : public QStyledItemDelegate {
public:
    struct Item {
        QString text;
        QVariant data;
    };
    // The items offered for a cell.
    using ItemsOf = std::function<QList<Item>(const QModelIndex& index)>;
    // Writes the chosen item into the cell (or wherever the cell's value lives).
    using Write = std::function<void(QAbstractItemModel* model, const QModelIndex& index, const Item& chosen)>;

    ComboDelegate(QObject* parent, const QString& editorName, ItemsOf items, Write write);

    // Writes the item's text as the cell's text.
    static void WriteText(QAbstractItemModel* model, const QModelIndex& index, const Item& chosen);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString m_editorName;
    ItemsOf m_items;
    Write m_write;
};

} // namespace ui
