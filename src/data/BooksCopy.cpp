#include "data/BooksCopy.h"

#include "data/BooksTransfer.h"

#include "data/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#include <sqlite3.h>

namespace data {

namespace {

bool createEmptyOwnerOnly(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

bool CopyBooksTo(Database& db, const QString& path, const std::function<bool()>& keepGoing)
{
    if (db.IsServer())
        return CopyServerBooksToFile(db, path);
    sqlite3* src = db.Handle();
    QFile out(path);
    if (!src || db.InTransaction() ||
        !out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    // A read transaction keeps every save off the file while its pages are
    // copied, so the copy is the books as one save left them. The pages are
    // read through the connection's own file: opening and closing the books
    // file apart would drop the locks the engine holds on it.
    if (!db.ExecuteSql(QStringLiteral("BEGIN")))
        return false;
    auto end = qScopeGuard([&db] { db.ExecuteSql(QStringLiteral("COMMIT")); });
    // The first read takes the lock the transaction holds until its end.
    if (db.ScalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master")) <= 0)
        return false;
    const qint64 pageSize = db.ScalarInt(QStringLiteral("PRAGMA page_size"));
    const qint64 pages = db.ScalarInt(QStringLiteral("PRAGMA page_count"));
    sqlite3_file* file = nullptr;
    if (pageSize <= 0 || pages <= 0 || sqlite3_file_control(src, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return false;
    const qint64 total = pageSize * pages;
    const qint64 chunk = std::max<qint64>(pageSize, (qint64(1) << 20) / pageSize * pageSize);
    QByteArray buffer(int(chunk), Qt::Uninitialized);
    for (qint64 offset = 0; offset < total; offset += chunk) {
        const int n = int(std::min(chunk, total - offset));
        if (file->pMethods->xRead(file, buffer.data(), n, offset) != SQLITE_OK || out.write(buffer.constData(), n) != n ||
            (keepGoing && !keepGoing()))
            return false;
    }
    return out.flush();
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
    const qint64 pages = db.ScalarInt(QStringLiteral("PRAGMA page_count"));
    const qint64 freePages = db.ScalarInt(QStringLiteral("PRAGMA freelist_count"));
    const qint64 used = (pages - freePages) * pageSize;
    // Books with hardly a free page gain nothing from being rebuilt: their
    // pages as they are make the compacted copy, at the speed of a file copy.
    if (freePages * 100 <= pages)
        return CopyBooksTo(db, path, [&] { return !keepGoing || keepGoing(QFileInfo(path).size(), used); });
    // The progress follows the copy's growth against the pages in use.
    Database::Watch watch(db, [&] { return !keepGoing || keepGoing(QFileInfo(path).size(), used); });
    return db.ExecuteSql(QStringLiteral("VACUUM INTO ?"), {path}) && !watch.Stopped();
}

} // namespace data
