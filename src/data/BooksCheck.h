#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace data {

class Database;

// Whether a file can serve as the books of this program, and if not why,
// in words for the shopkeeper.
struct BooksVerdict {
    bool sound = false;
    QString reason; // empty when sound
};

enum class CheckDepth {
    Tables, // the tables, columns and starting records only, no page read
    Quick, // SQLite's quick_check: every page readable, records well formed
    Full,  // integrity_check: indexes against their tables as well
};

// Checks the file's pages, then that it holds the program's own tables,
// columns and indexes and nothing else (no trigger, view, other table,
// column, index or constraint; books made before 考勤表, 删除记录, 帐套选项 or
// 加权价记录 existed still count: they are made when first needed), with Full depth that every stored figure is a finite
// number within bounds (BadFigures), then the starting records it cannot
// work without: an operator role to log in with and the payment methods. keepGoing is asked now and then during the
// page check; when it returns false the check stops and the file is not
// judged sound. Opened read-only; nothing is written.
BooksVerdict CheckBooksFile(const QString& path, CheckDepth depth, const std::function<bool()>& keepGoing = {});
// The same check on a connection that is open.
BooksVerdict CheckBooks(Database& db, CheckDepth depth, const std::function<bool()>& keepGoing = {});

// Stored figures that are no finite number within the bounds of any figure
// (an infinity, 1e300, a text in a numeric column), one sentence each naming
// the table, the record's key, the column and the value; at most `limit`.
QStringList BadFigures(Database& db, int limit);

} // namespace data
