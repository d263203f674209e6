#pragma once

#include "shell/maintenance/MaintenanceTexts.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {
class Progress;
}

namespace shell {

class Session;
class FileChooser;

// The proposed name of a backup taken on day: "date-" + date text.
QString BackupProposedName(const QDate& day);

// The question asked before a restore: the file, its date and its size.
QString RestoreQuestionText(const QString& path);

// "备份": a checked copy of the books to a file the user chooses. Silent on
// success; true when a backup was written.
bool BackupBooks(Session& session, FileChooser& files, data::Progress& progress,
                 const QDate& today = QDate::currentDate());

// "恢复": asks first (确定/取消, 取消 by default), keeps the books in use as
// a backup in bak/ and puts the chosen backup in their place once it has been
// checked to be sound books of this program. The message says where the old
// books were kept.
bool RestoreBooks(Session& session, FileChooser& files, data::Progress& progress,
                  const QDateTime& now = QDateTime::currentDateTime());

// Puts a backup in place of the books without asking, keeping the books in
// use in bak/ as restore does (start-up does this for damaged books once the
// user has agreed). The kept copy's path in keptAs.
bool RestoreBackup(Session& session, const QString& backup, data::Progress& progress, const QDateTime& now,
                   QString* keptAs, QString* why);

// "启用新帐": asks with 确定/取消 and a warning, 取消 by default; the books
// in use are kept in bak/ and the template of new books takes their place.
bool StartNewBooks(Session& session, data::Progress& progress, const QDateTime& now = QDateTime::currentDateTime());

// "校验与升级": service goods hold no stock; books made before the
// attendance table get it, and books without a stored costing method store
// the one they follow. Running it again changes nothing more. Then the
// books' pages and figures are checked (CheckConsistency) and what was found
// is shown, or "校验已完成！" alone. The check may be stopped: it only reads.
bool VerifyAndUpgrade(Session& session, data::Progress& progress);

} // namespace shell
