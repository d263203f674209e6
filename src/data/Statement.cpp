#include "data/Statement.h"

#include <sqlite3.h>

namespace data {

Statement::Statement(Database& db, const QString& sql, const QVariantList& params)
    : Statement(db, db.Prepare(sql, params))
{
}

Statement::Statement(Database& db, sqlite3_stmt* stmt) : StatementRow(stmt), m_db(db), m_stmt(stmt)
{
    if (!m_stmt) {
        m_failed = true;
        m_error = db.LastError();
    }
}

Statement::~Statement() { m_db.Release(m_stmt); }

void Statement::fail()
{
    m_failed = true;
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db.Handle()));
}

bool Statement::bound(int rc)
{
    if (rc != SQLITE_OK)
        fail();
    return rc == SQLITE_OK;
}

bool Statement::BindInt(int index, qint64 value) { return m_stmt && bound(sqlite3_bind_int64(m_stmt, index, value)); }

bool Statement::BindDouble(int index, double value)
{
    return m_stmt && bound(sqlite3_bind_double(m_stmt, index, value));
}

bool Statement::BindText(int index, const QString& value)
{
    const QByteArray text = value.toUtf8();
    return m_stmt && bound(sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT));
}

bool Statement::BindDate(int index, const QDate& value) { return BindText(index, value.toString(Qt::ISODate)); }

bool Statement::BindNull(int index) { return m_stmt && bound(sqlite3_bind_null(m_stmt, index)); }

bool Statement::Next()
{
    if (!m_stmt || m_done)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

void Statement::Reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    m_done = false;
    m_failed = false;
    m_error.clear();
}

std::string_view Statement::Utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

QVariant Statement::Value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL: return {};
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    default: return Text(column);
    }
}

} // namespace data
