#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <string_view>

namespace data {

// A prepared statement read forward: the one way rules, reports and lists
// read rows (Database::ForEachRow hands the same row to a function).
//
//     data::Statement s(db, "select 货品ID, 库存量 from 分仓库存 where 仓库ID=?", {warehouse});
//     while (s.Next())
//         use(s.Int(0), s.Double(1));
//     if (s.Failed()) ...
//
// Each column is read as the type the caller wants, without a QVariant on
// the way (the long reports read a quarter of a million rows this way).
// Values given with the text are bound as Database binds them (bool as
// -1/0, QDate as ISO text); the Bind* calls bind typed values, for a
// statement run again after Reset. The statement goes back to the
// connection's cache when this object ends.
class Statement : public StatementRow {
public:
    Statement(Database& db, const QString& sql, const QVariantList& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when the text could not be prepared or a value not bound.
    bool Prepared() const { return m_stmt != nullptr || (m_db.IsServer() && !m_failed); }

    // Placeholders count from 1. False when the value could not be bound.
    bool BindInt(int index, qint64 value);
    bool BindDouble(int index, double value);
    bool BindText(int index, const QString& value);
    bool BindDate(int index, const QDate& value);
    bool BindNull(int index);

    // Steps to the next row: false at the end and on failure.
    bool Next();
    // True when preparing, binding or a step failed; Error says why.
    bool Failed() const { return m_failed; }
    QString Error() const { return m_error; }
    // Back before the first row, binds kept, to run it again.
    void Reset();

    // Beside Text, Int and Double of the row:
    // the text's UTF-8 bytes, valid until the next row or another read of
    // the same column; NULL gives an empty view.
    std::string_view Utf8(int column) const;
    bool IsNull(int column) const;
    // The value as the books hold it: NULL as an invalid QVariant, whole
    // numbers as qint64, floating values as double, text as QString, other
    // bytes as QByteArray.
    QVariant Value(int column) const;

private:
    Statement(Database& db, sqlite3_stmt* stmt);
    bool bound(int rc);
    void fail();
    // On a server: the values are kept until the first step runs the text.
    bool bindOnServer(int index, const QVariant& value);
    bool runOnServer();

    Database& m_db;
    QString m_sql;
    QVariantList m_params;
    std::unique_ptr<PgResult> m_result;
    bool m_failed = false;
    bool m_done = false;
    QString m_error;
};

} // namespace data
