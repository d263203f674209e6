#pragma once

#include <QDate>
#include <QString>

namespace data {
class Database;
}

namespace documents {

// Documents of a header table are browsed by their 0-based position in the
// order 日期, 单号. Each step asks for one row only, so a window never loads
// all documents to show one. `table` comes from the program's own text.
int DocumentCount(data::Database& db, const QString& table);
// The number at a position; empty when the position is outside.
QString DocumentNumberAt(data::Database& db, const QString& table, int position);
// The stored number just before (or after) `number` in that order, found
// through the index in one step wherever the list is; empty when there is
// none or `number` has no date (the caller then goes by position).
QString NeighbourNumber(data::Database& db, const QString& table, const QString& number, bool before);
// Whether any document is stored, without counting them.
bool AnyDocument(data::Database& db, const QString& table);
// The position of a number; -1 when no such document is stored.
int DocumentPosition(data::Database& db, const QString& table, const QString& number);

} // namespace documents
