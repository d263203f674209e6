#pragma once

#include <QString>

#include <functional>

namespace data {

class Database;

// Copies of the open books made by the engine itself, whole even while
// another program reads the file. Both write into a file made empty and
// readable by its owner only first: a copy of the books is never readable
// by others, not even while it is being written. Neither renames nor forces
// the copy to the disk: the caller writes to a working name and moves it
// into place (FileSync).

// Books on a server are written into a new books file row by row.

// The pages of the books as they are on the disk, read in large blocks
// under a read transaction (the daily copy: as fast as copying the file,
// and whole, since no save can change the file meanwhile). The connection
// must not be inside a save. False when the file cannot be written or the
// copy fails, or when keepGoing, asked after every block, says stop.
bool CopyBooksTo(Database& db, const QString& path, const std::function<bool()>& keepGoing = {});

// A compacted copy: the records without the free pages (books with under
// one free page in a hundred are copied page by page, which leaves them as
// small). keepGoing is told the bytes written so far against the bytes in
// use, now and then; when it returns false the copy stops and false is
// returned. Refused inside a save.
bool CompactBooksInto(Database& db, const QString& path,
                      const std::function<bool(qint64 written, qint64 total)>& keepGoing);

} // namespace data
