#pragma once

#include <QString>

namespace data {
class Database;
}

namespace shell {

// Whether the file is a sound database of this program: SQLite's integrity
// check passes and every table of the schema is there (books made before
// 考勤表 existed still count). Opened read-only; nothing is written.
bool IsSoundBooks(const QString& path, QString* why = nullptr);

// Puts a checked copy of `source` in place of the open books at `livePath`:
// the copy is made to a temporary file beside the books and checked, the
// connection is closed, the copy renamed over the books in one step and the
// connection opened on it. On any failure the old books stay in place and
// open, and false is returned.
bool ReplaceBooks(data::Database& db, const QString& livePath, const QString& source, QString* why = nullptr);

// A compacted copy of the open books written to `target` (replacing a file
// already there), or a plain copy when compaction fails; checked before it
// takes the target's name.
bool WriteBackup(data::Database& db, const QString& target, QString* why = nullptr);

} // namespace shell
