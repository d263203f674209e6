#pragma once

#include <QString>

// The program writes its SQL once, in the dialect SQLite reads; these turn
// it into what a PostgreSQL server reads. Only the data layer calls them.
namespace data::PgDialect {

// A statement: '?' placeholders become $1, $2, ... (not inside quotes);
// the schema's types become the server's (see Script). `count` receives the
// number of placeholders.
QString Statement(const QString& sql, int* count = nullptr);
// Schema text: INTEGER PRIMARY KEY AUTOINCREMENT becomes an identity key,
// DOUBLE double precision, FLOAT real, and BOOLEAN and DATE the domains
// yesno (integer -1/0) and day (ISO text), so a column's declared kind can
// be told from the catalog.
QString Script(const QString& sql);

// A server folds the ASCII letters of unquoted names to lower case (货品ID
// comes back as 货品id): the name as the program spells it, taken from the
// statement that read it or else from the schema.
QString ProgramSpelling(const QString& name, const QString& sql);

// What the program's SQL expects beyond the server's own: the two domains,
// total() (a sum that is 0.0 over no rows), round() of double values half
// away from zero, group_concat(), max() and min() of two values, substr() of a
// number. Safe to run again.
extern const char* const SupportSql;
// Moves every identity key past the highest key stored, after rows were
// written with their keys given (starting records, a copy of books).
extern const char* const SyncKeysSql;

} // namespace data::PgDialect
