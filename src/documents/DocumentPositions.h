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
// The position of a number; -1 when no such document is stored.
int DocumentPosition(data::Database& db, const QString& table, const QString& number);

} // namespace documents
