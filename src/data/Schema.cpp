/*
 * Builds new books. CreateTables runs the fixed schema scripts in order, and CreateNewBooks wraps
 * those tables and the starting records in one transaction. EnsureBooks makes sure a local books
 * file exists: it writes a template database once, then copies that template into place. Each file
 * is written under a working name and then moved into place. On failure the partial file is
 * removed and the error text goes to the caller.
 */
#include "data/Schema.h"

#include "data/Database.h"
#include "data/FileSync.h"
#include "data/SchemaSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data::Schema {

bool CreateTables(Database& db)
{
    // The && chain stops at the first script that fails, so later scripts run only after every
    // earlier one succeeded. The failing script's error is what db.LastError reports afterwards.
    return db.ExecuteScript(QString::fromUtf8(TablesSql)) && db.ExecuteScript(QString::fromUtf8(AttendanceTableSql)) &&
           db.ExecuteScript(QString::fromUtf8(IndexesSql)) && db.ExecuteScript(QString::fromUtf8(DeletionLogSql)) &&
           db.ExecuteScript(QString::fromUtf8(CostingSql));
}

bool InsertStartingRecords(Database& db) { return db.ExecuteScript(QString::fromUtf8(StartingRecordsSql)); }

bool CreateNewBooks(Database& db)
{
    Transaction tx(db);
    // Commit is reached only when the transaction began and both the tables and the starting
    // records were written.
    return tx.Begun() && CreateTables(db) && InsertStartingRecords(db) && tx.Commit();
}

namespace {

// Fills *error only when the caller passed one, and always returns false so callers can write
// `return fail(...)`.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Writes the file under a temporary name and renames it into place, so a
// crash never leaves half a template or half a database behind.
bool writeTemplate(const QString& path, QString* error)
{
    // The working file sits in the same directory as the template, so moving it into place does
    // not cross directories.
    const QString temp = WorkingName(QFileInfo(path).absolutePath(), QStringLiteral("template"));
    {
        Database db;
        if (!db.OpenOrCreate(temp))
            return fail(error, db.LastError());
        // The error text is read before CloseDatabase, and the half-made file is removed so no
        // partial template stays behind.
        if (!CreateNewBooks(db)) {
            const QString why = db.LastError();
            db.CloseDatabase();
            QFile::remove(temp);
            return fail(error, why);
        }
        // The database is closed and its object ends with this scope before the file is moved.
        db.CloseDatabase();
    }
    MakeOwnerOnly(temp);
    if (!MoveIntoPlace(temp, path)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    }
    return true;
}

} // namespace

bool EnsureBooks(const QString& dataDir, QString* error)
{
    QDir dir(dataDir);
    // mkpath also returns true when the directory already exists, so only a real failure to create
    // it stops here.
    if (!dir.mkpath(QStringLiteral("date")))
        return fail(error, QStringLiteral("cannot create %1").arg(dir.filePath(QStringLiteral("date"))));
    const QString books = dir.filePath(QStringLiteral("date/date.bdb"));
    if (QFileInfo::exists(books))
        return true;
    const QString templ = dir.filePath(QStringLiteral("date/xdate0.bdb"));
    // An existing template is reused as it is; it is written only when missing.
    if (!QFileInfo::exists(templ) && !writeTemplate(templ, error))
        return false;
    const QString temp = WorkingName(dir.filePath(QStringLiteral("date")), QStringLiteral("books"));
    // A failure in either the copy or the move removes the working copy, so date.bdb is either
    // complete or absent.
    if (!CopyFileSynced(templ, temp) || !MoveIntoPlace(temp, books)) {
        QFile::remove(temp);
        return fail(error, QStringLiteral("cannot copy %1").arg(templ));
    }
    return true;
}

} // namespace data::Schema
