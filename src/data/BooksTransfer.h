#pragma once

#include <QString>

#include <functional>

namespace data {

class Database;

// Moving books between the engines: every row of the program's tables,
// keys and all, from one set of books into another that has the program's
// schema and no records yet.
//
// keepGoing, when given, is told the rows copied so far against all rows,
// now and then; when it returns false the copy stops and fails. `error`
// receives the reason of a failure.
using TransferProgress = std::function<bool(qint64 copied, qint64 total)>;

// Copies the rows of `from` into `to` inside one transaction of `to`
// (the starting records of `to` are replaced by those of `from`).
bool CopyAllRows(Database& from, Database& to, const TransferProgress& keepGoing = {}, QString* error = nullptr);

// Writes books on a server into a new books file at `path` (a backup, the
// daily copy): the schema of new books, then every row.
bool CopyServerBooksToFile(Database& server, const QString& path, const TransferProgress& keepGoing = {},
                           QString* error = nullptr);

// Moves open local books into the server database of `address`, which must
// hold no books yet: the schema is made there, then every row copied.
bool CopyBooksToServer(Database& local, const QString& address, const TransferProgress& keepGoing = {},
                       QString* error = nullptr, const QString& password = QString());

} // namespace data
