#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace data {

// Whether a file can serve as the books of this program, and if not why,
// in words for the shopkeeper.
struct BooksVerdict {
    bool sound = false;
    QString reason; // empty when sound
};

enum class CheckDepth {
    Quick, // SQLite's quick_check: every page readable, records well formed
    Full,  // integrity_check: indexes against their tables as well
};

// Checks the file's pages, then every table and column that the program
// reads (books made before 考勤表 existed still count: 校验与升级 adds it),
// then the starting records it cannot work without: an operator role to log
// in with and the payment methods. keepGoing is asked now and then during the
// page check; when it returns false the check stops and the file is not
// judged sound. Opened read-only; nothing is written.
BooksVerdict CheckBooksFile(const QString& path, CheckDepth depth, const std::function<bool()>& keepGoing = {});
// The same check on a connection that is open.
BooksVerdict CheckBooks(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing = {});

} // namespace data
