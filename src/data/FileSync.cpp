/*
 * Writes files so that they survive a power cut on a POSIX system: forcing a file or a folder to
 * the disk, replacing a file in one step, copying with a forced flush, and naming and clearing
 * working files. MoveIntoPlace forces the source, renames it and then forces the folder.
 * CopyFileSynced forces the copy before closing it and deletes it on any failure. Working files
 * are named "<stem>.<32 hex>.tmp". RemoveWorkingFiles deletes those in a folder, and through the
 * notes that NoteWorkingFile writes it also deletes those in other folders.
 */
#include "data/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace data {

namespace {

bool syncPath(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor out of any process started while it is open.
    const int fd = ::open(name.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc;
    // A signal that interrupts fsync gives EINTR, so the call is retried; any other error ends the
    // loop with false.
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    ::close(fd);
    return rc == 0;
}

} // namespace

bool SyncFile(const QString& path) { return syncPath(path, O_RDONLY); }

bool SyncFolder(const QString& folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

bool MoveIntoPlace(const QString& from, const QString& to)
{
    // Without forcing the content first, the rename could reach the disk before the data it names.
    if (!SyncFile(from))
        return false;
    // rename(2) replaces the target in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The result of forcing the folder is ignored: the rename has already happened, so true is
    // returned either way.
    SyncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool CopyFileSynced(const QString& from, const QString& to,
                    const std::function<bool(qint64 copied, qint64 total)>& keepGoing)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) ||
        !out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    const qint64 total = in.size();
    qint64 copied = 0;
    // The block is 1 MiB and left uninitialised, because only the bytes each read fills are
    // written.
    QByteArray block(1 << 20, Qt::Uninitialized);
    bool ok = true;
    while (ok) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // A short write counts as a failure.
        ok = out.write(block.constData(), n) == n;
        copied += n;
        // keepGoing receives the bytes copied so far and the size at the start. A 3 MiB file gives
        // (1 MiB, 3 MiB), (2 MiB, 3 MiB) and (3 MiB, 3 MiB); an empty file gives no call.
        if (ok && keepGoing && !keepGoing(copied, total))
            ok = false;
    }
    // The flush moves QFile's buffer into the descriptor so that fsync covers all of it.
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    // A partial or unforced copy is removed, so no half file is left under `to`.
    if (!ok)
        QFile::remove(to);
    return ok;
}

void MakeOwnerOnly(const QString& path) { QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner); }

QString WorkingName(const QString& folder, const QString& stem)
{
    // Id128 gives 32 hex digits with no braces or hyphens, which workingPattern expects.
    // RemoveWorkingFiles only clears a stem made of lowercase letters.
    return QDir(folder).filePath(stem + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128) +
                                 QStringLiteral(".tmp"));
}

namespace {

// A working file, or the journal SQLite kept beside it while writing into it.
const QRegularExpression& workingPattern()
{
    static const QRegularExpression working(QStringLiteral("^[a-z]+\\.[0-9a-f]{32}\\.tmp(-journal|-wal|-shm)?$"));
    return working;
}

const QString kNoteStem = QStringLiteral("elsewhere");

bool removeWorking(const QString& path)
{
    bool removed = false;
    // Only a name of the working pattern is touched, so a note holding any other path removes
    // nothing.
    if (workingPattern().match(QFileInfo(path).fileName()).hasMatch())
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            removed = QFile::remove(path + suffix) || removed;
    return removed;
}

} // namespace

QString NoteWorkingFile(const QString& notesFolder, const QString& workingPath)
{
    // A working file in the notes folder itself is cleared directly at start, so it gets no note.
    if (QFileInfo(workingPath).absolutePath() == QDir(notesFolder).absolutePath())
        return {};
    // The note is itself a working file, so the second pass of RemoveWorkingFiles deletes it.
    const QString note = WorkingName(notesFolder, kNoteStem);
    QFile f(note);
    if (!f.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner))
        return {};
    f.write(QFileInfo(workingPath).absoluteFilePath().toUtf8());
    f.close();
    // The note is forced to the disk, so it survives a power cut that happens while the working
    // file is still being written.
    SyncFile(note);
    return note;
}

int RemoveWorkingFiles(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp-*")}, QDir::Files | QDir::Hidden);
    // The files noted here first: they lie in other folders.
    for (const QString& name : names) {
        if (!name.startsWith(kNoteStem + QLatin1Char('.')) || !name.endsWith(QStringLiteral(".tmp")))
            continue;
        QFile note(dir.filePath(name));
        // Each note that leads to a removal counts once.
        if (note.open(QIODevice::ReadOnly) && removeWorking(QString::fromUtf8(note.read(4096))))
            ++removed;
    }
    // This pass takes the notes themselves and local leftovers; removed notes are counted as well.
    for (const QString& name : names)
        if (removeWorking(dir.filePath(name)))
            ++removed;
    return removed;
}

} // namespace data
