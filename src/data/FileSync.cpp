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
    const int fd = ::open(name.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc;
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
    if (!SyncFile(from))
        return false;
    // rename(2) replaces the target in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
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
        ok = out.write(block.constData(), n) == n;
        copied += n;
        if (ok && keepGoing && !keepGoing(copied, total))
            ok = false;
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok)
        QFile::remove(to);
    return ok;
}

void MakeOwnerOnly(const QString& path) { QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner); }

QString WorkingName(const QString& folder, const QString& stem)
{
    return QDir(folder).filePath(stem + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128) +
                                 QStringLiteral(".tmp"));
}

int RemoveWorkingFiles(const QString& folder)
{
    static const QRegularExpression working(QStringLiteral("^[a-z]+\\.[0-9a-f]{32}\\.tmp$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
        if (working.match(name).hasMatch() && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace data
