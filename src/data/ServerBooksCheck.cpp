/*
 * Decides whether a PostgreSQL database holds books made the way the program makes them, and sends
 * the checks to the file or the server variant by engine. CheckServerBooks runs its checks in a
 * fixed order: the books table, no foreign triggers or objects, tables and columns matching
 * OwnSchema, indexes matching, figures within bounds (full depth only), and finally the starting
 * records. The first failure becomes the refusal reason. Every catalog query is limited to
 * current_schema().
 */
#include "data/ServerBooksCheck.h"

#include "data/Bounds.h"
#include "data/DataTexts.h"
#include "data/Database.h"
#include "data/SchemaOutline.h"
#include "data/Statement.h"

#include <cmath>
#include <map>

namespace data {

namespace {

// A refusal has false as its first member and the reason as text; a pass is {true, {}}.
BooksVerdict refuse(const QString& reason) { return {false, reason}; }

// A column's type on the server as the program's schema declares it there.
QString serverType(const OutlineColumn& c)
{
    // Upper-casing lets declared types match whatever their letter case. A key column maps to int8
    // whatever its declared type. For example, VARCHAR(40) gives varchar, an INTEGER key gives
    // int8, and TEXT or any other type gives text.
    const QString t = c.type.toUpper();
    if (c.key)
        return QStringLiteral("int8");
    if (t == QLatin1String("INTEGER"))
        return QStringLiteral("int4");
    if (t == QLatin1String("DOUBLE"))
        return QStringLiteral("float8");
    if (t == QLatin1String("FLOAT"))
        return QStringLiteral("float4");
    if (t == QLatin1String("DATE"))
        return QStringLiteral("day");
    if (t == QLatin1String("BOOLEAN"))
        return QStringLiteral("yesno");
    if (t.startsWith(QLatin1String("VARCHAR")))
        return QStringLiteral("varchar");
    return QStringLiteral("text");
}

// One server column: the type name from pg_type, whether it is NOT NULL, and whether it is an
// identity column (attidentity is not empty).
struct ServerColumn {
    QString type;
    bool notNull = false;
    bool identity = false;
};

// The books' own objects live in the connection's schema.
const QString kInSchema = QStringLiteral("n.nspname = current_schema()");

std::map<QString, std::map<QString, ServerColumn>> serverTables(Database& db)
{
    std::map<QString, std::map<QString, ServerColumn>> tables;
    // relkind 'r' and 'p' select plain and partitioned tables. The LEFT JOINs keep a table that
    // has no columns: it still gets an entry, with an empty column map.
    db.ForEachRow(QStringLiteral("SELECT c.relname, a.attname, t.typname, a.attnotnull, a.attidentity <> '' "
                                 "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                 "LEFT JOIN pg_type t ON t.oid = a.atttypid "
                                 "WHERE c.relkind IN ('r', 'p') AND ") + kInSchema,
                  {}, [&](const StatementRow& row) {
                      auto& columns = tables[row.Text(0)];
                      // Column names are stored in lower case so they compare with the outline's
                      // names lowered.
                      if (!row.Text(1).isEmpty())
                          columns[row.Text(1).toLower()] = {row.Text(2), row.Int(3) != 0, row.Int(4) != 0};
                  });
    return tables;
}

// Returns the first trigger found; failing that, the first object of a kind the books never hold.
// Empty text means there is nothing foreign.
QString foreignObjects(Database& db)
{
    QString why;
    // tgisinternal excludes triggers the server makes for itself, such as those behind
    // constraints.
    db.ForEachRow(QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT t.tgisinternal AND ") +
                      kInSchema,
                  {}, [&](const StatementRow& row) {
                      if (why.isEmpty())
                          why = texts::HasTrigger.arg(row.Text(0), row.Text(1));
                  });
    if (!why.isEmpty())
        return why;
    // Tables, indexes and the sequences of identity keys are ours; views and
    // anything else are not.
    db.ForEachRow(QStringLiteral("SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE c.relkind NOT IN ('r', 'p', 'i', 'S', 't') AND ") +
                      kInSchema,
                  {}, [&](const StatementRow& row) {
                      // 'v' and 'm' are views and materialized views; any other kind outside the
                      // excluded list is reported as an unknown object.
                      if (why.isEmpty())
                          why = row.Text(1) == QLatin1String("v") || row.Text(1) == QLatin1String("m")
                                    ? texts::HasView.arg(row.Text(0))
                                    : texts::UnknownObject.arg(row.Text(0));
                  });
    return why;
}

// Refuses, in this order: a table the outline lacks, a missing table that is not optional, a
// column whose type, identity or NOT NULL flag differs, an extra column, and finally any
// constraint other than a primary key or NOT NULL.
QString tablesDiffer(Database& db)
{
    const SchemaOutline& ours = OwnSchema();
    const auto present = serverTables(db);
    for (const auto& [table, columns] : present)
        if (!ours.tables.count(table))
            return texts::UnknownTable.arg(table);
    for (const auto& [table, columns] : ours.tables) {
        const auto found = present.find(table);
        if (found == present.end()) {
            if (OptionalTable(table))
                continue;
            return texts::MissingTable.arg(table);
        }
        for (const OutlineColumn& column : columns) {
            const auto has = found->second.find(column.name.toLower());
            if (has == found->second.end())
                return texts::MissingColumn.arg(table, column.name);
            // A key is never empty on a server, whatever SQLite says of it.
            if (has->second.type != serverType(column) || has->second.identity != column.key ||
                (!column.key && has->second.notNull != column.notNull))
                return texts::ColumnDiffers.arg(table, column.name);
        }
        for (const auto& [name, column] : found->second) {
            bool ours = false;
            for (const OutlineColumn& c : columns)
                ours = ours || c.name.toLower() == name;
            if (!ours)
                return texts::UnknownColumn.arg(table, name);
        }
    }
    // Only the primary keys are constraints of the program's.
    QString why;
    // 'p' is a primary key and 'n' a NOT NULL constraint; both are allowed. Kinds other than 'f',
    // 'c' and 'u' are shown by their raw letter.
    db.ForEachRow(QStringLiteral("SELECT c.relname, k.contype FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE k.contype NOT IN ('p', 'n') AND ") +
                      kInSchema,
                  {}, [&](const StatementRow& row) {
                      if (why.isEmpty()) {
                          const QString kind = row.Text(1);
                          why = texts::ForeignConstraint.arg(row.Text(0), kind == QLatin1String("f") ? QStringLiteral("REFERENCES")
                                                                          : kind == QLatin1String("c") ? QStringLiteral("CHECK")
                                                                          : kind == QLatin1String("u") ? QStringLiteral("UNIQUE")
                                                                                                       : kind);
                      }
                  });
    return why;
}

QString indexesDiffer(Database& db)
{
    const SchemaOutline& ours = OwnSchema();
    std::map<QString, OutlineIndex> present;
    std::map<QString, bool> partial;
    // Primary-key indexes are skipped. Only key columns count (k.n <= indnkeyatts), so INCLUDE
    // columns are ignored, and an expression column reads as "(expr)".
    db.ForEachRow(QStringLiteral("SELECT i.relname, c.relname, x.indisunique, x.indpred IS NOT NULL, "
                                 "coalesce((SELECT string_agg(coalesce(a.attname, '(expr)'), ',' ORDER BY k.n) "
                                 "  FROM unnest(x.indkey) WITH ORDINALITY k(attnum, n) "
                                 "  LEFT JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum "
                                 "  WHERE k.n <= x.indnkeyatts), '') "
                                 "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class c ON c.oid = x.indrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE NOT x.indisprimary AND ") +
                      kInSchema,
                  {}, [&](const StatementRow& row) {
                      OutlineIndex& index = present[row.Text(0)];
                      index.table = row.Text(1);
                      index.unique = row.Int(2) != 0;
                      index.columns = row.Text(4).split(QLatin1Char(','));
                      // An index with a predicate is a partial index and always counts as
                      // different.
                      partial[row.Text(0)] = row.Int(3) != 0;
                  });
    for (const auto& [name, index] : present) {
        const auto own = ours.indexes.find(name);
        if (own == ours.indexes.end())
            return texts::UnknownIndex.arg(name, index.table);
        QStringList columns;
        // The outline's column names are lowered to match names as the server reports them.
        for (const QString& c : own->second.columns)
            columns << c.toLower();
        if (own->second.table != index.table || own->second.unique != index.unique || columns != index.columns ||
            partial[name])
            return texts::IndexDiffers.arg(name);
    }
    return {};
}

} // namespace

// For each outline table present on the server, tests every non-key column that is not TEXT, DATE
// or VARCHAR against ±bounds::MaxStock. Returns at most `limit` findings across all tables, each
// naming table, key, column and value.
QStringList ServerBadFigures(Database& db, int limit)
{
    QStringList found;
    // Written with no exponent so the SQL holds a plain number: a bound of 1e12 becomes
    // 1000000000000.
    const QString bound = QString::number(bounds::MaxStock, 'f', 0);
    for (const auto& [table, columns] : OwnSchema().tables) {
        if (!db.HasTable(table))
            continue;
        QString key;
        QStringList numeric, conditions;
        for (const OutlineColumn& c : columns) {
            if (c.key)
                key = c.name;
            const QString type = c.type.toUpper();
            if (c.key || type == QLatin1String("TEXT") || type == QLatin1String("DATE") || type.startsWith(QLatin1String("VARCHAR")))
                continue;
            numeric << c.name;
            // NaN is greater than every number on the server: not between.
            conditions << QStringLiteral("NOT (%1 BETWEEN -%2 AND %2)").arg(c.name, bound);
        }
        // Tables with no key or no numeric column are skipped, since a bad row could not be named
        // or there is nothing to test.
        if (numeric.isEmpty() || key.isEmpty())
            continue;
        Statement s(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1 LIMIT %5")
                            .arg(key, numeric.join(QStringLiteral(", ")), table, conditions.join(QStringLiteral(" OR ")))
                            .arg(limit));
        while (s.Next() && found.size() < limit) {
            // A row comes back when any one column fails, so each of its columns is tested again
            // and only the out-of-range or non-finite ones are reported.
            for (int i = 0; i < numeric.size() && found.size() < limit; ++i) {
                const double v = s.Double(i + 1);
                if (std::isfinite(v) && std::fabs(v) <= bounds::MaxStock)
                    continue;
                // A bad value is shown as nan, inf, -inf, or with 15 significant digits.
                const QString text = std::isnan(v) ? QStringLiteral("nan")
                                     : std::isinf(v) ? (v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"))
                                                     : QString::number(v, 'g', 15);
                found << texts::BadFigure.arg(table, key, QString::number(s.Int(0)), numeric[i], text);
            }
        }
        if (found.size() >= limit)
            break;
    }
    return found;
}

BooksVerdict CheckServerBooks(Database& db, CheckDepth depth)
{
    if (!db.IsOpen())
        return refuse(texts::CannotRead);
    if (!db.HasTable(QStringLiteral("员工类别")))
        return refuse(texts::NotBooks);
    if (const QString why = foreignObjects(db); !why.isEmpty())
        return refuse(why);
    if (const QString why = tablesDiffer(db); !why.isEmpty())
        return refuse(why);
    if (const QString why = indexesDiffer(db); !why.isEmpty())
        return refuse(why);
    if (depth == CheckDepth::Full) {
        // Four findings are asked for in order to tell whether there are more than three: three
        // are shown, and MoreBadFigures is added when a fourth exists.
        const QStringList figures = ServerBadFigures(db, 4);
        if (!figures.isEmpty())
            return refuse(texts::BadFigures.arg(figures.mid(0, 3).join(QStringLiteral("；"))) +
                          (figures.size() > 3 ? texts::MoreBadFigures : QString()));
    }
    // New books always carry starting records, so an empty 员工类别 or 收付款方式 table means the books are
    // not usable.
    if (db.ScalarInt(QStringLiteral("SELECT count(*) FROM 员工类别")) <= 0)
        return refuse(texts::NoRoles);
    if (db.ScalarInt(QStringLiteral("SELECT count(*) FROM 收付款方式")) <= 0)
        return refuse(texts::NoPaymentMethods);
    return {true, {}};
}

// Either engine: the file's own checks, or the server's.
QStringList BadFigures(Database& db, int limit)
{
    return db.IsServer() ? ServerBadFigures(db, limit) : BadFiguresOfFile(db.Handle(), limit);
}

BooksVerdict CheckBooks(Database& db, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    // keepGoing is passed only to the file check; the server check does not take it.
    return db.IsServer() ? CheckServerBooks(db, depth) : CheckOpenBooksFile(db.Handle(), depth, keepGoing);
}

} // namespace data
