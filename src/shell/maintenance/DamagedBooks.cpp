/*
 * Gathers what start-up needs when the books are damaged: the *.bak backups sorted newest first,
 * the first of them that passes the full books check, and the text shown to the user. ListBackups
 * feeds both NewestSoundBackup and DamagedBooksText, and the sound backup found between them
 * decides whether the text ends with an offer to restore or with the note that there is none.
 */
#include "shell/maintenance/DamagedBooks.h"

#include "data/BooksCheck.h"
#include "shell/maintenance/MaintenanceTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace shell {

namespace t = MaintenanceTexts;

QList<BackupFile> ListBackups(const QString& backupDir)
{
    QList<BackupFile> backups;
    const QFileInfoList files = QDir(backupDir).entryInfoList({QStringLiteral("*.bak")}, QDir::Files);
    for (const QFileInfo& f : files)
        backups.push_back({f.absoluteFilePath(), f.lastModified()});
    std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        // Newest first; files with equal times fall back to the path in descending order, so the
        // listing does not depend on the folder's order.
        return a.written != b.written ? a.written > b.written : a.path > b.path;
    });
    return backups;
}

std::optional<BackupFile> NewestSoundBackup(const QList<BackupFile>& backups, const std::function<bool()>& keepGoing)
{
    for (const BackupFile& b : backups) {
        // Asked before each file, so a stop between two full checks returns nothing at once.
        if (keepGoing && !keepGoing())
            return std::nullopt;
        if (data::CheckBooksFile(b.path, data::CheckDepth::Full, keepGoing).sound)
            return b;
    }
    return std::nullopt;
}

QString DamagedBooksText(const QString& booksPath, const QString& reason, const QList<BackupFile>& backups,
                         const std::optional<BackupFile>& sound)
{
    QStringList lines{t::DamagedBooks.arg(QDir::toNativeSeparators(booksPath), reason), QString()};
    // Only the ten newest are listed; with 13 backups a last line says 3 more.
    constexpr qsizetype listed = 10;
    if (!backups.isEmpty()) {
        lines << t::BackupsFound;
        for (qsizetype i = 0; i < backups.size() && i < listed; ++i)
            lines << t::BackupLine.arg(QFileInfo(backups[i].path).fileName(),
                                       backups[i].written.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        if (backups.size() > listed)
            lines << t::MoreBackups.arg(backups.size() - listed);
        lines << QString();
    }
    lines << (sound ? t::OfferRestore.arg(QFileInfo(sound->path).fileName()) : t::NoSoundBackup);
    return lines.join(QLatin1Char('\n'));
}

} // namespace shell
