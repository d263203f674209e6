#pragma once

#include "data/BooksCheck.h"

namespace data {

class Database;

// The check of CheckBooks for books on a server: the program's own tables,
// columns, keys and indexes and nothing else (no trigger, view, other table,
// column, index or constraint), with Full depth the stored figures within
// bounds, then the starting records it cannot work without. The server
// keeps its own pages; there is no page check to make.
BooksVerdict CheckServerBooks(Database& db, CheckDepth depth);
QStringList ServerBadFigures(Database& db, int limit);

} // namespace data
