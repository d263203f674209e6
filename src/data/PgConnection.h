#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace data {

struct PgParam;

// The rows or the outcome of one statement on a server. Values arrive as
// text and are read as the caller wants them; the column's type on the
// server decides what Value gives (whole numbers as qint64, floating and
// fractional values as double, anything else as text).
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(pg_result* result) : m_result(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    // The statement ran (with or without rows).
    bool Ok() const;
    int Rows() const;
    int Columns() const;
    bool IsNull(int row, int column) const;
    std::string_view Utf8(int row, int column) const;
    QString Text(int row, int column) const;
    qint64 Int(int row, int column) const;
    double Double(int row, int column) const;
    QVariant Value(int row, int column) const;
    QString Name(int column) const;
    // The table a column was read from (0 for an expression) and its
    // position there.
    unsigned TableOid(int column) const;
    int TableColumn(int column) const;
    qint64 AffectedRows() const;
    QString Error() const;
    // The server's five-character code of the failure (SQLSTATE).
    QString ErrorCode() const;

private:
    pg_result* m_result = nullptr;
};

// A table's column as the books declare it: its name on the server and the
// declared type as the program's schema writes it (INTEGER, DOUBLE, FLOAT,
// TEXT, DATE, BOOLEAN).
struct PgColumnInfo {
    QString name;
    QString declared;
};

// One connection to books on a PostgreSQL server. The program's statements
// are written with '?' placeholders in the dialect both engines share; each
// text is translated and prepared once and then run with its values.
class PgConnection {
public:
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects to a postgresql:// address (password from the address's
    // environment, ~/.pgpass or `password`). nullptr and the reason on failure.
    static std::unique_ptr<PgConnection> Open(const QString& address, QString* error,
                                              const QString& password = QString());

    // Runs one statement with its values (translated, prepared once).
    PgResult Run(const QString& sql, const QVariantList& params);
    // Translates and prepares without running: false and why when the text
    // is no statement the server takes or the values do not match it.
    bool Prepare(const QString& sql, const QVariantList& params, QString* error);
    // Runs statements separated by ';' without values (schema text).
    PgResult RunScript(const QString& sql);
    // Runs text exactly as given, without values.
    PgResult RunNative(const char* sql);

    // True while a transaction is open and none of its statements failed.
    bool TransactionUsable() const;
    QString ErrorMessage() const;

    // A table's name and its columns by position, read once per table.
    QString TableName(unsigned oid);
    const PgColumnInfo* ColumnOf(unsigned tableOid, int position);

private:
    explicit PgConnection(pg_conn* conn) : m_conn(conn) {}
    struct Prepared {
        std::string name;
    };
    struct TableInfo {
        QString name;
        std::unordered_map<int, PgColumnInfo> columns;
    };
    const TableInfo& tableInfo(unsigned oid);
    const Prepared* prepare(const QString& sql, const std::vector<PgParam>& values, PgResult* failure);

    pg_conn* m_conn = nullptr;
    std::unordered_map<std::string, Prepared> m_prepared;
    std::unordered_map<unsigned, TableInfo> m_tables;
    int m_nextName = 0;
    QString m_countMismatch;
};

} // namespace data
