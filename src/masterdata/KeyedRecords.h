#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// Master records are written by their key, never by a code or name that may
// repeat. Key 0 inserts a new row and gives the key the database assigned;
// another key updates exactly that row (a row that vanished is a failure).
// Gives the row's key, 0 on failure. Table and column names come from code.
int SaveByKey(data::Database& db, const QString& table, const QString& keyColumn, int key,
              const QStringList& columns, const QVariantList& values);

// Deletes the row with that key; a row that is not there is a failure,
// reported with `failure`.
bool DeleteByKey(data::Database& db, ui::Messages& messages, const QString& table, const QString& keyColumn, int key,
                 const QString& failure);

// Whether any row of `table` has `column` = value.
bool AnyRowWith(data::Database& db, const QString& table, const QString& column, int value);

// A column of another table that holds a record's key.
struct KeyReference {
    QString table;
    QString column;
};
// Whether any of those columns holds `key`.
bool ReferencedBy(data::Database& db, std::initializer_list<KeyReference> references, int key);

// Whether `candidate` is `key` itself or lies below it in a parent-linked
// tree: walks up from the candidate, so a corrupt table (cycles) still ends.
bool IsSelfOrDescendant(data::Database& db, const QString& table, const QString& keyColumn,
                        const QString& parentColumn, int key, int candidate);

} // namespace masterdata
