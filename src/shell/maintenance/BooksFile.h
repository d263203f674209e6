#pragma once

#include <QDateTime>
#include <QString>

namespace data {
class Database;
class Progress;
}

namespace shell {

// Puts a checked copy of `source` in place of the open books at `livePath`:
// the copy is made to a working file beside the books and checked (pages,
// every table and column, the starting records), the books in use are kept
// as `keepCopyAs` when that is given, the connection is closed, the copy
// forced to the disk and renamed over the books in one step, the folder
// forced to the disk, and the connection opened on it. Until the rename the
// user may stop it and nothing has changed. On any failure the old books
// stay in place and open, and false is returned with the reason in `why`.
bool ReplaceBooks(data::Database& db, const QString& livePath, const QString& source, const QString& keepCopyAs,
                  data::Progress& progress, QString* why = nullptr);

// A compacted copy of the open books written to `target` (replacing a file
// already there), or a plain copy when compaction fails; checked and forced
// to the disk before it takes the target's name, readable by the owner only.
// The working file is written beside the target; when that is outside
// notesDir (bak/), a note there lets the next start remove it should the
// backup be killed halfway.
bool WriteBackup(data::Database& db, const QString& target, data::Progress& progress, QString* why = nullptr,
                 const QString& notesDir = {});

// A name in backupDir for the books kept before they are replaced, such as
// "恢复前帐本-20240501-183005.bak": a backup that 恢复 lists and restores.
QString KeptBooksPath(const QString& backupDir, const QString& stem, const QDateTime& when);

// Removes the working files that a backup, restore or new books killed
// halfway left in the books' folder and in bak/.
void RemoveLeftovers(const QString& runDir);

} // namespace shell
