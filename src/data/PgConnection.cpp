/*
 * Carries the program's statements to a PostgreSQL server through libpq and reads the replies back
 * as values shaped like SQLite's. Open connects and sets the session's options. Run turns each
 * QVariant into a PgParam, and prepare translates the '?' text through PgDialect. It then prepares
 * the statement once under a generated name, caches it by text and parameter types, and runs it
 * with PQexecPrepared. PgResult owns one libpq result and converts its text cells by the column's
 * server type. Catalog facts about a table are read once per oid and cached on the connection.
 */
#include "data/PgConnection.h"

#include "data/BoundValue.h"
#include "data/PgDialect.h"

#include <QDate>

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <vector>

namespace data {

namespace {

// Type numbers of the server's built-in types (pg_type.oid, fixed).
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700,
              kBool = 16, kBytea = 17;

// Columns of these four types come back from Value as qint64.
bool isWholeType(Oid t) { return t == kInt8 || t == kInt2 || t == kInt4 || t == kOid; }

} // namespace

// A program value as the server receives it: its type (0 lets the server
// take the type the statement needs, as for text and dates) and its text.
struct PgParam {
    // Fixed at prepare time, so it is part of the prepared-statement cache key.
    Oid type = 0;
    QByteArray text;
    // Run passes a null pointer for such a value, which the server reads as SQL NULL.
    bool null = false;
};

namespace {

// Every value goes over as text; the kind decides the declared type and the text's form.
PgParam toParam(const QVariant& value)
{
    PgParam p;
    switch (BoundKindOf(value)) {
    case BoundKind::Null: p.null = true; break;
    case BoundKind::YesNo:
        p.type = kInt8;
        // True is sent as -1, a whole number, not as a server boolean.
        p.text = value.toBool() ? "-1" : "0";
        break;
    case BoundKind::Whole:
        p.type = kInt8;
        p.text = QByteArray::number(value.toLongLong());
        break;
    case BoundKind::Floating:
        p.type = kFloat8;
        // Seventeen significant digits let the server rebuild exactly the same double.
        p.text = QByteArray::number(value.toDouble(), 'g', 17);
        break;
    case BoundKind::Date: p.text = value.toDate().toString(Qt::ISODate).toUtf8(); break;
    case BoundKind::Bytes:
        p.type = kBytea;
        // The server's hex input form for bytea: bytes 0x01 0xAB become "\x01ab".
        p.text = "\\x" + value.toByteArray().toHex();
        break;
    case BoundKind::Text: p.text = value.toString().toUtf8(); break;
    }
    return p;
}

} // namespace

// ---- PgResult --------------------------------------------------------------

PgResult::~PgResult() { PQclear(m_result); }

// The result already held is freed before the other's is taken. The self-check keeps a self-move
// from freeing the result it would keep.
PgResult& PgResult::operator=(PgResult&& other) noexcept
{
    if (this != &other) {
        PQclear(m_result);
        m_result = other.m_result;
        other.m_result = nullptr;
    }
    return *this;
}

bool PgResult::Ok() const
{
    // A missing result counts as a fatal error, so a default PgResult is never Ok.
    const ExecStatusType s = m_result ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

int PgResult::Rows() const { return m_result ? PQntuples(m_result) : 0; }

int PgResult::Columns() const { return m_result ? PQnfields(m_result) : 0; }

// Precondition for the cell readers: row and column lie within Rows() and Columns() of a present
// result.
bool PgResult::IsNull(int row, int column) const { return PQgetisnull(m_result, row, column) != 0; }

std::string_view PgResult::Utf8(int row, int column) const
{
    return std::string_view(PQgetvalue(m_result, row, column), size_t(PQgetlength(m_result, row, column)));
}

QString PgResult::Text(int row, int column) const
{
    // Bytea cells are unescaped to bytes and then read as UTF-8; boolean cells become "1" or "0".
    if (PQftype(m_result, column) == kBytea)
        return QString::fromUtf8(Value(row, column).toByteArray());
    if (PQftype(m_result, column) == kBool)
        return QString::number(Int(row, column));
    const std::string_view v = Utf8(row, column);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

qint64 PgResult::Int(int row, int column) const
{
    const std::string_view v = Utf8(row, column);
    // A comparison's truth is 1 or 0, as SQLite gives it.
    if (PQftype(m_result, column) == kBool)
        return v == "t" ? 1 : 0;
    qint64 n = 0;
    // The whole text must parse: "12.5" stops at '.', falls through to Double and gives 12, and
    // "-3.7" gives -3.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec == std::errc() && end == v.data() + v.size())
        return n;
    // A fractional value read as a whole number is cut, as SQLite does.
    return qint64(Double(row, column));
}

double PgResult::Double(int row, int column) const
{
    if (PQftype(m_result, column) == kBool)
        return double(Int(row, column));
    const char* v = PQgetvalue(m_result, row, column);
    // libpq hands back an empty text for a NULL cell, which reads as 0.0 here.
    return v && *v ? std::strtod(v, nullptr) : 0.0;
}

QVariant PgResult::Value(int row, int column) const
{
    if (IsNull(row, column))
        return {};
    const Oid type = PQftype(m_result, column);
    if (isWholeType(type))
        return QVariant(Int(row, column));
    if (type == kFloat4 || type == kFloat8)
        return QVariant(Double(row, column));
    if (type == kNumeric) {
        // Sums of whole numbers stay whole, as in SQLite.
        const std::string_view v = Utf8(row, column);
        // Numeric output with no point, exponent or "NaN" is whole: a sum printed "42" gives
        // qint64 42, while "42.50" gives 42.5.
        if (v.find_first_of(".eEN") == std::string_view::npos)
            return QVariant(Int(row, column));
        return QVariant(Double(row, column));
    }
    if (type == kBool)
        return QVariant(Int(row, column));
    if (type == kBytea) {
        size_t length = 0;
        // The cell holds escaped text. PQunescapeBytea decodes it into a libpq buffer, which is
        // copied into the QByteArray and then freed with PQfreemem.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(m_result, row, column)),
                                               &length);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return out;
    }
    // Any other type, dates and text included, comes back as the cell's text.
    return Text(row, column);
}

QString PgResult::Name(int column) const { return QString::fromUtf8(PQfname(m_result, column)); }

// libpq gives 0 here, and 0 from TableColumn, for a column that is no plain table column.
unsigned PgResult::TableOid(int column) const { return PQftable(m_result, column); }

int PgResult::TableColumn(int column) const { return PQftablecol(m_result, column); }

qint64 PgResult::AffectedRows() const
{
    // Commands that report no row count give empty text, read as 0.
    const char* n = m_result ? PQcmdTuples(m_result) : "";
    return n && *n ? std::strtoll(n, nullptr, 10) : 0;
}

QString PgResult::Error() const
{
    return m_result ? QString::fromUtf8(PQresultErrorMessage(m_result)).trimmed() : QStringLiteral("no result");
}

QString PgResult::ErrorCode() const
{
    // libpq gives no code for a result without a failure, which yields empty text.
    const char* code = m_result ? PQresultErrorField(m_result, PG_DIAG_SQLSTATE) : nullptr;
    return code ? QString::fromLatin1(code) : QString();
}

// ---- PgConnection ----------------------------------------------------------

PgConnection::~PgConnection() { PQfinish(m_conn); }

std::unique_ptr<PgConnection> PgConnection::Open(const QString& address, QString* error, const QString& password)
{
    const QByteArray uri = address.toUtf8();
    const QByteArray pass = password.toUtf8();
    // Both arrays end with nullptr. An empty password is passed as nullptr so libpq looks for it
    // elsewhere.
    const char* keys[] = {"dbname", "password", "client_encoding", "application_name", nullptr};
    const char* values[] = {uri.constData(), password.isEmpty() ? nullptr : pass.constData(), "UTF8", "belvo",
                            nullptr};
    // expand_dbname: the address itself carries host, port, user and database.
    pg_conn* conn = PQconnectdbParams(keys, values, 1);
    // The reason is taken from the connection object when there is one.
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
        PQfinish(conn);
        return nullptr;
    }
    // The constructor is private, so Open is the only way to get a connection.
    std::unique_ptr<PgConnection> c(new PgConnection(conn));
    // The program's own round() and total() come before the built-in ones;
    // dates are ISO text whatever the server's defaults.
    // A save waits for another counter's save as long as SQLite would wait
    // for the file's lock, and somewhat longer.
    PgResult set = c->RunNative("SET search_path TO public, pg_catalog; SET DateStyle TO ISO, YMD; "
                                "SET extra_float_digits TO 1; SET lock_timeout TO '15s'");
    // Returning here destroys c, and its destructor closes the connection.
    if (!set.Ok()) {
        if (error)
            *error = set.Error();
        return nullptr;
    }
    return c;
}

const PgConnection::Prepared* PgConnection::prepare(const QString& sql, const std::vector<PgParam>& values,
                                                    PgResult* failure)
{
    // The key is the text, a 0x1F separator and each value's type. "id=?" with a whole number
    // ("…\x1f20,") and with a double ("…\x1f701,") are therefore prepared apart, since types are
    // bound at prepare.
    std::string key = sql.toStdString();
    key += '\x1f';
    for (const PgParam& p : values) {
        key += std::to_string(p.type);
        key += ',';
    }
    if (auto it = m_prepared.find(key); it != m_prepared.end())
        return &it->second;
    int count = 0;
    const QByteArray text = PgDialect::Statement(sql, &count).toUtf8();
    // A synthetic failed result reports the mismatch. Its reason is kept in m_countMismatch, which
    // Prepare reports when the result's own message is empty.
    if (count != int(values.size())) {
        *failure = PgResult(PQmakeEmptyPGresult(m_conn, PGRES_FATAL_ERROR));
        m_countMismatch = QStringLiteral("parameter count mismatch: %1").arg(sql);
        return nullptr;
    }
    std::vector<Oid> types;
    for (const PgParam& p : values)
        types.push_back(p.type);
    // Names s0, s1, … are unique on this connection, where the server keeps the prepared
    // statements.
    std::string name = "s" + std::to_string(m_nextName++);
    PgResult prepared(PQprepare(m_conn, name.c_str(), text.constData(), int(types.size()), types.data()));
    if (!prepared.Ok()) {
        *failure = std::move(prepared);
        return nullptr;
    }
    // Cached only after the server accepts it. References into an unordered_map survive rehashing,
    // so the returned pointer stays usable.
    return &m_prepared.emplace(std::move(key), Prepared{std::move(name)}).first->second;
}

bool PgConnection::Prepare(const QString& sql, const QVariantList& params, QString* error)
{
    std::vector<PgParam> values;
    for (const QVariant& v : params)
        values.push_back(toParam(v));
    PgResult failure;
    // Shares prepare's cache, so a later Run with the same text and value types reuses this
    // statement.
    if (prepare(sql, values, &failure))
        return true;
    if (error)
        *error = failure.Error().isEmpty() || failure.Error() == QLatin1String("no result") ? m_countMismatch
                                                                                           : failure.Error();
    return false;
}

PgResult PgConnection::Run(const QString& sql, const QVariantList& params)
{
    std::vector<PgParam> values;
    values.reserve(size_t(params.size()));
    for (const QVariant& v : params)
        values.push_back(toParam(v));
    PgResult failure;
    const Prepared* prepared = prepare(sql, values, &failure);
    if (!prepared)
        return failure;
    std::vector<const char*> texts;
    std::vector<int> lengths;
    for (const PgParam& p : values) {
        // Null formats and a zero result format mean text in both directions; the length of a null
        // value is ignored.
        texts.push_back(p.null ? nullptr : p.text.constData());
        lengths.push_back(int(p.text.size()));
    }
    return PgResult(PQexecPrepared(m_conn, prepared->name.c_str(), int(values.size()), texts.data(), lengths.data(),
                                   nullptr, 0));
}

PgResult PgConnection::RunScript(const QString& sql)
{
    // PQexec takes several ';'-separated statements when there are no parameters.
    return PgResult(PQexec(m_conn, PgDialect::Script(sql).toUtf8().constData()));
}

PgResult PgConnection::RunNative(const char* sql) { return PgResult(PQexec(m_conn, sql)); }

// After a failed statement libpq reports PQTRANS_INERROR rather than PQTRANS_INTRANS, so this
// turns false until the transaction ends.
bool PgConnection::TransactionUsable() const { return PQtransactionStatus(m_conn) == PQTRANS_INTRANS; }

QString PgConnection::ErrorMessage() const { return QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(); }

const PgConnection::TableInfo& PgConnection::tableInfo(unsigned oid)
{
    if (auto it = m_tables.find(oid); it != m_tables.end())
        return it->second;
    TableInfo info;
    // Goes through Run, so the catalog query is itself prepared once; the oid is sent as int8.
    // attnum > 0 leaves out system columns.
    const PgResult r = Run(QStringLiteral("SELECT c.relname, a.attnum, a.attname, t.typname FROM pg_class c "
                                          "JOIN pg_attribute a ON a.attrelid = c.oid JOIN pg_type t ON t.oid = a.atttypid "
                                          "WHERE c.oid = ? AND a.attnum > 0 AND NOT a.attisdropped"),
                           {qint64(oid)});
    for (int row = 0; row < r.Rows(); ++row) {
        // Every row carries the same relation name. An unknown oid gives no rows, and an empty
        // entry is still cached.
        info.name = r.Text(row, 0);
        const std::string_view type = r.Utf8(row, 3);
        QString declared;
        // Server type names map to the declared types the program's schema writes; anything not
        // listed reads as TEXT.
        if (type == "yesno")
            declared = QStringLiteral("BOOLEAN");
        else if (type == "day")
            declared = QStringLiteral("DATE");
        else if (type == "int2" || type == "int4" || type == "int8")
            declared = QStringLiteral("INTEGER");
        else if (type == "float8" || type == "numeric")
            declared = QStringLiteral("DOUBLE");
        else if (type == "float4")
            declared = QStringLiteral("FLOAT");
        else if (type == "bytea")
            declared = QStringLiteral("BLOB");
        else
            declared = QStringLiteral("TEXT");
        // Keyed by attnum, the position that TableColumn reports for a result column.
        info.columns.emplace(int(r.Int(row, 1)), PgColumnInfo{r.Text(row, 2), declared});
    }
    return m_tables.emplace(oid, std::move(info)).first->second;
}

// Oid 0, an expression's column, gives empty text without a catalog query.
QString PgConnection::TableName(unsigned oid) { return oid ? tableInfo(oid).name : QString(); }

const PgColumnInfo* PgConnection::ColumnOf(unsigned tableOid, int position)
{
    if (!tableOid)
        return nullptr;
    const TableInfo& t = tableInfo(tableOid);
    auto it = t.columns.find(position);
    return it == t.columns.end() ? nullptr : &it->second;
}

} // namespace data
