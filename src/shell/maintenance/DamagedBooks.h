#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace shell {

// A backup in bak/ with the time it was written.
struct BackupFile {
    QString path;
    QDateTime written;
};

// The backups (*.bak) in backupDir, newest first.
QList<BackupFile> ListBackups(const QString& backupDir);

// The newest backup of the list that passes the full check of books; none
// when none does or the search was stopped (keepGoing returned false).
std::optional<BackupFile> NewestSoundBackup(const QList<BackupFile>& backups, const std::function<bool()>& keepGoing = {});

// What start-up tells about damaged books: the reason, the backups with
// their dates, and either the offer to restore `sound` or that there is none.
QString DamagedBooksText(const QString& booksPath, const QString& reason, const QList<BackupFile>& backups,
                         const std::optional<BackupFile>& sound);

} // namespace shell
