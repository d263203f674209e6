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

// The current row of a query being read by Database::ForEachRow.
class StatementRow {
public:
    explicit StatementRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    QString Text(int column) const;   // NULL gives empty text
    qint64 Int(int column) const;     // NULL gives 0
    double Double(int column) const;  // NULL gives 0

private:
    sqlite3_stmt* m_stmt;
};

// The one connection to the books. Every value reaches SQLite as a bound
// parameter; table and column names come only from the program's own text.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes first when open. Fails when the file cannot be opened or is not
    // a database of this program (it must hold the table 员工类别).
    bool OpenDatabase(const QString& path);
    // Opens or creates a file without checking its tables (used to build new books).
    bool OpenOrCreate(const QString& path);
    void CloseDatabase();
    bool IsOpen() const { return m_db != nullptr; }
    QString Path() const { return m_path; }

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

    // The name of a table's key column (empty when it has none), read once
    // per table and connection: record sets ask on every open.
    QString KeyColumnOf(const QString& table);

    bool BeginTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();
    bool InTransaction() const { return m_inTransaction; }

    sqlite3* Handle() const { return m_db; }

    // A prepared statement with the values bound, cached by its text; the
    // caller steps it and must call Release when done. nullptr on failure.
    sqlite3_stmt* Prepare(const QString& sql, const QVariantList& params);
    void Release(sqlite3_stmt* stmt);

    // Binds a program value: bool as -1/0, QDate as ISO text, null as NULL.
    static int Bind(sqlite3_stmt* stmt, int index, const QVariant& value);

private:
    bool openFile(const QString& path, bool create);
    void clearCache();
    void setError();

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_lastError;
    bool m_inTransaction = false;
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
