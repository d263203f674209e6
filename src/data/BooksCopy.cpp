#include "data/BooksCopy.h"

#include "data/BooksTransfer.h"

#include "data/Database.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace data {

namespace {

bool createEmptyOwnerOnly(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

bool CopyBooksTo(Database& db, const QString& path)
{
    if (db.IsServer())
        return CopyServerBooksToFile(db, path);
    sqlite3* src = db.Handle();
    if (!src || !createEmptyOwnerOnly(path))
        return false;
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(dest);
        return false;
    }
    bool ok = false;
    if (sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main")) {
        const int rc = sqlite3_backup_step(b, -1);
        ok = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
    }
    ok = sqlite3_close(dest) == SQLITE_OK && ok;
    return ok;
}

bool CompactBooksInto(Database& db, const QString& path,
                      const std::function<bool(qint64 written, qint64 total)>& keepGoing)
{
    if (!db.IsOpen() || db.InTransaction() || !createEmptyOwnerOnly(path))
        return false;
    if (db.IsServer()) {
        const auto rows = [&keepGoing](qint64 copied, qint64 total) { return !keepGoing || keepGoing(copied, total); };
        return CopyServerBooksToFile(db, path, rows);
    }
    const qint64 pageSize = db.ScalarInt(QStringLiteral("PRAGMA page_size"));
    const qint64 used = (db.ScalarInt(QStringLiteral("PRAGMA page_count")) -
                         db.ScalarInt(QStringLiteral("PRAGMA freelist_count"))) * pageSize;
    // The progress follows the copy's growth against the pages in use.
    Database::Watch watch(db, [&] { return !keepGoing || keepGoing(QFileInfo(path).size(), used); });
    return db.ExecuteSql(QStringLiteral("VACUUM INTO ?"), {path}) && !watch.Stopped();
}

} // namespace data
