/*
 * Runs one SQL statement against either back end. Locally it uses a SQLite statement prepared in
 * the constructor and stepped in place. On a server it keeps the text and values until the first
 * Next runs the whole query into a PgResult, whose rows are then read by index. Bind, Next and
 * Reset choose their path by db.IsServer(), while column reads choose by m_rows, which is set only
 * once a server result exists. A failed prepare, bind or step sets m_failed and m_error, and Reset
 * clears both.
 */
#include "data/Statement.h"

#include "data/PgConnection.h"

#include <sqlite3.h>

namespace data {

Statement::Statement(Database& db, const QString& sql, const QVariantList& params)
    : Statement(db, db.IsServer() ? nullptr : db.Prepare(sql, params))
{
    // The delegated constructor got a null statement and so marked the object failed with the
    // connection's last error; on a server that state is replaced by the outcome of the server's
    // own prepare, which Prepared() reads through m_failed.
    if (db.IsServer()) {
        m_sql = sql;
        m_params = params;
        m_error.clear();
        m_failed = !db.Server()->Prepare(sql, params, &m_error);
    }
}

Statement::Statement(Database& db, sqlite3_stmt* stmt) : StatementRow(stmt), m_db(db)
{
    if (!m_stmt) {
        m_failed = true;
        m_error = db.LastError();
    }
}

Statement::~Statement()
{
    if (m_stmt)
        m_db.Release(m_stmt);
}

bool Statement::bindOnServer(int index, const QVariant& value)
{
    if (index < 1)
        return false;
    // Grows the list up to the index, so binding 3 onto one kept value leaves position 2 as an
    // invalid QVariant.
    if (m_params.size() < index)
        m_params.resize(index);
    m_params[index - 1] = value;
    return true;
}

bool Statement::runOnServer()
{
    m_result = std::make_unique<PgResult>(m_db.ServerQuery(m_sql, m_params));
    // Column reads go to this result from now on; row -1 lets the first Next step to row 0.
    m_rows = m_result.get();
    m_row = -1;
    if (!m_result->Ok()) {
        m_failed = true;
        m_error = m_result->Error();
        return false;
    }
    return true;
}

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

bool Statement::BindInt(int index, qint64 value)
{
    if (m_db.IsServer())
        return bindOnServer(index, value);
    return m_stmt && bound(sqlite3_bind_int64(m_stmt, index, value));
}

bool Statement::BindDouble(int index, double value)
{
    if (m_db.IsServer())
        return bindOnServer(index, value);
    return m_stmt && bound(sqlite3_bind_double(m_stmt, index, value));
}

bool Statement::BindText(int index, const QString& value)
{
    if (m_db.IsServer())
        return bindOnServer(index, value);
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local QByteArray is freed when this
    // call returns.
    return m_stmt && bound(sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT));
}

bool Statement::BindDate(int index, const QDate& value) { return BindText(index, value.toString(Qt::ISODate)); }

bool Statement::BindNull(int index)
{
    if (m_db.IsServer())
        return bindOnServer(index, QVariant());
    return m_stmt && bound(sqlite3_bind_null(m_stmt, index));
}

bool Statement::Next()
{
    if (m_db.IsServer()) {
        if (m_done || m_failed)
            return false;
        // The query runs only at the first step, so every bind made before it is sent with it.
        if (!m_result && !runOnServer()) {
            m_done = true;
            return false;
        }
        if (++m_row < m_result->Rows())
            return true;
        m_done = true;
        return false;
    }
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
    if (m_db.IsServer()) {
        // Dropping the result makes the next Next run the text again with the kept values.
        m_result.reset();
        m_rows = nullptr;
        m_done = false;
        m_failed = false;
        m_error.clear();
        return;
    }
    if (!m_stmt)
        return;
    // sqlite3_reset keeps the bound values, so a rerun needs only the binds that change.
    sqlite3_reset(m_stmt);
    m_done = false;
    m_failed = false;
    m_error.clear();
}

std::string_view Statement::Utf8(int column) const
{
    if (m_rows)
        return m_rows->IsNull(m_row, column) ? std::string_view() : m_rows->Utf8(m_row, column);
    // SQLite returns a null pointer for a NULL value, read here as an empty view; the length comes
    // from sqlite3_column_bytes, so text holding zero bytes keeps its full size.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

bool Statement::IsNull(int column) const
{
    if (m_rows)
        return m_rows->IsNull(m_row, column);
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QVariant Statement::Value(int column) const
{
    if (m_rows)
        return m_rows->Value(m_row, column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL: return {};
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    // The remaining type, SQLITE_TEXT, is read as QString through Text.
    default: return Text(column);
    }
}

} // namespace data
