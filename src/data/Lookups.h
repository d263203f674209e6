#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace data {

class Database;

// The integer in column 0 of the first row of `sql`; 0 when there is no row,
// when the statement fails or when column 0 is not an integer column.
int LookupKey(Database& db, const QString& sql, const QVariantList& params = {});

// The key (column 0) of the first row of `table` whose `column` equals
// `value`; 0 when none. Table and column names come from the program's text.
int KeyByField(Database& db, const QString& table, const QString& column, const QVariant& value);

// 货品ID of a goods code; 0 for a code no goods has.
int GoodsKeyByCode(Database& db, const QString& code);

} // namespace data
