#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

namespace data {
class Database;
}

// The reports read the books and write nothing: every figure comes from a
// query with bound values, run afresh on each refresh.
namespace reports {

using ValueRow = std::vector<QVariant>;

// The rows of a query with each value as the books hold it: NULL (the sum
// of no records) as an invalid QVariant, whole numbers as qint64, floating
// values as double, text as QString. nullopt when the query failed.
std::optional<std::vector<ValueRow>> QueryRows(data::Database& db, const QString& sql,
                                               const QVariantList& params = {});

// A number, or nullopt for an empty (NULL) value: an empty sum shows empty.
std::optional<double> OptionalNumber(const QVariant& value);
// A stored ISO date text as a date.
QDate DateOf(const QVariant& value);

// A LIKE pattern that finds `text` anywhere, its own %, _ and \ taken
// literally; use it with "LIKE ? ESCAPE '\'".
QString ContainsPattern(const QString& text);

} // namespace reports
