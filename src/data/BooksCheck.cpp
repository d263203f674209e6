#include "data/BooksCheck.h"

#include "data/DataTexts.h"
#include "data/SchemaSql.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <map>
#include <vector>

namespace data {

namespace {

using Columns = std::vector<QString>;
using Tables = std::map<QString, Columns>;

QString columnText(sqlite3_stmt* st, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, column)) : QString();
}

// The tables and columns of a database, in their declared order.
Tables tablesOf(sqlite3* db)
{
    Tables tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                           "WHERE m.type = 'table' ORDER BY m.name, c.cid",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return tables;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString table = columnText(st, 0);
        if (!table.startsWith(QLatin1String("sqlite_"))) // SQLite's own
            tables[table].push_back(columnText(st, 1));
    }
    sqlite3_finalize(st);
    return tables;
}

// What the program reads: the schema of new books, built once in memory.
const Tables& expectedTables()
{
    static const Tables tables = [] {
        sqlite3* db = nullptr;
        Tables t;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && sqlite3_exec(db, Schema::TablesSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, Schema::AttendanceTableSql, nullptr, nullptr, nullptr) == SQLITE_OK)
            t = tablesOf(db);
        sqlite3_close(db);
        return t;
    }();
    return tables;
}

// Older books lack the attendance table; 校验与升级 adds it.
bool optionalTable(const QString& name) { return name == QStringLiteral("考勤表"); }

BooksVerdict refuse(const QString& reason) { return {false, reason}; }

struct Progress {
    const std::function<bool()>* keepGoing;
    bool stopped = false;
};

int onProgress(void* p)
{
    auto* progress = static_cast<Progress*>(p);
    if (!progress->stopped && *progress->keepGoing && !(*progress->keepGoing)())
        progress->stopped = true;
    return progress->stopped ? 1 : 0;
}

BooksVerdict checkPages(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    Progress progress{&keepGoing};
    sqlite3_progress_handler(db, 20000, &onProgress, &progress);
    auto uninstall = qScopeGuard([db] { sqlite3_progress_handler(db, 0, nullptr, nullptr); });

    sqlite3_stmt* st = nullptr;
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
    if ((rc & 0xff) == SQLITE_NOTADB)
        return refuse(texts::NotBooks);
    // SQLite's first finding, without the name of the schema it adds.
    QString detail = verdict.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : verdict;
    detail.remove(QStringLiteral("*** in database main ***")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return refuse(texts::Damaged.arg(detail.simplified()));
}

qint64 count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace

BooksVerdict CheckBooks(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    if (!db)
        return refuse(texts::CannotRead);
    const BooksVerdict pages = checkPages(db, depth, keepGoing);
    if (!pages.sound)
        return pages;

    const Tables present = tablesOf(db);
    // Not one of the program's tables: another program's database.
    if (!present.count(QStringLiteral("员工类别")))
        return refuse(texts::NotBooks);
    for (const auto& [table, columns] : expectedTables()) {
        const auto found = present.find(table);
        if (found == present.end()) {
            if (optionalTable(table))
                continue;
            return refuse(texts::MissingTable.arg(table));
        }
        for (const QString& column : columns) {
            bool has = false;
            for (const QString& c : found->second)
                has = has || c.compare(column, Qt::CaseInsensitive) == 0;
            if (!has)
                return refuse(texts::MissingColumn.arg(table, column));
        }
    }
    if (count(db, "SELECT count(*) FROM 员工类别") <= 0)
        return refuse(texts::NoRoles);
    if (count(db, "SELECT count(*) FROM 收付款方式") <= 0)
        return refuse(texts::NoPaymentMethods);
    return {true, {}};
}

BooksVerdict CheckBooksFile(const QString& path, CheckDepth depth, const std::function<bool()>& keepGoing)
{
    if (!QFileInfo(path).isFile())
        return refuse(texts::CannotRead);
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return refuse(texts::CannotRead);
    }
    auto close = qScopeGuard([db] { sqlite3_close(db); });
    return CheckBooks(db, depth, keepGoing);
}

} // namespace data
