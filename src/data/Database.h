#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class PgConnection;
class PgResult;

// Why a write could not reach the books file: the shopkeeper is told the
// cause beside the message of the save that failed.
enum class StorageFailure {
    DiskFull, // no space left on the disk
    ReadOnly, // the file or its folder cannot be written
    IoError,  // the disk reported an error
};

// True when `path` names books on a PostgreSQL server
// (postgresql://user@host:port/database) rather than a books file.
bool IsServerAddress(const QString& path);

// The current row of a query being read by Database::ForEachRow: a step of
// an SQLite statement, or a row of a server's result.
class StatementRow {
public:
    explicit StatementRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    StatementRow(const PgResult* rows, int row) : m_stmt(nullptr), m_rows(rows), m_row(row) {}
    QString Text(int column) const;   // NULL gives empty text
    qint64 Int(int column) const;     // NULL gives 0
    double Double(int column) const;  // NULL gives 0
    int ColumnCount() const;

protected:
    sqlite3_stmt* m_stmt;
    const PgResult* m_rows = nullptr;
    int m_row = 0;
};

// The one connection to the books: a books file (SQLite) or books on a
// PostgreSQL server, chosen by how they are named when opened. The program's
// SQL is written once; what differs on the server is translated here. Every
// value reaches the engine as a bound parameter; table and column names come
// only from the program's own text.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes first when open. Fails when the file cannot be opened or is not
    // a database of this program (it must hold the table 员工类别). A path
    // that is a server address (postgresql://user@host:port/db) opens books
    // on that server; the password comes from ~/.pgpass or `password`.
    bool OpenDatabase(const QString& path, const QString& password = QString());
    // Opens or creates a file without checking its tables (used to build new
    // books); on a server, connects to a database that may still be empty.
    bool OpenOrCreate(const QString& path, const QString& password = QString());
    void CloseDatabase();
    bool IsOpen() const { return m_db != nullptr || m_pg != nullptr; }
    // The books file, or the server address the books were opened with.
    QString Path() const { return m_path; }
    // True when the books are on a server.
    bool IsServer() const { return m_pg != nullptr; }
    PgConnection* Server() const { return m_pg.get(); }
    // Runs one statement on the server, its failure kept as LastError
    // (the server's rows for Statement and RecordSet).
    PgResult ServerQuery(const QString& sql, const QVariantList& params);

    // Runs one statement that returns no rows.
    bool ExecuteSql(const QString& sql, const QVariantList& params = {});
    // As ExecuteSql, but a statement that changes no row is a failure: a
    // running-balance update must find the row it moves.
    bool ExecuteChanging(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by ';' (schema text, no parameters).
    bool ExecuteScript(const QString& sql);
    int Changes() const;
    qint64 LastInsertId() const;
    QString LastError() const { return m_lastError; }
    // SQLite's extended result code of the last failure (0 when none).
    int LastErrorCode() const { return m_lastErrorCode; }
    // The server's code (SQLSTATE) of the last failure on a server.
    QString LastServerCode() const { return m_lastServerCode; }

    // Called when a statement fails because the file could not be written,
    // at most once per transaction (a failed save reports its cause once,
    // however many of its writes fail after the first).
    using StorageFailureHandler = std::function<void(StorageFailure)>;
    void SetStorageFailureHandler(StorageFailureHandler handler) { m_onStorageFailure = std::move(handler); }

    // First column of the first row; an invalid QVariant when there is no row
    // or the statement fails.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    // Convenience readers of Scalar: NULL or no row give 0 / empty text.
    double ScalarDouble(const QString& sql, const QVariantList& params = {});
    qint64 ScalarInt(const QString& sql, const QVariantList& params = {});
    QString ScalarText(const QString& sql, const QVariantList& params = {});

    // Reads a query row by row without keeping a snapshot (long lists fill
    // their models this way). False when the query failed.
    bool ForEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const StatementRow&)>& row);

    // After rows were written with their keys given: on a server the next
    // keys follow the highest stored (SQLite does so by itself).
    bool SyncKeys();
    // Whether the books hold a table of that name.
    bool HasTable(const QString& table);

    // The name of a table's key column (empty when it has none), read once
    // per table and connection: record sets ask on every open.
    QString KeyColumnOf(const QString& table);

    // Asked before the first write of a transaction (or a write outside
    // one): while the books are still being checked after start-up it waits
    // for the verdict; false refuses the write (the books were found
    // damaged). None by default.
    using WriteGate = std::function<bool()>;
    void SetWriteGate(WriteGate gate) { m_writeGate = std::move(gate); }

    bool BeginTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();
    bool InTransaction() const { return m_inTransaction; }

    sqlite3* Handle() const { return m_db; }

    // While one exists, long statements call keepGoing every few thousand
    // steps; when it returns false the statement stops with an error (work
    // that can be abandoned without loss, such as a check or a backup).
    class Watch {
    public:
        Watch(Database& db, std::function<bool()> keepGoing);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        bool Stopped() const { return m_stopped; }

    private:
        static int callback(void* self);
        Database& m_db;
        std::function<bool()> m_keepGoing;
        bool m_stopped = false;
    };

    // A prepared statement with the values bound, cached by its text; the
    // caller steps it and must call Release when done. nullptr on failure.
    sqlite3_stmt* Prepare(const QString& sql, const QVariantList& params);
    void Release(sqlite3_stmt* stmt);

    // Binds a program value: bool as -1/0, QDate as ISO text, null as NULL.
    static int Bind(sqlite3_stmt* stmt, int index, const QVariant& value);

private:
    bool openFile(const QString& path, bool create);
    bool openServer(const QString& address, const QString& password);
    bool runOnServer(const QString& sql, const QVariantList& params);
    void serverFailed(const PgResult& result);
    void clearCache();
    void setError();
    void noteStorageFailure(int code);
    bool writeAllowed();
    void reportStorageFailure(StorageFailure kind);

    sqlite3* m_db = nullptr;
    std::unique_ptr<PgConnection> m_pg;
    qint64 m_serverChanges = 0;
    QString m_lastServerCode;
    QString m_path;
    QString m_lastError;
    int m_lastErrorCode = 0;
    bool m_inTransaction = false;
    bool m_endingTransaction = false;
    bool m_storageFailureReported = false;
    StorageFailureHandler m_onStorageFailure;
    WriteGate m_writeGate;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
    std::unordered_map<std::string, QString> m_keyColumns;
};

// Scope guard of one save: begins in the constructor, rolls back in the
// destructor unless commit() was called and succeeded.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Begun() const { return m_begun; }
    bool Commit();
    void Rollback();

private:
    Database& m_db;
    bool m_begun = false;
    bool m_done = false;
};

} // namespace data
