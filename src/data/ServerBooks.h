#pragma once

#include <QString>

namespace data {

// Books kept on a PostgreSQL server: the databases that hold them.
// Addresses are postgresql://user@host:port/database; passwords come from
// ~/.pgpass (libpq reads it) or are asked for, never written anywhere.
namespace ServerBooks {

// The same server and user with another database.
QString WithDatabase(const QString& address, const QString& database);
// What the status bar and messages show: user, host, port and database,
// never a password.
QString DisplayName(const QString& address);
// Creates an empty database `name` on the server of `address` (reached
// through the database the address names). `name` is the program's own.
bool CreateDatabase(const QString& address, const QString& name, QString* error = nullptr);
// Drops database `name`, closing other connections to it first.
bool DropDatabase(const QString& address, const QString& name, QString* error = nullptr);
// Makes the schema and starting records in the database of `address` when
// it holds no books yet; books already there are kept.
bool EnsureBooks(const QString& address, QString* error = nullptr, const QString& password = QString());

} // namespace ServerBooks
} // namespace data
