/*
 * Runs SQL on either a SQLite file or a PostgreSQL connection behind one set of calls. Each method
 * checks m_pg and either goes to the server through ServerQuery or uses prepared statements cached
 * by their SQL text. Saves go through BeginTransaction, CommitTransaction and RollbackTransaction,
 * or the Transaction guard; these take the books' write lock and decide when the write gate is
 * asked. Storage failures are reduced to disk full, read-only or input/output error and reported
 * to a callback, at most once per action or save. Watch lets long SQLite work be stopped.
 */
#include "data/Database.h"

#include "data/BoundValue.h"
#include "data/PgConnection.h"
#include "data/PgDialect.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace data {

namespace {

// The key of the books' write lock on a server ("belvo" in ASCII).
constexpr qint64 kBooksWriteLock = 0x62656c766f;

} // namespace

Database::Database() = default;

Database::~Database() { CloseDatabase(); }

bool Database::openFile(const QString& path, bool create)
{
    // Any open books, file or server, are closed first, so one object holds at most one
    // connection.
    CloseDatabase();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    // SQLite may hand back a connection even when opening fails; its message is read before it is
    // closed. Without SQLITE_OPEN_CREATE, a missing file fails here.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        m_lastError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("open failed");
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_path = path;
    // A statement that meets another program's lock waits up to 5000 ms before it fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // Extended codes let setError keep the precise code, which noteStorageFailure then reduces to
    // its primary part.
    sqlite3_extended_result_codes(m_db, 1);
    // A rollback journal with full syncs, and the folder synced once the
    // journal is removed (EXTRA): a save reported as done survives a crash or
    // a power loss, and the books stay one self-contained file. With FULL
    // alone the removal of the journal may not reach the disk, and the save
    // would be rolled back when the books are next opened.
    if (!ExecuteSql(QStringLiteral("PRAGMA journal_mode=DELETE")) ||
        !ExecuteSql(QStringLiteral("PRAGMA synchronous=EXTRA")) ||
        !ExecuteSql(QStringLiteral("PRAGMA foreign_keys=OFF"))) {
        CloseDatabase();
        return false;
    }
    return true;
}

bool IsServerAddress(const QString& path)
{
    return path.startsWith(QLatin1String("postgresql://")) || path.startsWith(QLatin1String("postgres://"));
}

bool Database::openServer(const QString& address, const QString& password)
{
    CloseDatabase();
    QString error;
    m_pg = PgConnection::Open(address, &error, password);
    if (!m_pg) {
        m_lastError = error;
        // SQLSTATE 08001 marks a connection that could not be made, so the server code does not
        // keep the code of an earlier statement.
        m_lastServerCode = QStringLiteral("08001");
        return false;
    }
    m_path = address;
    return true;
}

bool Database::OpenDatabase(const QString& path, const QString& password)
{
    if (IsServerAddress(path)) {
        if (!openServer(path, password))
            return false;
        // This is the same check as for a file below: a server database without the 员工类别 table is
        // closed and refused.
        if (!HasTable(QStringLiteral("员工类别"))) {
            m_lastError = QStringLiteral("not books of this program");
            CloseDatabase();
            return false;
        }
        return true;
    }
    // A missing path is refused before opening, so opening existing books never creates a file. No
    // error text is set in this case.
    if (!QFileInfo::exists(path))
        return false;
    if (!openFile(path, false))
        return false;
    // Reading the schema proves the file is a database at all; the role
    // table proves it is one of ours.
    if (!HasTable(QStringLiteral("员工类别"))) {
        CloseDatabase();
        return false;
    }
    return true;
}

bool Database::OpenOrCreate(const QString& path, const QString& password)
{
    return IsServerAddress(path) ? openServer(path, password) : openFile(path, true);
}

void Database::clearCache()
{
    // Key columns belong to one database, so they are forgotten together with the statements.
    m_keyColumns.clear();
    for (auto& [sql, stmt] : m_cache)
        sqlite3_finalize(stmt);
    m_cache.clear();
}

void Database::CloseDatabase()
{
    if (m_pg) {
        // Dropping the connection ends any open server transaction, so no ROLLBACK is sent and
        // only the flags are reset.
        m_pg.reset();
        m_keyColumns.clear();
        m_inTransaction = false;
        return;
    }
    if (!m_db)
        return;
    // The rollback runs before the cached statements are finalized, while the connection can still
    // run statements.
    if (m_inTransaction)
        RollbackTransaction();
    clearCache();
    // sqlite3_close_v2 lets the close finish later if a statement outside the cache is still
    // unfinalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_inTransaction = false;
}

void Database::setError()
{
    m_lastError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("database not open");
    m_lastErrorCode = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_MISUSE;
    noteStorageFailure(m_lastErrorCode);
}

void Database::noteStorageFailure(int code)
{
    StorageFailure kind;
    // Extended codes are cut to their primary code: SQLITE_IOERR_WRITE (778) & 0xff is 10, which
    // is SQLITE_IOERR. Other codes, such as a constraint failure, report nothing.
    switch (code & 0xff) {
    case SQLITE_FULL: kind = StorageFailure::DiskFull; break;
    case SQLITE_READONLY: kind = StorageFailure::ReadOnly; break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: kind = StorageFailure::IoError; break;
    default: return;
    }
    reportStorageFailure(kind);
}

void Database::reportStorageFailure(StorageFailure kind)
{
    // Only the first failure of an action or save reaches the callback. Prepare and ServerQuery
    // clear the flag outside a save, and BeginTransaction clears it at the start of one.
    if (!m_onStorageFailure || m_storageFailureReported)
        return;
    m_storageFailureReported = true;
    m_onStorageFailure(kind);
}

int Database::Bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    switch (BoundKindOf(value)) {
    case BoundKind::Null: return sqlite3_bind_null(stmt, index);
    // Yes is stored as -1, matching what BoundKind describes.
    case BoundKind::YesNo: return sqlite3_bind_int64(stmt, index, value.toBool() ? -1 : 0);
    case BoundKind::Whole: return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case BoundKind::Floating: return sqlite3_bind_double(stmt, index, value.toDouble());
    case BoundKind::Date:
        // SQLITE_TRANSIENT makes SQLite copy the text, because the temporary byte array is gone
        // once the call returns.
        return sqlite3_bind_text(stmt, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                 SQLITE_TRANSIENT);
    default: {
        const QByteArray text = value.toString().toUtf8();
        // The byte length is passed explicitly, so text with embedded zero bytes is bound whole.
        return sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
    }
}

sqlite3_stmt* Database::Prepare(const QString& sql, const QVariantList& params)
{
    if (!m_db) {
        m_lastError = QStringLiteral("database not open");
        return nullptr;
    }
    // Outside a save every statement is an action of its own.
    if (!m_inTransaction && !m_endingTransaction)
        m_storageFailureReported = false;
    const std::string key = sql.toStdString();
    sqlite3_stmt* stmt = nullptr;
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        stmt = it->second;
        // The statement leaves the cache while it is in use. A nested call with the same SQL, such
        // as one inside a ForEachRow callback, therefore prepares a fresh statement instead of
        // resetting the running one.
        m_cache.erase(it); // in use until released
    } else if (sqlite3_prepare_v2(m_db, key.c_str(), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        setError();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // A mismatch between placeholders and values is refused before binding. The statement is
    // finalized, not returned to the cache.
    if (sqlite3_bind_parameter_count(stmt) != params.size()) {
        m_lastError = QStringLiteral("parameter count mismatch: %1").arg(sql);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (Bind(stmt, i + 1, params[i]) != SQLITE_OK) {
            setError();
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

void Database::Release(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const std::string key = sqlite3_sql(stmt);
    // Past about 200 cached statements, or when one with the same text is already cached (the
    // nested case above), the returned statement is finalized.
    if (m_cache.size() > 200 || m_cache.count(key)) {
        sqlite3_finalize(stmt);
        return;
    }
    m_cache.emplace(key, stmt);
}

void Database::serverFailed(const PgResult& result)
{
    m_lastError = result.Error();
    m_lastServerCode = result.ErrorCode();
    // Every server failure carries SQLITE_ERROR as its numeric code; the SQLSTATE in
    // m_lastServerCode tells the failures apart.
    m_lastErrorCode = SQLITE_ERROR;
    // Classes 53 (insufficient resources) and 58 (system error) are the
    // server's disk; 25006 a read-only server.
    if (m_lastServerCode.startsWith(QLatin1String("53")))
        reportStorageFailure(StorageFailure::DiskFull);
    else if (m_lastServerCode == QLatin1String("25006"))
        reportStorageFailure(StorageFailure::ReadOnly);
    else if (m_lastServerCode.startsWith(QLatin1String("58")))
        reportStorageFailure(StorageFailure::IoError);
}

PgResult Database::ServerQuery(const QString& sql, const QVariantList& params)
{
    if (!m_pg) {
        m_lastError = QStringLiteral("database not open");
        return PgResult();
    }
    if (!m_inTransaction && !m_endingTransaction)
        m_storageFailureReported = false;
    PgResult r = m_pg->Run(sql, params);
    // A statement of its own that lost a deadlock or a serialization
    // conflict to another counter is run again a few times; inside a save
    // the save fails whole and says so (its transaction is gone).
    for (int retry = 0; retry < 3 && !m_inTransaction && !r.Ok() &&
                        (r.ErrorCode() == QLatin1String("40P01") || r.ErrorCode() == QLatin1String("40001"));
         ++retry)
        r = m_pg->Run(sql, params);
    // Only the last run counts. Outside a save there are up to three reruns, each only while the
    // previous run failed with one of those two codes.
    if (r.Ok()) {
        // Changes() reports this count; a failure sets it to 0.
        m_serverChanges = r.AffectedRows();
    } else {
        serverFailed(r);
        m_serverChanges = 0;
    }
    return r;
}

bool Database::runOnServer(const QString& sql, const QVariantList& params)
{
    return ServerQuery(sql, params).Ok();
}

bool Database::ExecuteSql(const QString& sql, const QVariantList& params)
{
    if (m_pg)
        return runOnServer(sql, params);
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (!stmt)
        return false;
    // Outside a save, each writing statement asks the write gate; inside one, the gate was asked
    // at BEGIN. Read-only statements on a file do not ask.
    if (!m_inTransaction && !sqlite3_stmt_readonly(stmt) && !writeAllowed()) {
        Release(stmt);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        setError();
    Release(stmt);
    return ok;
}

bool Database::ExecuteChanging(const QString& sql, const QVariantList& params)
{
    if (!ExecuteSql(sql, params))
        return false;
    // Zero changed rows counts as a failure, for example an update whose key matched no row.
    if (Changes() == 0) {
        m_lastError = QStringLiteral("no row changed");
        return false;
    }
    return true;
}

bool Database::ExecuteScript(const QString& sql)
{
    if (!m_inTransaction && !writeAllowed())
        return false;
    if (m_pg) {
        // What the program's SQL needs on the server, made with the first
        // schema text (never again: redefining functions while other
        // counters use them would fail their statements); rows written with
        // their keys move the identity keys past them.
        if (ScalarInt(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'belvo_concat'")) == 0) {
            // The function-name check above makes this support script run once per server
            // database.
            const PgResult support = m_pg->RunNative(PgDialect::SupportSql);
            if (!support.Ok()) {
                serverFailed(support);
                return false;
            }
        }
        const PgResult r = m_pg->RunScript(sql);
        if (!r.Ok()) {
            serverFailed(r);
            return false;
        }
        // Any script text containing INSERT is followed by SyncKeys, since its rows may carry
        // their own keys.
        return !sql.contains(QLatin1String("INSERT"), Qt::CaseInsensitive) || SyncKeys();
    }
    if (!m_db)
        return false;
    char* err = nullptr;
    // sqlite3_exec runs each statement of the script in turn, bypassing the statement cache. The
    // error text it allocates is copied and then freed.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(err ? err : "script failed");
        m_lastErrorCode = sqlite3_extended_errcode(m_db);
        sqlite3_free(err);
        noteStorageFailure(m_lastErrorCode);
        return false;
    }
    return true;
}

int Database::Changes() const
{
    if (m_pg)
        return int(m_serverChanges);
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 Database::LastInsertId() const
{
    if (m_pg) {
        // lastval() gives the last sequence value taken in this session; if none was taken, the
        // query fails and 0 is returned. It runs outside ServerQuery, so m_lastError is untouched.
        const PgResult r = m_pg->RunNative("SELECT lastval()");
        return r.Ok() && r.Rows() == 1 ? r.Int(0, 0) : 0;
    }
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

QVariant Database::Scalar(const QString& sql, const QVariantList& params)
{
    if (m_pg) {
        const PgResult r = ServerQuery(sql, params);
        if (!r.Ok())
            return {};
        if (r.Rows() == 0 || r.Columns() == 0)
            return {};
        // SQL NULL becomes a null QString value, while no row or a failure gives an invalid
        // QVariant. StoredCostMethod tells the two apart with isValid; ScalarInt and its siblings
        // read both as 0 or empty.
        return r.IsNull(0, 0) ? QVariant(QMetaType(QMetaType::QString)) : r.Value(0, 0);
    }
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (!stmt)
        return {};
    QVariant result;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        // SQLite's storage class picks the type: integers become qint64, reals become double, and
        // text and blobs are read as text.
        case SQLITE_INTEGER: result = QVariant(qint64(sqlite3_column_int64(stmt, 0))); break;
        case SQLITE_FLOAT: result = QVariant(sqlite3_column_double(stmt, 0)); break;
        case SQLITE_NULL: result = QVariant(QMetaType(QMetaType::QString)); break;
        default:
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                       sqlite3_column_bytes(stmt, 0));
        }
    }
    Release(stmt);
    return result;
}

double Database::ScalarDouble(const QString& sql, const QVariantList& params)
{
    const QVariant v = Scalar(sql, params);
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Database::ScalarInt(const QString& sql, const QVariantList& params)
{
    const QVariant v = Scalar(sql, params);
    return v.isNull() ? 0 : v.toLongLong();
}

QString Database::ScalarText(const QString& sql, const QVariantList& params)
{
    const QVariant v = Scalar(sql, params);
    return v.isNull() ? QString() : v.toString();
}

QString StatementRow::Text(int column) const
{
    if (m_rows)
        return m_rows->Text(m_row, column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 StatementRow::Int(int column) const
{
    // Server NULLs read as 0, just as sqlite3_column_int64 gives 0 for NULL on a file.
    if (m_rows)
        return m_rows->IsNull(m_row, column) ? 0 : m_rows->Int(m_row, column);
    return sqlite3_column_int64(m_stmt, column);
}

double StatementRow::Double(int column) const
{
    if (m_rows)
        return m_rows->IsNull(m_row, column) ? 0.0 : m_rows->Double(m_row, column);
    return sqlite3_column_double(m_stmt, column);
}

int StatementRow::ColumnCount() const { return m_rows ? m_rows->Columns() : sqlite3_column_count(m_stmt); }

bool Database::ForEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const StatementRow&)>& row)
{
    if (m_pg) {
        const PgResult r = ServerQuery(sql, params);
        if (!r.Ok())
            return false;
        // Server results arrive whole, so rows are handed over after the query has ended. On a
        // file, rows are handed over while the statement steps.
        for (int i = 0; i < r.Rows(); ++i)
            row(StatementRow(&r, i));
        return true;
    }
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (!stmt)
        return false;
    // One StatementRow is reused for every step, so it is valid only inside the callback.
    const StatementRow current(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(current);
    if (rc != SQLITE_DONE)
        setError();
    Release(stmt);
    return rc == SQLITE_DONE;
}

bool Database::SyncKeys()
{
    if (!m_pg)
        return true;
    const PgResult keys = m_pg->RunNative(PgDialect::SyncKeysSql);
    if (!keys.Ok())
        serverFailed(keys);
    return keys.Ok();
}

bool Database::HasTable(const QString& table)
{
    // Server tables are looked up in the current schema only. A count of exactly 1 means the table
    // exists.
    return ScalarInt(m_pg ? QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() "
                                           "AND tablename = ?")
                          : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
                     {table}) == 1;
}

QString Database::KeyColumnOf(const QString& table)
{
    // The cache key is lowercased, so names that differ only in case share one entry. An empty
    // answer, meaning no primary key, is cached too.
    const std::string name = table.toLower().toStdString();
    if (auto it = m_keyColumns.find(name); it != m_keyColumns.end())
        return it->second;
    // On a file, only the column with pk=1, the first of the key, is read. On a server, the first
    // row the query returns is taken.
    const QString key =
        m_pg ? ScalarText(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                         "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(quote_ident(?)) "
                                         "AND i.indisprimary"),
                          {table})
             : ScalarText(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk=1"), {table});
    m_keyColumns.emplace(name, key);
    return key;
}

bool Database::writeAllowed()
{
    // While BEGIN or ROLLBACK runs, the gate is not asked, so ending a save is not held back by
    // it.
    if (!m_writeGate || m_endingTransaction)
        return true;
    if (m_writeGate())
        return true;
    m_lastError = QStringLiteral("the books are not open for writing");
    // Error code 0 keeps this refusal apart from any engine error, and noteStorageFailure is not
    // involved.
    m_lastErrorCode = 0;
    return false;
}

bool Database::BeginTransaction()
{
    if (m_inTransaction || !writeAllowed())
        return false;
    m_storageFailureReported = false;
    // With this flag set, Prepare keeps the failure flag just cleared, and ExecuteSql skips the
    // gate already asked above.
    m_endingTransaction = true; // BEGIN's own failure belongs to this save
    // A save holds the books' write lock from its start, on either engine:
    // SQLite's IMMEDIATE, on a server a lock of the books' database that
    // every counter's save takes. Numbers taken, stamps compared and stock
    // or open amounts read inside a save stay true until it commits, and
    // saves of several counters cannot deadlock; reading is never held up.
    const bool begun = m_pg ? ExecuteSql(QStringLiteral("BEGIN")) &&
                                  (ExecuteSql(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kBooksWriteLock}) ||
                                   (ExecuteSql(QStringLiteral("ROLLBACK")), false))
                            : ExecuteSql(QStringLiteral("BEGIN IMMEDIATE"));
    m_endingTransaction = false;
    // begun is false when the server lock was not taken: the ROLLBACK in the comma expression
    // closes the BEGIN before false is yielded.
    if (!begun)
        return false;
    m_inTransaction = true;
    return true;
}

bool Database::CommitTransaction()
{
    if (!m_inTransaction)
        return false;
    // A server ends a transaction whose statement failed with a rollback,
    // even when asked to commit: such a save did not happen.
    if (m_pg && !m_pg->TransactionUsable()) {
        RollbackTransaction();
        // The prefix keeps the text of the statement that failed earlier in the save.
        m_lastError = QStringLiteral("transaction failed: ") + m_lastError;
        return false;
    }
    // A failed COMMIT leaves m_inTransaction set. The save stays open until the caller, or the
    // Transaction guard, rolls it back.
    if (!ExecuteSql(QStringLiteral("COMMIT")))
        return false;
    m_inTransaction = false;
    return true;
}

bool Database::RollbackTransaction()
{
    if (!m_inTransaction)
        return false;
    // The flag is cleared first so that ROLLBACK counts as a statement of its own.
    // m_endingTransaction lets it past the gate.
    m_inTransaction = false;
    // Statements still being stepped would keep the rollback from finishing.
    for (auto& [sql, stmt] : m_cache)
        sqlite3_reset(stmt);
    m_endingTransaction = true;
    const bool ok = ExecuteSql(QStringLiteral("ROLLBACK"));
    m_endingTransaction = false;
    return ok;
}

// Long work on a server runs to its end (the keepGoing question is not asked).
Database::Watch::Watch(Database& db, std::function<bool()> keepGoing) : m_db(db), m_keepGoing(std::move(keepGoing))
{
    // While the Watch lives, SQLite calls back about every 20000 virtual-machine steps of any
    // statement on this connection. A nonzero answer interrupts the running statement.
    if (m_db.m_db)
        sqlite3_progress_handler(m_db.m_db, 20000, &Watch::callback, this);
}

Database::Watch::~Watch()
{
    if (m_db.m_db)
        sqlite3_progress_handler(m_db.m_db, 0, nullptr, nullptr);
}

int Database::Watch::callback(void* self)
{
    auto* watch = static_cast<Watch*>(self);
    // Once stopped, keepGoing is not asked again and each later callback interrupts too, so
    // Stopped() stays true for the caller.
    if (!watch->m_stopped && !watch->m_keepGoing())
        watch->m_stopped = true;
    return watch->m_stopped ? 1 : 0;
}

// The save begins at construction, and m_begun records whether it did.
Transaction::Transaction(Database& db) : m_db(db) { m_begun = m_db.BeginTransaction(); }

Transaction::~Transaction()
{
    // An uncommitted save is rolled back when the guard goes out of scope, including after a
    // failed Commit.
    if (m_begun && !m_done)
        m_db.RollbackTransaction();
}

bool Transaction::Commit()
{
    if (!m_begun || m_done)
        return false;
    // m_done stays false when the commit fails, so the destructor still rolls back.
    m_done = m_db.CommitTransaction();
    return m_done;
}

void Transaction::Rollback()
{
    // The save is marked done even if the rollback fails, so the rollback is tried only once.
    if (m_begun && !m_done) {
        m_db.RollbackTransaction();
        m_done = true;
    }
}

} // namespace data
