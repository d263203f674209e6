#include "shell/maintenance/BooksFile.h"

#include "data/Database.h"
#include "data/SchemaSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include <sqlite3.h>

#include <filesystem>

namespace shell {

namespace {

namespace fs = std::filesystem;

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }

// A name in dir that no file has, for a file made and renamed by one command.
QString tempNameIn(const QString& dir, const QString& stem)
{
    return QDir(dir).filePath(stem + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) +
                              QStringLiteral(".tmp"));
}

bool copyFile(const QString& from, const QString& to)
{
    std::error_code ec;
    return fs::copy_file(toPath(from), toPath(to), fs::copy_options::overwrite_existing, ec) && !ec;
}

// rename(2) replaces the target in one step, which QFile::rename does not.
bool renameOver(const QString& from, const QString& to)
{
    std::error_code ec;
    fs::rename(toPath(from), toPath(to), ec);
    return !ec;
}

void removeFile(const QString& path)
{
    std::error_code ec;
    fs::remove(toPath(path), ec);
}

void ownerOnly(const QString& path) { QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner); }

QStringList expectedTables()
{
    static const QStringList names = [] {
        QStringList list;
        static const QRegularExpression re(QStringLiteral("CREATE TABLE (\\S+) \\("));
        auto it = re.globalMatch(QString::fromUtf8(data::Schema::TablesSql));
        while (it.hasNext())
            list << it.next().captured(1);
        return list;
    }();
    return names;
}

} // namespace

bool IsSoundBooks(const QString& path, QString* why)
{
    if (!QFileInfo(path).isFile())
        return fail(why, QStringLiteral("no file %1").arg(path));
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fail(why, QStringLiteral("cannot open %1").arg(path));
    }
    auto closeDb = qScopeGuard([db] { sqlite3_close(db); });

    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return fail(why, QString::fromUtf8(sqlite3_errmsg(db)));
    QString verdict;
    if (sqlite3_step(st) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (verdict != QStringLiteral("ok"))
        return fail(why, verdict.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : verdict);

    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?", -1, &st, nullptr) !=
        SQLITE_OK)
        return fail(why, QString::fromUtf8(sqlite3_errmsg(db)));
    for (const QString& table : expectedTables()) {
        const QByteArray t = table.toUtf8();
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        const bool present = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
        if (!present) {
            sqlite3_finalize(st);
            return fail(why, QStringLiteral("missing table %1").arg(table));
        }
    }
    sqlite3_finalize(st);
    return true;
}

bool ReplaceBooks(data::Database& db, const QString& livePath, const QString& source, QString* why)
{
    const QString dir = QFileInfo(livePath).absolutePath();
    const QString temp = tempNameIn(dir, QStringLiteral("incoming"));
    if (!copyFile(source, temp)) {
        removeFile(temp);
        return fail(why, QStringLiteral("cannot copy %1").arg(source));
    }
    if (!IsSoundBooks(temp, why)) {
        removeFile(temp);
        return false;
    }
    // The old books are kept under a second name until the new ones open.
    const QString previous = tempNameIn(dir, QStringLiteral("previous"));
    std::error_code ec;
    fs::create_hard_link(toPath(livePath), toPath(previous), ec);
    if (ec && !copyFile(livePath, previous)) {
        removeFile(temp);
        removeFile(previous);
        return fail(why, QStringLiteral("cannot keep %1").arg(livePath));
    }

    db.CloseDatabase();
    if (!renameOver(temp, livePath)) {
        removeFile(temp);
        removeFile(previous);
        db.OpenDatabase(livePath);
        return fail(why, QStringLiteral("cannot replace %1").arg(livePath));
    }
    ownerOnly(livePath);
    if (!db.OpenDatabase(livePath)) {
        renameOver(previous, livePath);
        db.OpenDatabase(livePath);
        return fail(why, QStringLiteral("cannot open the new books"));
    }
    removeFile(previous);
    return true;
}

bool WriteBackup(data::Database& db, const QString& target, QString* why)
{
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        return fail(why, QStringLiteral("cannot create %1").arg(dir));
    const QString temp = tempNameIn(dir, QStringLiteral("backup"));

    bool made = db.IsOpen() && !db.InTransaction() &&
                db.ExecuteSql(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(temp)}) &&
                IsSoundBooks(temp, why);
    if (!made) {
        // Between saves the file of a rollback-journal database is whole, so
        // a plain copy is a sound backup too.
        removeFile(temp);
        made = copyFile(db.Path(), temp) && IsSoundBooks(temp, why);
    }
    if (!made || !renameOver(temp, target)) {
        removeFile(temp);
        return made ? fail(why, QStringLiteral("cannot write %1").arg(target)) : false;
    }
    ownerOnly(target);
    return true;
}

} // namespace shell
