/*
 * Copies the rows of the program's tables from one set of books into another, across the file and
 * server engines. CopyAllRows does the copying inside one transaction of the target. The other two
 * functions first make an empty target with the schema of new books, then hand it to CopyAllRows.
 */
#include "data/BooksTransfer.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SchemaOutline.h"
#include "data/Statement.h"

#include <QFile>
#include <QStringList>

namespace data {

namespace {

// Fills in the reason only when the caller asked for one, so each failure is a single return.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Doubles any quote inside the name before wrapping it, so a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

bool CopyAllRows(Database& from, Database& to, const TransferProgress& keepGoing, QString* error)
{
    const auto& tables = OwnSchema().tables;
    // Counted before the target's transaction begins, and only over tables the source has. The
    // whole total is reported once after the commit.
    qint64 total = 0;
    for (const auto& [table, columns] : tables)
        if (from.HasTable(table))
            total += from.ScalarInt(QStringLiteral("select count(*) from %1").arg(quoted(table)));
    // The guard rolls back on every early return below, so a failed or stopped copy leaves the
    // target as it was.
    Transaction tx(to);
    if (!tx.Begun())
        return fail(error, to.LastError());
    qint64 copied = 0;
    for (const auto& [table, columns] : tables) {
        if (!from.HasTable(table))
            continue;
        if (!to.HasTable(table))
            return fail(error, QStringLiteral("missing table %1").arg(table));
        // Rows the target already holds, such as those new books are created with, are removed
        // first so the source's keys cannot collide with them.
        if (!to.ExecuteSql(QStringLiteral("delete from %1").arg(quoted(table))))
            return fail(error, to.LastError());
        // Unquoted names: each engine finds its own spelling of them.
        QStringList plain, marks;
        for (const OutlineColumn& c : columns) {
            plain << c.name;
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(quoted(table), plain.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        // The columns come from the schema outline rather than the source table, so reading and
        // writing share one column order and values are matched by index.
        Statement rows(from, QStringLiteral("select %1 from %2").arg(plain.join(QLatin1Char(',')), quoted(table)));
        while (rows.Next()) {
            QVariantList values;
            values.reserve(qsizetype(columns.size()));
            for (int i = 0; i < int(columns.size()); ++i)
                values << rows.Value(i);
            if (!to.ExecuteSql(insert, values))
                return fail(error, QStringLiteral("%1: %2").arg(table, to.LastError()));
            // With 4500 rows, keepGoing is asked at 2000 and at 4000, then told 4500 of 4500 after
            // the commit.
            if (++copied % 2000 == 0 && keepGoing && !keepGoing(copied, total))
                return fail(error, QStringLiteral("stopped"));
        }
        // A reading error ends the copy with the statement's error before anything is committed.
        if (rows.Failed())
            return fail(error, rows.Error());
    }
    // Keys given with the rows: the server's next keys follow them.
    if (!to.SyncKeys())
        return fail(error, to.LastError());
    if (!tx.Commit())
        return fail(error, to.LastError());
    if (keepGoing)
        keepGoing(total, total);
    return true;
}

bool CopyServerBooksToFile(Database& server, const QString& path, const TransferProgress& keepGoing, QString* error)
{
    if (!server.IsServer())
        return fail(error, QStringLiteral("not books on a server"));
    // The file is removed and recreated so it is readable by its owner only, even if a file stood
    // there before. The QFile closes at the end of the block, before the engine opens the path.
    QFile::remove(path);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            return fail(error, f.errorString());
    }
    Database file;
    if (!file.OpenOrCreate(path) || !Schema::CreateNewBooks(file))
        return fail(error, file.LastError());
    return CopyAllRows(server, file, keepGoing, error);
}

bool CopyBooksToServer(Database& local, const QString& address, const TransferProgress& keepGoing, QString* error,
                       const QString& password)
{
    Database server;
    if (!server.OpenOrCreate(address, password))
        return fail(error, server.LastError());
    // This is the table OpenDatabase checks to recognize books, so its presence means books are
    // already there.
    if (server.HasTable(QStringLiteral("员工类别")))
        return fail(error, QStringLiteral("the server database already holds books"));
    if (!Schema::CreateNewBooks(server))
        return fail(error, server.LastError());
    return CopyAllRows(local, server, keepGoing, error);
}

} // namespace data
