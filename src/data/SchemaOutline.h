#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

struct sqlite3;

namespace data {

// The tables, columns and indexes of new books as the program makes them,
// for checks of books on either engine.
struct OutlineColumn {
    QString name;
    QString type; // as declared: INTEGER, DOUBLE, FLOAT, TEXT, DATE, BOOLEAN, VARCHAR(n)
    bool notNull = false;
    bool key = false;
};

struct OutlineIndex {
    QString table;
    bool unique = false;
    QStringList columns; // names only, in key order
};

struct SchemaOutline {
    std::map<QString, std::vector<OutlineColumn>> tables;
    std::map<QString, OutlineIndex> indexes;
};

// Read once from the schema text.
const SchemaOutline& OwnSchema();
// Tables older books may lack: they are made when first needed.
bool OptionalTable(const QString& name);

struct BooksVerdict;
enum class CheckDepth;
// The checks of CheckBooks and BadFigures on an open books file.
BooksVerdict CheckOpenBooksFile(sqlite3* db, CheckDepth depth, const std::function<bool()>& keepGoing);
QStringList BadFiguresOfFile(sqlite3* db, int limit);

} // namespace data
