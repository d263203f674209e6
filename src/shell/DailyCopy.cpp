#include "shell/DailyCopy.h"

#include "data/Database.h"
#include "data/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace shell {

namespace {

// Writes the whole database of src into a new file at path, readable by the
// owner only: it is a full copy of the books.
bool backupTo(sqlite3* src, const QString& path)
{
    {
        QFile empty(path);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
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

} // namespace

QString DailyCopyPath(const QString& runDir, const QDate& day)
{
    return runDir + QStringLiteral("bak/date-") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bak");
}

DailyCopyResult MakeDailyCopy(data::Database& db, const QString& runDir, const QDate& workDate)
{
    DailyCopyResult result;
    const QString bakDir = runDir + QStringLiteral("bak");
    if (!QDir().mkpath(bakDir))
        return result;

    const QFileInfo books(runDir + QStringLiteral("date/date.bdb"));
    if (!books.exists())
        return result;
    const QDate changed = books.lastModified().date();
    if (changed == workDate) {
        result.outcome = DailyCopyOutcome::ChangedToday;
        return result;
    }

    result.copyPath = DailyCopyPath(runDir, changed);
    if (QFileInfo::exists(result.copyPath)) {
        result.outcome = DailyCopyOutcome::AlreadyExists;
        return result;
    }
    if (!db.IsOpen())
        return result;

    // Written under a working name and renamed when complete and on the
    // disk, so a broken copy never takes the place of the day's copy.
    const QString part = data::WorkingName(bakDir, QStringLiteral("daily"));
    if (!backupTo(db.Handle(), part)) {
        QFile::remove(part);
        return result;
    }
    data::MakeOwnerOnly(part);
    if (!data::MoveIntoPlace(part, result.copyPath)) {
        QFile::remove(part);
        return result;
    }
    result.outcome = DailyCopyOutcome::Made;
    return result;
}

} // namespace shell
