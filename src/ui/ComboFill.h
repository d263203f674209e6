#pragma once

#include <QString>
#include <QVariantList>

class QComboBox;

namespace data {
class Database;
}

namespace ui {

// Fills a combo box from a master table: one item per row in ascending key
// order, text = column 1, item data (Qt::UserRole) = column 0 as int. The
// item index of a row is thus its position in the table. The combo is left
// with no selection (index -1) so that a required choice must be made; its
// signals are blocked while it is filled.
void FillComboFromTable(data::Database& db, const QString& table, QComboBox* combo);

// The same over SQL text (with `params` bound) when `isSql`, else over a
// table name.
//
// A choice of customers, suppliers, logistics companies, money accounts or
// goods (IsChoiceTable) is found by typing: each item keeps its code
// (ComboCodeRole) and the box gets EnableComboFind (ComboFind.h).
void FillComboFromSource(data::Database& db, const QString& tableOrSql, QComboBox* combo, bool isSql,
                         const QVariantList& params = {});
bool IsChoiceTable(const QString& table);

// The full text (leading blanks included) of the first item whose text,
// without its leading blanks, equals `text`; empty text when none.
QString FindComboItemText(const QString& text, const QComboBox* combo);
// The index of that item; -1 when none.
int FindComboItemIndex(const QString& text, const QComboBox* combo);
// The index of the first item whose data equals `key`; -1 when none.
int FindComboItemKey(int key, const QComboBox* combo);
// The data of the selected item as int; 0 when nothing is selected.
int SelectedComboKey(const QComboBox* combo);

} // namespace ui
