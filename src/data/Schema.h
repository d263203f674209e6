#pragma once

#include <QString>

namespace data {

class Database;

// The tables, indexes and starting records of new books.
namespace Schema {

// Creates every table and index in an open, empty database.
bool CreateTables(Database& db);
// Writes the starting records of new books (roles, accounts, warehouse, ...).
bool InsertStartingRecords(Database& db);
// Creates the tables and starting records inside one transaction.
bool CreateNewBooks(Database& db);
// Makes sure dataDir/date/date.bdb exists: writes the template
// date/xdate0.bdb when missing and copies it to date/date.bdb when that is
// missing. An existing date.bdb is never touched.
bool EnsureBooks(const QString& dataDir, QString* error = nullptr);

} // namespace Schema
} // namespace data
