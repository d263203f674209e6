/*
 * Decides whether the books need a dated backup and writes it. The copy is named after the day the
 * books file was last modified. It is skipped when that day is the work date or the copy already
 * exists. Otherwise it is written through the open connection under a working name, then moved
 * into bak/. Every early return without an outcome set leaves the default Failed.
 */
#include "shell/DailyCopy.h"

#include "data/BooksCopy.h"
#include "data/Database.h"
#include "data/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

QString DailyCopyPath(const QString& runDir, const QDate& day)
{
    return runDir + QStringLiteral("bak/date-") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bak");
}

DailyCopyResult MakeDailyCopy(data::Database& db, const QString& runDir, const QDate& workDate,
                              const std::function<bool()>& keepGoing)
{
    DailyCopyResult result;
    const QString bakDir = runDir + QStringLiteral("bak");
    if (!QDir().mkpath(bakDir))
        return result;

    const QFileInfo books(runDir + QStringLiteral("date/date.bdb"));
    if (!books.exists())
        return result;
    const QDate changed = books.lastModified().date();
    // Modified on the work date means the day is not over yet, so there is no finished day to
    // keep.
    if (changed == workDate) {
        result.outcome = DailyCopyOutcome::ChangedToday;
        return result;
    }

    result.copyPath = DailyCopyPath(runDir, changed);
    if (QFileInfo::exists(result.copyPath)) {
        result.outcome = DailyCopyOutcome::AlreadyExists;
        return result;
    }
    // Checked after copyPath is set, so even this failure reports which copy was due.
    if (!db.IsOpen())
        return result;

    // Written under a working name and renamed when complete and on the
    // disk, so a broken copy never takes the place of the day's copy.
    const QString part = data::WorkingName(bakDir, QStringLiteral("daily"));
    if (!data::CopyBooksTo(db, part, keepGoing)) {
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
