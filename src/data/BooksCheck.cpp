/*
 * Decides whether a SQLite file can serve as the program's books and, if not, gives the first
 * reason found. A reference schema is built once in an in-memory database from the program's own
 * schema SQL. It is read back through the same catalog queries (objectsOf) as the file, so both
 * sides compare in one form. checkBooks runs its steps in a fixed order: the page check unless the
 * depth is Tables, the 员工类别 marker table, the comparison of objects, the stored figures at Full
 * depth, and then the two starting record counts. OwnSchema exposes the reference schema as an
 * outline.
 */
#include "data/BooksCheck.h"

#include "data/Bounds.h"
#include "data/DataTexts.h"
#include "data/Database.h"
#include "data/SchemaOutline.h"
#include "data/SchemaSql.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <QSet>
#include <QStringList>

#include <cmath>
#include <map>
#include <vector>

namespace data {

namespace {

struct Column {
    QString name, type, defaultValue;
    bool notNull = false;
    // For a two-column primary key the columns hold 1 and 2.
    int key = 0;    // position in the primary key, 0 when not part of it
    int hidden = 0; // generated columns are hidden: never ours
};
using Columns = std::vector<Column>;

struct Index {
    QString table;
    bool unique = false;
    bool partial = false;
    QStringList columns;
    // Two indexes are equal only if their table, uniqueness, partiality and column entries all
    // match, including direction and collation.
    bool operator==(const Index&) const = default;
};

// What a database holds besides SQLite's own objects.
struct SchemaObjects {
    // Maps keep names sorted, so each loop over them, and with it the reason reported first,
    // follows name order.
    std::map<QString, Columns> tables;
    std::map<QString, QString> tableSql;
    std::map<QString, Index> indexes;
    std::map<QString, QString> triggers; // name -> table
    std::vector<QString> views;
    std::vector<QString> others;        // any other kind of object
};

QString columnText(sqlite3_stmt* st, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    // SQL NULL becomes a null QString, and the length comes from SQLite rather than from the
    // terminator.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, column)) : QString();
}

// Runs a query, calling row for each row; false when it cannot run.
bool forEachRow(sqlite3* db, const char* sql, const QString& bind, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    // The bytes stay alive until the bind, and SQLITE_TRANSIENT makes SQLite copy them. A null
    // QString means the query takes no parameter.
    const QByteArray value = bind.toUtf8();
    if (!bind.isNull())
        sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    // A step that stops on an error, such as an interrupt, returns false even after some rows were
    // delivered.
    return rc == SQLITE_DONE;
}

SchemaObjects objectsOf(sqlite3* db)
{
    SchemaObjects objects;
    // Errors are not checked. A catalog that cannot be read yields no tables, and checkBooks then
    // refuses the file as not books.
    forEachRow(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name", QString(), [&](sqlite3_stmt* st) {
        const QString type = columnText(st, 0);
        const QString name = columnText(st, 1);
        // Only SQLite's own tables are skipped. Its automatic indexes have type index, so they are
        // kept and compared with the reference's own automatic indexes.
        if (name.startsWith(QLatin1String("sqlite_")) && type == QLatin1String("table"))
            return; // SQLite's own: the sequence of the keys, statistics
        if (type == QLatin1String("table")) {
            // operator[] creates the table's entry with no columns; its columns are read below.
            objects.tables[name];
            objects.tableSql[name] = columnText(st, 3);
        } else if (type == QLatin1String("index")) {
            objects.indexes[name].table = columnText(st, 2);
        } else if (type == QLatin1String("trigger")) {
            objects.triggers[name] = columnText(st, 2);
        } else if (type == QLatin1String("view")) {
            objects.views.push_back(name);
        } else {
            objects.others.push_back(name);
        }
    });
    // Plain names rather than structured bindings: the fuzzing compiler does
    // not capture those in lambdas yet.
    for (auto& entry : objects.tables) {
        const QString& table = entry.first;
        auto& columns = entry.second;
        // Types are upper-cased so that "integer" and "INTEGER" compare equal.
        forEachRow(db, "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?) ORDER BY cid",
                   table, [&columns](sqlite3_stmt* st) {
                       columns.push_back({columnText(st, 0), columnText(st, 1).toUpper(), columnText(st, 3),
                                          sqlite3_column_int(st, 2) != 0, sqlite3_column_int(st, 4),
                                          sqlite3_column_int(st, 5)});
                   });
    }
    for (auto& entry : objects.indexes) {
        const QString& name = entry.first;
        auto& index = entry.second;
        forEachRow(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?)", index.table,
                   [&](sqlite3_stmt* st) {
                       // index_list lists every index of the table, so only the row of this index
                       // is used.
                       if (columnText(st, 0) == name) {
                           index.unique = sqlite3_column_int(st, 1) != 0;
                           index.partial = sqlite3_column_int(st, 2) != 0;
                       }
                   });
        // An expression in an index has no column name: it shows as empty.
        forEachRow(db, "SELECT coalesce(name, '(expr)'), desc, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno",
                   name, [&index](sqlite3_stmt* st) {
                       index.columns << columnText(st, 0) + (sqlite3_column_int(st, 1) ? QStringLiteral(" desc") : QString()) +
                                            QLatin1Char(' ') + columnText(st, 2);
                   });
    }
    return objects;
}

// The ASCII words of a table's definition outside quoted names and texts:
// the keywords it is made of (CHECK, REFERENCES, COLLATE, GENERATED and the
// like would change what a save does).
QSet<QString> keywordsOf(const QString& sql)
{
    // Traced on "名称 VARCHAR(50)": the Chinese letters clear the word and the space ends nothing.
    // VARCHAR is built and then ended by "(". The digits are ASCII non-letters, so they only end
    // words. Only VARCHAR is collected.
    QSet<QString> words;
    QString word;
    QChar quote;
    const auto endWord = [&] {
        if (!word.isEmpty())
            words.insert(word.toUpper());
        word.clear();
    };
    for (const QChar c : sql) {
        // Inside a quote everything is skipped up to the closing character. A doubled quote closes
        // and reopens at once, with the same result.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            endWord();
            quote = c;
        } else if (c == QLatin1Char('[')) {
            endWord();
            quote = QLatin1Char(']');
        } else if (c.unicode() < 128 && c.isLetter()) {
            word += c;
        } else if (c.unicode() < 128 || !c.isLetter()) {
            endWord();
        } else {
            // A Chinese name may end in ASCII letters (货品ID, QQ号): the
            // letters of a name are no keyword.
            word.clear();
        }
    }
    endWord();
    return words;
}

// What the program reads and writes: the schema of new books, built once in
// memory, and the keywords its table definitions use.
struct Expected {
    SchemaObjects objects;
    QSet<QString> keywords;
};

const Expected& expected()
{
    // Built on first use and kept for the whole run. If any schema step fails, objects stay empty.
    static const Expected e = [] {
        sqlite3* db = nullptr;
        Expected built;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && sqlite3_exec(db, Schema::TablesSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, Schema::AttendanceTableSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, Schema::IndexesSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, Schema::DeletionLogSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, Schema::CostingSql, nullptr, nullptr, nullptr) == SQLITE_OK)
            built.objects = objectsOf(db);
        sqlite3_close(db);
        for (const auto& [table, sql] : built.objects.tableSql)
            built.keywords.unite(keywordsOf(sql));
        return built;
    }();
    return e;
}

bool optionalTable(const QString& name) { return OptionalTable(name); }

BooksVerdict refuse(const QString& reason) { return {false, reason}; }

const Column* findColumn(const Columns& columns, const QString& name)
{
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Books are ours alone: a trigger, a view, a table, index or column the
// program does not make, or a constraint it does not write, would act on
// every save unseen. The reason for the first one found; empty when none.
QString foreignObjects(const SchemaObjects& present)
{
    // Checks run in a fixed order: triggers, views, other objects, extra tables, then for each
    // reference table its columns and keywords, then the indexes. Each loop returns at its first
    // hit.
    const SchemaObjects& ours = expected().objects;
    for (const auto& [name, table] : present.triggers)
        return texts::HasTrigger.arg(name, table);
    for (const QString& name : present.views)
        return texts::HasView.arg(name);
    for (const QString& name : present.others)
        return texts::UnknownObject.arg(name);
    for (const auto& [table, columns] : present.tables)
        if (!ours.tables.count(table))
            return texts::UnknownTable.arg(table);
    for (const auto& [table, columns] : ours.tables) {
        const auto found = present.tables.find(table);
        if (found == present.tables.end()) {
            // An optional table may be missing, but when it is present it is compared in full.
            if (optionalTable(table))
                continue;
            return texts::MissingTable.arg(table);
        }
        for (const Column& column : columns) {
            const Column* has = findColumn(found->second, column.name);
            if (!has)
                return texts::MissingColumn.arg(table, column.name);
            // The default is compared as SQLite stores its text, so DEFAULT 0 and DEFAULT 0.0
            // count as different.
            if (has->type != column.type || has->notNull != column.notNull ||
                has->defaultValue != column.defaultValue || has->key != column.key || has->hidden != column.hidden)
                return texts::ColumnDiffers.arg(table, column.name);
        }
        for (const Column& column : found->second)
            if (!findColumn(columns, column.name))
                return texts::UnknownColumn.arg(table, column.name);
        // at() cannot throw here: objectsOf records the SQL of every table it lists.
        const QSet<QString> words = keywordsOf(present.tableSql.at(table));
        for (const QString& word : words)
            if (!expected().keywords.contains(word))
                return texts::ForeignConstraint.arg(table, word);
    }
    // Only the file's own indexes are walked. Each one must exist in the reference under the same
    // name and equal it.
    for (const auto& [name, index] : present.indexes) {
        const auto own = ours.indexes.find(name);
        if (own == ours.indexes.end())
            return texts::UnknownIndex.arg(name, index.table);
        if (!(own->second == index))
            return texts::IndexDiffers.arg(name);
    }
    return {};
}

// The largest figure any column can hold: a stock of the largest quantity in
// the largest unit. Money stays far below it.
constexpr double kLargestFigure = bounds::MaxStock;

QString figureText(sqlite3_stmt* st, int column)
{
    if (sqlite3_column_type(st, column) == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(st, column);
        if (std::isinf(v))
            return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        // 15 significant digits, so 1e300 shows as "1e+300".
        return QString::number(v, 'g', 15);
    }
    QString text = columnText(st, column);
    if (text.size() > 20)
        text = text.left(20) + QStringLiteral("…");
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool badFigure(sqlite3_stmt* st, int column)
{
    // Integers and NULL always pass. Text passes only when it is blank.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(st, column);
        return !std::isfinite(v) || std::fabs(v) > kLargestFigure;
    }
    case SQLITE_TEXT: return !columnText(st, column).trimmed().isEmpty();
    case SQLITE_BLOB: return true;
    default: return false;
    }
}

struct Progress {
    const std::function<bool()>* keepGoing;
    bool stopped = false;
};

int onProgress(void* p)
{
    auto* progress = static_cast<Progress*>(p);
    // Once stopped, it stays stopped. An empty keepGoing never stops the check. A nonzero return
    // makes SQLite interrupt the running statement.
    if (!progress->stopped && *progress->keepGoing && !(*progress->keepGoing)())
        progress->stopped = true;
    return progress->stopped ? 1 : 0;
}

BooksVerdict checkPages(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    Progress progress{&keepGoing};
    // Called about every 20000 virtual machine steps.
    sqlite3_progress_handler(db, 20000, &onProgress, &progress);
    // progress is a local, so the handler must be removed before this function returns.
    auto uninstall = qScopeGuard([db] { sqlite3_progress_handler(db, 0, nullptr, nullptr); });

    sqlite3_stmt* st = nullptr;
    // The argument 1 limits the check to the first problem.
    const char* sql = depth == CheckDepth::Quick ? "PRAGMA quick_check(1)" : "PRAGMA integrity_check(1)";
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    QString verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        verdict = columnText(st, 0);
    sqlite3_finalize(st);
    if (progress.stopped)
        return refuse(texts::CheckStopped);
    if (verdict == QStringLiteral("ok"))
        return {true, {}};
    // The mask keeps the primary result code out of an extended one.
    if ((rc & 0xff) == SQLITE_NOTADB)
        return refuse(texts::NotBooks);
    // SQLite's first finding, without the name of the schema it adds.
    QString detail = verdict.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : verdict;
    // For example "*** in database main ***\nPage 5: …" becomes "Page 5: …".
    detail.remove(QStringLiteral("*** in database main ***")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return refuse(texts::Damaged.arg(detail.simplified()));
}

qint64 count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    // -1 on failure, so the callers' <= 0 tests refuse an unreadable count as well as an empty
    // table.
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Builds one query per reference table that the file also has. It covers the reference's numeric
// columns, meaning those typed other than TEXT, DATE or VARCHAR, and only those present in the
// file. The WHERE clause selects the same values that badFigure flags, so each returned row holds
// at least one bad value.
QStringList badFigures(sqlite3* db, int limit)
{
    QStringList found;
    const SchemaObjects& ours = expected().objects;
    const SchemaObjects present = objectsOf(db);
    for (const auto& entry : ours.tables) {
        const QString& table = entry.first;
        const auto& columns = entry.second;
        const auto has = present.tables.find(table);
        if (has == present.tables.end())
            continue;
        QStringList numeric, conditions;
        QString key = QStringLiteral("rowid");
        for (const Column& c : columns) {
            // The message names the integer primary key column when the first key column is one,
            // and rowid otherwise; the number printed is always the rowid.
            if (c.key == 1 && c.type == QLatin1String("INTEGER"))
                key = c.name;
            if (!findColumn(has->second, c.name) || c.type == QLatin1String("TEXT") || c.type == QLatin1String("DATE") ||
                c.type.startsWith(QLatin1String("VARCHAR")))
                continue;
            numeric << c.name;
            // A text that is no number, an infinity or a figure beyond any bound.
            conditions << QStringLiteral("(typeof(\"%1\") = 'real' and not (\"%1\" between -%2 and %2)) "
                                         "or (typeof(\"%1\") = 'text' and trim(\"%1\") <> '') or typeof(\"%1\") = 'blob'")
                              .arg(c.name, QString::number(kLargestFigure, 'f', 0));
        }
        if (numeric.isEmpty())
            continue;
        QStringList selected;
        for (const QString& c : numeric)
            selected << QLatin1Char('"') + c + QLatin1Char('"');
        const QByteArray sql = QStringLiteral("select rowid, %1 from \"%2\" where %3 order by rowid limit %4")
                                   .arg(selected.join(QStringLiteral(", ")), table, conditions.join(QStringLiteral(" or ")))
                                   .arg(limit)
                                   .toUtf8();
        forEachRow(db, sql.constData(), QString(), [&](sqlite3_stmt* st) {
            // A row may add several messages, one per bad column, and the total across all tables
            // stops at limit.
            for (int i = 0; i < numeric.size() && found.size() < limit; ++i)
                if (badFigure(st, i + 1))
                    found << texts::BadFigure.arg(table, key, QString::number(sqlite3_column_int64(st, 0)), numeric[i],
                                                  figureText(st, i + 1));
        });
        if (found.size() >= limit)
            break;
    }
    return found;
}

BooksVerdict checkBooks(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    if (!db)
        return refuse(texts::CannotRead);
    if (depth != CheckDepth::Tables) {
        const BooksVerdict pages = checkPages(db, depth, keepGoing);
        if (!pages.sound)
            return pages;
    }

    const SchemaObjects present = objectsOf(db);
    // Not one of the program's tables: another program's database.
    if (!present.tables.count(QStringLiteral("员工类别")))
        return refuse(texts::NotBooks);
    if (const QString why = foreignObjects(present); !why.isEmpty())
        return refuse(why);
    if (depth == CheckDepth::Full) {
        // Asks for 4 so that a fourth finding signals more. For example, with 5 bad figures the
        // search stops at 4, and the refusal shows 3 joined by "；" followed by MoreBadFigures.
        const QStringList figures = badFigures(db, 4);
        if (!figures.isEmpty())
            return refuse(texts::BadFigures.arg(figures.mid(0, 3).join(QStringLiteral("；"))) +
                          (figures.size() > 3 ? texts::MoreBadFigures : QString()));
    }
    // By this point the structure matches the reference, so both counted tables exist. Their
    // counts test the starting records.
    if (count(db, "SELECT count(*) FROM 员工类别") <= 0)
        return refuse(texts::NoRoles);
    if (count(db, "SELECT count(*) FROM 收付款方式") <= 0)
        return refuse(texts::NoPaymentMethods);
    return {true, {}};
}

} // namespace

// Older books lack the attendance table (校验与升级 adds it), the log of
// deleted documents (made at the first deletion), the book-wide choices and
// the records of the moving average (made when first written).
bool OptionalTable(const QString& name)
{
    return name == QStringLiteral("考勤表") || name == QStringLiteral("删除记录") ||
           name == QStringLiteral("帐套选项") || name == QStringLiteral("加权价记录");
}

const SchemaOutline& OwnSchema()
{
    // Each index entry is cut at its first space to drop the direction and collation, so "日期 desc
    // NOCASE" becomes "日期". The partial flag and key positions are not carried over: key becomes a
    // yes/no flag.
    static const SchemaOutline outline = [] {
        SchemaOutline o;
        const SchemaObjects& ours = expected().objects;
        for (const auto& [table, columns] : ours.tables)
            for (const Column& c : columns)
                o.tables[table].push_back({c.name, c.type, c.notNull, c.key != 0});
        for (const auto& [name, index] : ours.indexes) {
            OutlineIndex& i = o.indexes[name];
            i.table = index.table;
            i.unique = index.unique;
            for (const QString& column : index.columns)
                i.columns << column.section(QLatin1Char(' '), 0, 0);
        }
        return o;
    }();
    return outline;
}

QStringList BadFiguresOfFile(sqlite3* db, int limit) { return badFigures(db, limit); }

BooksVerdict CheckOpenBooksFile(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    return checkBooks(db, depth, keepGoing);
}

BooksVerdict CheckBooksFile(const QString& path, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    // A missing path or a directory is refused without handing it to SQLite.
    if (!QFileInfo(path).isFile())
        return refuse(texts::CannotRead);
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite may return a handle even when the open fails, so it is closed here too.
        sqlite3_close(db);
        return refuse(texts::CannotRead);
    }
    // Closes the connection on every return from the check.
    auto close = qScopeGuard([db] { sqlite3_close(db); });
    return checkBooks(db, depth, keepGoing);
}

} // namespace data
