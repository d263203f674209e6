/*
 * Replaces, backs up and keeps the books file by writing a working file beside its target and
 * moving it into place only after a check. A Watcher wraps the caller's Progress so that every
 * copy, compaction and check of one command shares one stop flag. ReplaceBooks and WriteBackup let
 * the user cancel only while nothing has changed yet. RemoveLeftovers clears the working files
 * that a killed command left behind.
 */
#include "shell/maintenance/BooksFile.h"

#include "data/BooksCheck.h"
#include "data/BooksCopy.h"
#include "data/Database.h"
#include "data/FileSync.h"
#include "data/Progress.h"
#include "shell/maintenance/MaintenanceTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <functional>

#include <unistd.h>

namespace shell {

namespace t = MaintenanceTexts;

namespace {

// Stores the text in why when one is given and returns false, so a failure can be returned in one
// expression.
bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// The progress of one command, remembering whether the user stopped it.
struct Watcher {
    data::Progress& progress;
    bool stopped = false;
    bool operator()(qint64 done, qint64 total)
    {
        // Once Report has said stop, it is never called again and every later call also returns
        // false, so a stage that misses one false return still stops at the next.
        stopped = stopped || !progress.Report(done, total);
        return !stopped;
    }
};

bool copyWithProgress(const QString& from, const QString& to, Watcher& progress)
{
    return data::CopyFileSynced(from, to, std::ref(progress));
}

bool compactInto(data::Database& db, const QString& temp, Watcher& progress)
{
    return data::CompactBooksInto(db, temp, std::ref(progress));
}

bool checkCopy(const QString& path, Watcher& progress, QString* why)
{
    progress.progress.Stage(t::StageChecking);
    const data::BooksVerdict verdict =
        data::CheckBooksFile(path, data::CheckDepth::Full, [&progress] { return progress(0, 0); });
    // When the check fails after a stop, the reason is t::Stopped rather than the verdict's
    // reason.
    return verdict.sound || fail(why, progress.stopped ? t::Stopped : t::BackupNotBooks.arg(verdict.reason));
}

// A plain file copy of the open books is whole only between saves: the
// connection holds no transaction while a command of the menu runs.
bool keepCurrentBooks(data::Database& db, const QString& livePath, const QString& keepAs, Watcher& progress,
                      QString* why)
{
    progress.progress.Stage(t::StageKeeping);
    const QString dir = QFileInfo(keepAs).absolutePath();
    if (!QDir().mkpath(dir))
        return fail(why, t::CannotCreateFolder.arg(QDir::toNativeSeparators(dir)));
    const QString temp = data::WorkingName(dir, QStringLiteral("keep"));
    // Compaction is tried first. A failure that was not a stop removes the partial file and falls
    // back to a plain copy of the live file.
    bool kept = compactInto(db, temp, progress);
    if (!kept && !progress.stopped) {
        QFile::remove(temp);
        kept = copyWithProgress(livePath, temp, progress);
    }
    // Either way the copy takes the keepAs name only through MoveIntoPlace, so a failed or stopped
    // keep leaves no partial file under that name.
    if (!kept || !data::MoveIntoPlace(temp, keepAs)) {
        QFile::remove(temp);
        return fail(why, progress.stopped ? t::Stopped : t::CannotKeep);
    }
    data::MakeOwnerOnly(keepAs);
    return true;
}

} // namespace

bool ReplaceBooks(data::Database& db, const QString& livePath, const QString& source, const QString& keepCopyAs,
                  data::Progress& progress, QString* why)
{
    const QString dir = QFileInfo(livePath).absolutePath();
    const QString temp = data::WorkingName(dir, QStringLiteral("incoming"));
    Watcher watcher{progress};
    progress.SetCancelable(true);
    progress.Stage(t::StageCopying);
    if (!copyWithProgress(source, temp, watcher)) {
        QFile::remove(temp);
        progress.SetCancelable(false);
        return fail(why, watcher.stopped ? t::Stopped : t::CannotCopy.arg(QDir::toNativeSeparators(source)));
    }
    // keepCurrentBooks runs only after the incoming copy has checked sound, so nothing is kept for
    // a source that would be rejected.
    const bool ok = checkCopy(temp, watcher, why) &&
                    (keepCopyAs.isEmpty() || keepCurrentBooks(db, livePath, keepCopyAs, watcher, why));
    // From here on the books are being replaced: stopping would lose them.
    progress.SetCancelable(false);
    if (!ok) {
        QFile::remove(temp);
        return false;
    }

    progress.Stage(t::StageReplacing);
    // The books in use keep a second name until the new ones have opened.
    const QString previous = data::WorkingName(dir, QStringLiteral("previous"));
    // A hard link gives the live books a second name without copying them. When linking fails, a
    // synced copy takes its place.
    if (::link(QFile::encodeName(livePath).constData(), QFile::encodeName(previous).constData()) != 0 &&
        !data::CopyFileSynced(livePath, previous)) {
        QFile::remove(temp);
        QFile::remove(previous);
        return fail(why, t::CannotKeep);
    }
    // The connection is closed before the rename, so it does not hold the file that is being
    // replaced.
    db.CloseDatabase();
    if (!data::MoveIntoPlace(temp, livePath)) {
        QFile::remove(temp);
        QFile::remove(previous);
        // The live path is untouched here, so reopening it leaves the old books open as before.
        db.OpenDatabase(livePath);
        return fail(why, t::CannotReplace.arg(QDir::toNativeSeparators(livePath)));
    }
    data::MakeOwnerOnly(livePath);
    if (!db.OpenDatabase(livePath)) {
        // When the new books cannot be opened, the kept second name is moved back over them and
        // opened, which brings the old books back.
        data::MoveIntoPlace(previous, livePath);
        db.OpenDatabase(livePath);
        return fail(why, t::CannotOpenNew);
    }
    // The previous name is dropped only once the new books have opened. Syncing the folder then
    // makes the rename last.
    QFile::remove(previous);
    data::SyncFolder(dir);
    return true;
}

bool WriteBackup(data::Database& db, const QString& target, data::Progress& progress, QString* why,
                 const QString& notesDir)
{
    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        return fail(why, t::CannotCreateFolder.arg(QDir::toNativeSeparators(dir)));
    const QString temp = data::WorkingName(dir, QStringLiteral("backup"));
    // The note in notesDir names the working file, so a killed backup can be cleaned up at the
    // next start. The guard removes the note on every return.
    const QString note = notesDir.isEmpty() ? QString() : data::NoteWorkingFile(notesDir, temp);
    const auto dropNote = qScopeGuard([&note] {
        if (!note.isEmpty())
            QFile::remove(note);
    });
    Watcher watcher{progress};
    progress.SetCancelable(true);
    progress.Stage(t::StageCompacting);
    bool made = compactInto(db, temp, watcher);
    if (!made && !watcher.stopped) {
        // Between saves the file of a rollback-journal database is whole, so
        // a plain copy is a sound backup too.
        QFile::remove(temp);
        progress.Stage(t::StageCopying);
        made = copyWithProgress(db.Path(), temp, watcher);
    }
    // The result is checked whether it was compacted or copied; a stop or a failed check leaves
    // made false.
    made = made && checkCopy(temp, watcher, why);
    progress.SetCancelable(false);
    if (!made || !data::MoveIntoPlace(temp, target)) {
        QFile::remove(temp);
        if (watcher.stopped)
            return fail(why, t::Stopped);
        // A reason that checkCopy already wrote into why is kept. Otherwise, after a failed
        // compaction and copy or a failed move after a sound check, the target is named.
        if (made || !why || why->isEmpty())
            return fail(why, t::CannotWrite.arg(QDir::toNativeSeparators(target)));
        return false;
    }
    data::MakeOwnerOnly(target);
    return true;
}

QString KeptBooksPath(const QString& backupDir, const QString& stem, const QDateTime& when)
{
    // For example, stem "恢复前帐本" at 18:30:05 gives "恢复前帐本-20240501-183005.bak". While that name
    // exists, "-2.bak", "-3.bak" and so on are tried until one is free.
    const QString base = QDir(backupDir).filePath(stem + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString path = base + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("-%1.bak").arg(n);
    return path;
}

void RemoveLeftovers(const QString& runDir)
{
    // runDir is joined with no separator, so it must already end in one.
    data::RemoveWorkingFiles(runDir + QStringLiteral("date"));
    data::RemoveWorkingFiles(runDir + QStringLiteral("bak"));
}

} // namespace shell
