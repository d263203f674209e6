/*
 * Writes, deletes and looks up master records by integer key, using SQL built from table and
 * column names supplied by code, with all values bound as parameters.
 */
#include "masterdata/KeyedRecords.h"

#include "data/Database.h"
#include "ui/Messages.h"

#include <QSet>

namespace masterdata {

int SaveByKey(data::Database& db, const QString& table, const QString& keyColumn, int key,
              const QStringList& columns, const QVariantList& values)
{
    // Empty or mismatched lists return 0 without running anything.
    if (columns.isEmpty() || columns.size() != values.size())
        return 0;
    if (key == 0) {
        // Example: columns a, b give "insert into T (a,b) values (?,?)".
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        if (!db.ExecuteChanging(sql, values))
            return 0;
        return int(db.LastInsertId());
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral("=?");
    QVariantList params = values;
    // The key is appended last to match the placeholder in the where clause.
    params << key;
    const QString sql =
        QStringLiteral("update %1 set %2 where %3=?").arg(table, sets.join(QLatin1Char(',')), keyColumn);
    return db.ExecuteChanging(sql, params) ? key : 0;
}

bool DeleteByKey(data::Database& db, ui::Messages& messages, const QString& table, const QString& keyColumn, int key,
                 const QString& failure)
{
    if (db.ExecuteChanging(QStringLiteral("delete from %1 where %2=?").arg(table, keyColumn), {key}))
        return true;
    messages.Show(failure);
    return false;
}

bool AnyRowWith(data::Database& db, const QString& table, const QString& column, int value)
{
    // The select yields 1 when a matching row exists, so a valid result means a match.
    return db.Scalar(QStringLiteral("select 1 from %1 where %2=? limit 1").arg(table, column), {value}).isValid();
}

bool ReferencedBy(data::Database& db, std::initializer_list<KeyReference> references, int key)
{
    for (const KeyReference& r : references)
        if (AnyRowWith(db, r.table, r.column, key))
            return true;
    return false;
}

bool IsSelfOrDescendant(data::Database& db, const QString& table, const QString& keyColumn,
                        const QString& parentColumn, int key, int candidate)
{
    const QString sql = QStringLiteral("select %1 from %2 where %3=?").arg(parentColumn, table, keyColumn);
    QSet<int> seen;
    // Walks up the parent links from candidate. Example: key 5, candidate 9 with parent 7, and 7's
    // parent 5 gives 9, 7, 5, so the result is true. The walk stops at parent 0 or at an id
    // already seen.
    for (int at = candidate; at != 0 && !seen.contains(at); at = int(db.ScalarInt(sql, {at}))) {
        if (at == key)
            return true;
        seen.insert(at);
    }
    return false;
}

} // namespace masterdata
