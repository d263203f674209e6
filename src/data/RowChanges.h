#pragma once

#include <QByteArray>
#include <QString>

#include <set>
#include <vector>

struct sqlite3;

namespace data {

class Database;

// The keys of the rows written on a connection since they were last taken,
// for the tables asked for, as SQLite's update hook reports them. A list
// kept in memory (the goods) uses it to read again only what changed.
//
// One watch serves one connection at a time; several watches may follow the
// same connection, each seeing every change of its tables. Follow tells
// when the changes are not all known, on first use, on another connection,
// or after the books were closed and opened again (restore, new books); the
// caller then reads everything.
class RowChanges {
public:
    explicit RowChanges(const std::set<QString>& tables);
    ~RowChanges();
    RowChanges(const RowChanges&) = delete;
    RowChanges& operator=(const RowChanges&) = delete;

    // Watches db's connection from now on. False when changes may have been
    // missed since the last call: all pending keys are then dropped.
    bool Follow(Database& db);
    // The keys (rowids) of the rows of `table` inserted, updated or deleted
    // since the last Take, in ascending order and each once, taken away.
    // Rolled-back writes are included.
    std::vector<qint64> Take(const QString& table);
    bool Any() const;
    // Drops every pending key (a caller that reads everything anew).
    void TakeAll();

private:
    struct Watched {
        QString name;
        QByteArray utf8; // as SQLite reports it
        std::vector<qint64> pending;
    };

    static void onUpdate(void* registry, int operation, const char* database, const char* table, long long rowid);
    void clearPending();

    // A handful of tables: looked through in order, as the hook runs for
    // every row written on the connection.
    std::vector<Watched> m_tables;
    sqlite3* m_handle = nullptr;
    quint64 m_generation = 0;
};

} // namespace data
