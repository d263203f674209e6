/*
 * Holds a query's whole result in memory as rows of QVariant, with a cursor, typed reads, buffered
 * writes and in-memory searches. Opening reads every row from SQLite or from the server and
 * records each column's name, source column and declared kind. It records a table and key column
 * only when all columns come from one table that includes its key. Setters put values into
 * m_pending for the current row, and reads see those first. Every move, AddNew and Update flushes
 * them through storePending, which runs INSERT or UPDATE and then reloads the row.
 */
#include "data/RecordSet.h"

#include "data/PgConnection.h"
#include "data/PgDialect.h"

#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace data {

namespace {

// Embedded double quotes are doubled, so a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Follows the storage class of each cell, not the declared type. NULL and any other class give an
// invalid QVariant; text and blobs are read by byte count.
QVariant readColumn(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}

bool isNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Int;
}

// Currency counts as floating, and Bool counts as numeric because it is stored as an integer (-1
// or 0).
bool isFloating(ColumnKind k) { return k == ColumnKind::Double || k == ColumnKind::Single || k == ColumnKind::Currency; }
bool isNumeric(ColumnKind k) { return k == ColumnKind::Integer || isFloating(k) || k == ColumnKind::Bool; }

// Only the first ten characters are parsed, so a trailing time is ignored. The fallback format
// accepts single-digit months and days.
QDate parseDate(const QVariant& v)
{
    const QString s = v.toString().left(10);
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("yyyy-M-d"));
    return d;
}

} // namespace

// Order matters: BOOL and DATE are tested before INT, so DATETIME gives Date, and any type
// containing INT (BIGINT, SMALLINT) gives Integer. An empty declaration gives Unknown; anything
// unmatched falls through to Double.
ColumnKind KindFromDeclaredType(const QString& declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.isEmpty())
        return ColumnKind::Unknown;
    if (t.startsWith(QLatin1String("BOOL")) || t == QLatin1String("YESNO") || t == QLatin1String("BIT"))
        return ColumnKind::Bool;
    if (t.startsWith(QLatin1String("DATE")))
        return ColumnKind::Date;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("SHORT") || t == QLatin1String("LONG") ||
        t == QLatin1String("BYTE"))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return ColumnKind::Text;
    if (t == QLatin1String("FLOAT") || t == QLatin1String("SINGLE"))
        return ColumnKind::Single;
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY"))
        return ColumnKind::Currency;
    if (t.contains(QLatin1String("BLOB")))
        return ColumnKind::Blob;
    return ColumnKind::Double; // DOUBLE, REAL, NUMERIC, DECIMAL
}

RecordSet::RecordSet(Database& db) : m_db(db) {}

bool RecordSet::OpenRecordSet(const QString& source, int kind, const QVariantList& params)
{
    CloseRecordSet();
    // For the Table kind, `source` is placed after "select * from" as given, without quoting.
    const QString sql = kind == Table ? QStringLiteral("select * from ") + source : source;
    if (m_db.IsServer())
        return openOnServer(sql, params);
    sqlite3_stmt* stmt = m_db.Prepare(sql, params);
    if (!stmt)
        return false;

    // A statement with no result columns cannot be opened. It is released before returning so it
    // is not kept.
    const int n = sqlite3_column_count(stmt);
    if (n == 0) {
        m_db.Release(stmt);
        return false;
    }
    QString table;
    bool oneTable = true;
    // oneTable survives only if every column reports a table and all of those names match
    // case-insensitively. One expression column ends it.
    for (int i = 0; i < n; ++i) {
        m_names.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        const char* origin = sqlite3_column_origin_name(stmt, i);
        m_originNames.push_back(origin ? QString::fromUtf8(origin) : QString());
        m_kinds.push_back(KindFromDeclaredType(QString::fromUtf8(sqlite3_column_decltype(stmt, i))));
        const char* t = sqlite3_column_table_name(stmt, i);
        if (!t) {
            oneTable = false;
        } else if (table.isEmpty()) {
            table = QString::fromUtf8(t);
        } else if (table.compare(QString::fromUtf8(t), Qt::CaseInsensitive) != 0) {
            oneTable = false;
        }
    }

    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.push_back(readColumn(stmt, i));
        m_rows.push_back(std::move(row));
    }
    m_db.Release(stmt);
    // A step error discards everything, including names and kinds already gathered, so a half-read
    // set never looks open.
    if (rc != SQLITE_DONE) {
        CloseRecordSet();
        return false;
    }

    if (oneTable && !table.isEmpty())
        markUpdatable(table);
    m_open = true;
    m_pos = 0;
    return true;
}

void RecordSet::markUpdatable(const QString& table)
{
    // Writable when the table's own key is among the columns.
    const QString key = m_db.KeyColumnOf(table);
    // Matches origin names rather than result names, so a renamed key column still enables writes.
    // If no key is known, the loop never runs and the set stays read-only.
    for (int i = 0; i < int(m_originNames.size()) && !key.isEmpty(); ++i) {
        if (m_originNames[i].compare(key, Qt::CaseInsensitive) == 0) {
            m_keyColumn = i;
            m_keyName = key;
            m_table = table;
            break;
        }
    }
}

// The same on a server: the catalog names each column's table and declared
// type (the rows arrive whole).
bool RecordSet::openOnServer(const QString& sql, const QVariantList& params)
{
    const PgResult r = m_db.ServerQuery(sql, params);
    const int n = r.Columns();
    if (!r.Ok() || n == 0)
        return false;
    PgConnection& server = *m_db.Server();
    unsigned table = 0;
    bool oneTable = true;
    for (int i = 0; i < n; ++i) {
        // Result names come back folded by the server, so each is given the program's spelling
        // from the query text.
        m_names.push_back(PgDialect::ProgramSpelling(r.Name(i), sql));
        const unsigned oid = r.TableOid(i);
        // A computed column has no catalog entry, so it gets no origin, Unknown kind, and makes
        // the set read-only.
        const PgColumnInfo* origin = server.ColumnOf(oid, r.TableColumn(i));
        m_originNames.push_back(origin ? origin->name : QString());
        m_kinds.push_back(origin ? KindFromDeclaredType(origin->declared) : ColumnKind::Unknown);
        if (!origin)
            oneTable = false;
        else if (!table)
            table = oid;
        else if (table != oid)
            oneTable = false;
    }
    m_rows.reserve(size_t(r.Rows()));
    for (int row = 0; row < r.Rows(); ++row) {
        std::vector<QVariant> values;
        values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            values.push_back(r.Value(row, i));
        m_rows.push_back(std::move(values));
    }
    if (oneTable && table)
        markUpdatable(server.TableName(table));
    m_open = true;
    m_pos = 0;
    return true;
}

bool RecordSet::OpenSorted(const QString& table, const QString& orderList)
{
    // Both arguments are put into the SQL text verbatim.
    return OpenRecordSet(QStringLiteral("select * from %1 order by %2").arg(table, orderList));
}

void RecordSet::CloseRecordSet()
{
    m_open = false;
    m_table.clear();
    m_keyColumn = -1;
    m_keyName.clear();
    m_names.clear();
    m_originNames.clear();
    m_kinds.clear();
    m_rows.clear();
    m_pending.clear();
    m_isNew = false;
    // -1 places the cursor before the first row.
    m_pos = -1;
}

int RecordSet::FieldIndex(const Column& c) const
{
    if (!m_open)
        return -1;
    // Out-of-range indexes give -1. Names match case-insensitively, and with duplicate names the
    // first wins.
    if (c.IsIndex())
        return c.Index() < int(m_names.size()) ? c.Index() : -1;
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(c.Name(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString RecordSet::FieldName(int index) const
{
    return (m_open && index >= 0 && index < int(m_names.size())) ? m_names[index] : QString();
}

ColumnKind RecordSet::valueKind(int col, const QVariant& v) const
{
    // A declared kind always wins. Only Unknown columns fall back on the runtime type of the
    // value.
    const ColumnKind declared = m_kinds[col];
    if (declared != ColumnKind::Unknown)
        return declared;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return ColumnKind::Integer;
    case QMetaType::Double: return ColumnKind::Double;
    case QMetaType::QByteArray: return ColumnKind::Blob;
    case QMetaType::QString: return ColumnKind::Text;
    default: return ColumnKind::Unknown;
    }
}

ColumnKind RecordSet::KindOf(const Column& c) const
{
    const int i = FieldIndex(c);
    if (i < 0)
        return ColumnKind::Unknown;
    // On a row, the kind comes from the current value (pending edits included); off a row, from
    // the declaration.
    return onRow() ? valueKind(i, Value(c)) : m_kinds[i];
}

QVariant RecordSet::Value(const Column& c) const
{
    const int i = FieldIndex(c);
    if (i < 0 || !onRow())
        return {};
    // An unsaved edit shadows the fetched value until storePending clears it.
    if (auto it = m_pending.find(i); it != m_pending.end())
        return it->second;
    return m_rows[m_pos][i];
}

// ---- reads -----------------------------------------------------------------

bool RecordSet::GetText(const Column& c, QString& value) const
{
    const int i = FieldIndex(c);
    if (i < 0 || !onRow()) {
        value.clear();
        return false;
    }
    // NULL succeeds with an empty string.
    const QVariant v = Value(i);
    if (v.isNull()) {
        value.clear();
        return true;
    }
    switch (valueKind(i, v)) {
    case ColumnKind::Integer: value = QString::number(v.toLongLong()); break;
    // Single values are narrowed to float before printing four decimals, so 0.1 prints as 0.1000.
    // Double prints eight decimals, and a date adds " 00:00:00".
    case ColumnKind::Single: value = QString::asprintf("%.4f", double(float(v.toDouble()))); break;
    case ColumnKind::Double: value = QString::asprintf("%.8f", v.toDouble()); break;
    case ColumnKind::Currency: value = QLocale().toCurrencyString(v.toDouble()); break;
    case ColumnKind::Bool: value = v.toLongLong() != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
    case ColumnKind::Date: {
        const QDate d = parseDate(v);
        // Date text that cannot be parsed is returned as stored.
        value = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : v.toString();
        break;
    }
    case ColumnKind::Blob: value = QStringLiteral("[BLOB]"); break;
    default:
        value = isNumber(v) && v.typeId() == QMetaType::Double ? QString::asprintf("%.8f", v.toDouble())
                                                               : v.toString();
    }
    return true;
}

template <class T>
std::optional<QVariant> RecordSet::cellFor(const Column& c, T& value, const T& empty, int& index) const
{
    // Three outcomes: an unknown column returns nullopt with `value` untouched, no current row
    // returns nullopt with `value` set to `empty`, otherwise the cell.
    index = FieldIndex(c);
    if (index < 0)
        return std::nullopt;
    if (!onRow()) {
        value = empty;
        return std::nullopt;
    }
    return Value(index);
}

bool RecordSet::GetInt64(const Column& c, qint64& value) const
{
    int i;
    const auto v = cellFor(c, value, qint64(0), i);
    if (!v)
        return false;
    const ColumnKind k = valueKind(i, *v);
    // Accepts Integer columns, or NULL in an Unknown column. A double in an Integer column is
    // rounded half away from zero, so 2.5 reads as 3.
    if (k != ColumnKind::Integer && !(k == ColumnKind::Unknown && v->isNull()))
        return false;
    value = v->isNull() ? 0
                        : (v->typeId() == QMetaType::Double ? qint64(std::llround(v->toDouble())) : v->toLongLong());
    return true;
}

bool RecordSet::GetInt(const Column& c, int& value) const
{
    // Starting from the caller's value means a failed read on a row leaves it as it was. Off a
    // row, cellFor's zero is copied out.
    qint64 v = value;
    const bool ok = GetInt64(c, v);
    if (ok || !onRow())
        value = int(v);
    return ok;
}

bool RecordSet::GetDouble(const Column& c, double& value) const
{
    int i;
    const auto v = cellFor(c, value, 0.0, i);
    if (!v)
        return false;
    const ColumnKind k = valueKind(i, *v);
    if (!isFloating(k) && !(k == ColumnKind::Unknown && v->isNull()))
        return false;
    value = v->isNull() ? 0.0 : v->toDouble();
    // Single columns are rounded to float precision, so a stored 0.1 reads back as
    // 0.100000001490116.
    if (k == ColumnKind::Single)
        value = double(float(value));
    return true;
}

bool RecordSet::GetFloat(const Column& c, float& value) const
{
    int i;
    const auto v = cellFor(c, value, 0.0f, i);
    if (!v)
        return false;
    if (v->isNull()) {
        value = 0;
        return true;
    }
    // Any numeric kind is accepted, Integer and Bool included, but the value itself must be a
    // number, so text in an Unknown column fails.
    if (!isNumeric(valueKind(i, *v)) || !isNumber(*v))
        return false;
    value = float(v->toDouble());
    return true;
}

bool RecordSet::GetBool(const Column& c, bool& value) const
{
    int i;
    const auto v = cellFor(c, value, false, i);
    if (!v) {
        value = false;
        return false;
    }
    // Only a nonzero number is true; text such as "TRUE" reads as false while still succeeding.
    value = isNumber(*v) && v->toDouble() != 0.0;
    return true;
}

bool RecordSet::GetDate(const Column& c, QDate& value) const
{
    int i;
    const auto v = cellFor(c, value, DayZero(), i);
    if (!v)
        return false;
    // NULL reads as DayZero and succeeds.
    if (v->isNull()) {
        value = DayZero();
        return true;
    }
    const QDate d = parseDate(*v);
    if (!d.isValid())
        return false;
    value = d;
    return true;
}

QString RecordSet::GetText(const Column& c) const
{
    QString v;
    GetText(c, v);
    return v;
}

int RecordSet::GetInt(const Column& c) const
{
    int v = 0;
    return GetInt(c, v) ? v : 0;
}

double RecordSet::GetDouble(const Column& c) const
{
    double v = 0;
    return GetDouble(c, v) ? v : 0.0;
}

bool RecordSet::GetBool(const Column& c) const
{
    bool v = false;
    GetBool(c, v);
    return v;
}

QDate RecordSet::GetDate(const Column& c) const
{
    QDate v = DayZero();
    return GetDate(c, v) ? v : DayZero();
}

// ---- writes ----------------------------------------------------------------

bool RecordSet::setValue(const Column& c, const QVariant& value, bool (*accepts)(ColumnKind))
{
    const int i = FieldIndex(c);
    // The check is against the declared kind, so Unknown columns reject every setter that goes
    // through here.
    if (i < 0 || !onRow() || !accepts(m_kinds[i]))
        return false;
    m_pending[i] = value;
    return true;
}

bool RecordSet::SetText(const Column& c, const QString& value)
{
    const int i = FieldIndex(c);
    if (i < 0 || !onRow())
        return false;
    const ColumnKind k = m_kinds[i];
    // Text, Unknown and Blob columns take the string as is.
    if (k == ColumnKind::Text || k == ColumnKind::Unknown || k == ColumnKind::Blob) {
        m_pending[i] = value;
        return true;
    }
    if (k == ColumnKind::Date) {
        const QDate d = parseDate(value);
        if (!d.isValid())
            return false;
        // Dates are normalised to ISO form, the same form SetDate writes.
        m_pending[i] = d.toString(Qt::ISODate);
        return true;
    }
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    // Integer and Bool columns are rounded, so "2.5" stores 3; Double, Single and Currency columns
    // keep the double.
    if (k == ColumnKind::Integer || k == ColumnKind::Bool)
        m_pending[i] = qint64(std::llround(number));
    else
        m_pending[i] = number;
    return true;
}

bool RecordSet::SetInt(const Column& c, qint64 value)
{
    return setValue(c, QVariant(value), [](ColumnKind k) { return k == ColumnKind::Integer; });
}

bool RecordSet::SetDouble(const Column& c, double value)
{
    if (!std::isfinite(value))
        return false;
    return setValue(c, QVariant(value), isFloating);
}

bool RecordSet::SetFloat(const Column& c, float value)
{
    if (!std::isfinite(value))
        return false;
    const int i = FieldIndex(c);
    // An Integer column takes the rounded value (2.6f stores 3). The always-true test skips the
    // floating-kind check.
    if (i >= 0 && m_kinds[i] == ColumnKind::Integer)
        return setValue(c, QVariant(qint64(std::llround(value))), [](ColumnKind) { return true; });
    return setValue(c, QVariant(double(value)), isFloating);
}

bool RecordSet::SetBool(const Column& c, bool value)
{
    // True is stored as -1, matching the yesno integer domain and the -1 that compareValues uses
    // for a Bool criterion.
    return setValue(c, QVariant(qint64(value ? -1 : 0)),
                    [](ColumnKind k) { return k == ColumnKind::Bool || k == ColumnKind::Integer; });
}

bool RecordSet::SetDate(const Column& c, const QDate& value, int option)
{
    // Every stored date is a whole day; option 2 (time only) keeps day zero.
    const QDate d = option == 2 ? DayZero() : value;
    if (!d.isValid())
        return false;
    return setValue(c, QVariant(d.toString(Qt::ISODate)), [](ColumnKind k) { return k == ColumnKind::Date; });
}

bool RecordSet::reloadRow(qint64 key, std::vector<QVariant>& row)
{
    // Every column is re-read from its source column by key, and the result replaces the cached
    // row only when exactly one row comes back.
    QStringList cols;
    for (const QString& o : m_originNames)
        cols << quoted(o);
    if (m_db.IsServer()) {
        const PgResult r = m_db.ServerQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                                .arg(cols.join(QLatin1Char(',')), quoted(m_table), quoted(m_keyName)),
                                            {key});
        if (!r.Ok() || r.Rows() != 1)
            return false;
        row.clear();
        for (int i = 0; i < int(m_originNames.size()); ++i)
            row.push_back(r.Value(0, i));
        return true;
    }
    sqlite3_stmt* stmt = m_db.Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                          .arg(cols.join(QLatin1Char(',')), quoted(m_table), quoted(m_keyName)),
                                      {key});
    if (!stmt)
        return false;
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    if (found) {
        row.clear();
        for (int i = 0; i < int(m_originNames.size()); ++i)
            row.push_back(readColumn(stmt, i));
    }
    m_db.Release(stmt);
    return found;
}

bool RecordSet::storePending()
{
    if (!HasPendingChanges())
        return true;
    // Edits on a read-only set or off a row are dropped, and an unsaved new row is removed. The
    // call reports failure.
    if (!onRow() || !IsUpdatable()) {
        if (m_isNew && onRow())
            m_rows.erase(m_rows.begin() + m_pos);
        m_pending.clear();
        m_isNew = false;
        return false;
    }
    QStringList cols;
    QVariantList values;
    for (const auto& [i, v] : m_pending) {
        if (i == m_keyColumn)
            continue; // the database owns the key
        cols << quoted(m_originNames[i]);
        values << v;
    }
    bool ok;
    qint64 key;
    if (m_isNew) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        // With nothing but the key pending, a new row is inserted with DEFAULT VALUES.
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        ok = m_db.ExecuteSql(sql, values);
        key = m_db.LastInsertId();
    } else {
        // The key comes from the cached row, not from m_pending, since pending key edits were
        // skipped above.
        key = m_rows[m_pos][m_keyColumn].toLongLong();
        ok = true;
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& col : cols)
                sets << col + QStringLiteral("=?");
            values << key;
            ok = m_db.ExecuteChanging(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                          .arg(quoted(m_table), sets.join(QLatin1Char(',')), quoted(m_keyName)),
                                      values);
        }
    }
    // Pending edits are cleared whether or not the write worked.
    m_pending.clear();
    if (ok)
        reloadRow(key, m_rows[m_pos]);
    else if (m_isNew) {
        // A failed insert removes its placeholder row and leaves the cursor past the end.
        m_rows.erase(m_rows.begin() + m_pos);
        m_pos = int(m_rows.size());
    }
    m_isNew = false;
    return ok;
}

bool RecordSet::AddNew()
{
    if (!m_open)
        return false;
    // Earlier edits are flushed first; a failed flush still lets the blank row be added.
    storePending();
    // The new row holds one invalid QVariant per column, and the cursor moves onto it.
    m_rows.emplace_back(m_names.size());
    m_pos = int(m_rows.size()) - 1;
    m_isNew = true;
    return true;
}

bool RecordSet::Update()
{
    if (!m_open)
        return false;
    // With nothing pending, success means only that the cursor is on a row.
    if (!HasPendingChanges())
        return onRow();
    return storePending();
}

bool RecordSet::DeleteRecords(int)
{
    if (!onRow() || !IsUpdatable())
        return false;
    // A row never stored is simply dropped, without touching the database.
    if (m_isNew) {
        m_rows.erase(m_rows.begin() + m_pos);
        m_pending.clear();
        m_isNew = false;
        --m_pos;
        return true;
    }
    m_pending.clear();
    const qint64 key = m_rows[m_pos][m_keyColumn].toLongLong();
    if (!m_db.ExecuteChanging(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoted(m_table), quoted(m_keyName)),
                              {key}))
        return false;
    m_rows.erase(m_rows.begin() + m_pos);
    // The next MoveNext lands on the row that followed the deleted one.
    --m_pos;
    return true;
}

// ---- moves -----------------------------------------------------------------

bool RecordSet::MoveFirst()
{
    if (!m_open)
        return false;
    storePending();
    if (m_rows.empty())
        return false;
    m_pos = 0;
    return true;
}

bool RecordSet::MoveLast()
{
    if (!m_open)
        return false;
    storePending();
    if (m_rows.empty())
        return false;
    m_pos = int(m_rows.size()) - 1;
    return true;
}

bool RecordSet::MoveNext()
{
    if (!m_open)
        return false;
    storePending();
    if (IsEOF())
        return false;
    ++m_pos;
    return true;
}

bool RecordSet::MovePrevious()
{
    if (!m_open)
        return false;
    storePending();
    // From the first row this steps to -1, before the first row.
    if (m_rows.empty() || m_pos < 0)
        return false;
    --m_pos;
    return true;
}

bool RecordSet::MoveTo(int position)
{
    if (!m_open)
        return false;
    storePending();
    // Out-of-range positions are clamped to -1 or to the row count; the result says whether the
    // cursor landed on a row.
    if (position < 0)
        m_pos = -1;
    else
        m_pos = std::min(position, int(m_rows.size()));
    return onRow();
}

namespace {

// Compares a stored value with a criterion value: <0, 0, >0; 2 when they
// cannot be compared.
int compareValues(const QVariant& stored, const QVariant& wanted, ColumnKind kind)
{
    // 2 makes the row match no operator, <> included, so NULL cells are never found.
    if (stored.isNull() || !wanted.isValid())
        return 2;
    if (wanted.typeId() == QMetaType::QDate || kind == ColumnKind::Date) {
        const QDate a = parseDate(stored);
        const QDate b = wanted.typeId() == QMetaType::QDate ? wanted.toDate() : parseDate(wanted);
        if (!a.isValid() || !b.isValid())
            return 2;
        return a < b ? -1 : (a == b ? 0 : 1);
    }
    if (isNumber(wanted) || wanted.typeId() == QMetaType::Bool) {
        if (!isNumber(stored))
            return 2;
        const double a = stored.toDouble();
        // A Bool criterion is compared as -1 or 0, matching how SetBool stores true and false.
        const double b = wanted.typeId() == QMetaType::Bool ? (wanted.toBool() ? -1.0 : 0.0) : wanted.toDouble();
        return a < b ? -1 : (a == b ? 0 : 1);
    }
    // Text comparison is case-sensitive, by UTF-16 code unit.
    const int r = QString::compare(stored.toString(), wanted.toString());
    return r < 0 ? -1 : (r == 0 ? 0 : 1);
}

} // namespace

bool RecordSet::findWhere(const Column& c, const QVariant& value, const QString& op, int direction)
{
    if (!m_open)
        return false;
    storePending();
    const int col = FieldIndex(c);
    const int n = int(m_rows.size());
    const int step = direction >= 0 ? 1 : -1;
    // The search includes the current row, so a repeated call without moving finds the same row
    // again.
    int start = m_pos;
    if (step > 0 && start < 0)
        start = 0;
    if (step < 0 && start >= n)
        start = n - 1;
    // An unknown column runs no iterations and falls through to the not-found position.
    for (int i = start; col >= 0 && i >= 0 && i < n; i += step) {
        const int r = compareValues(m_rows[i][col], value, m_kinds[col]);
        if (r == 2)
            continue;
        const bool hit = (op == QLatin1String("=") && r == 0) || (op == QLatin1String("<>") && r != 0) ||
                         (op == QLatin1String("<") && r < 0) || (op == QLatin1String(">") && r > 0) ||
                         (op == QLatin1String("<=") && r <= 0) || (op == QLatin1String(">=") && r >= 0);
        if (hit) {
            m_pos = i;
            return true;
        }
    }
    // With no match, the cursor ends past the last row (forward) or before the first (backward).
    m_pos = step > 0 ? n : -1;
    return false;
}

bool RecordSet::FindValue(const Column& c, const QVariant& value, int direction)
{
    return findWhere(c, value, QStringLiteral("="), direction);
}

bool RecordSet::Find(const QString& criterion, int direction)
{
    // Reads "[name] op value". Two-character operators come first in the alternation so "<=" is
    // not taken as "<". For example, "Qty >= 5" gives column Qty, operator >=, value 5.0.
    static const QRegularExpression re(QStringLiteral(R"(^\s*\[?([^\s=<>\]]+)\]?\s*(<>|<=|>=|=|<|>)\s*(.*?)\s*$)"));
    const auto m = re.match(criterion);
    if (!m_open || !m.hasMatch())
        return false;
    const QString raw = m.captured(3);
    QVariant value;
    // '...' is text with '' unescaped, #...# is a date, and anything else must parse as a number
    // or the search fails.
    if (raw.size() >= 2 && raw.startsWith(QLatin1Char('\'')) && raw.endsWith(QLatin1Char('\''))) {
        value = raw.mid(1, raw.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    } else if (raw.size() >= 2 && raw.startsWith(QLatin1Char('#')) && raw.endsWith(QLatin1Char('#'))) {
        value = parseDate(raw.mid(1, raw.size() - 2));
    } else {
        bool ok = false;
        const double d = raw.toDouble(&ok);
        if (!ok)
            return false;
        value = d;
    }
    return findWhere(m.captured(1), value, m.captured(2), direction);
}

} // namespace data
