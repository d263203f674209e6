/*
 * Carries one save's transaction and error state. m_ok gates every write, so the first failing
 * step makes all later ones no-ops. Only the first message is shown. The session's OperationOk
 * follows the outcome: it is false from construction and becomes true only after a successful
 * Commit. The destructor deletes the transaction.
 */
#include "documents/SaveContext.h"

#include "data/DocumentKinds.h"
#include "data/Numbering.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"

namespace documents {

SaveContext::SaveContext(shell::Session& session) : m_session(session)
{
    // Any return before Commit therefore leaves the session flag false.
    m_session.OperationOk = false;
}

SaveContext::~SaveContext()
{
    delete m_transaction;  // rolls back unless committed
    // After a successful Commit, m_ok is still true, so the flag that Commit set survives.
    if (!m_ok)
        m_session.OperationOk = false;
}

data::Database& SaveContext::Db() const { return m_session.Db(); }

ui::Messages& SaveContext::Messages() const { return m_session.Messages(); }

bool SaveContext::Begin(const QString& failure)
{
    // A second Begin reuses the open transaction and reports its state.
    if (m_transaction)
        return m_ok;
    m_transaction = new data::Transaction(Db());
    m_ok = m_transaction->Begun();
    m_session.OperationOk = m_ok;
    return m_ok || Fail(failure);
}

bool SaveContext::Fail(const QString& message)
{
    m_ok = false;
    m_session.OperationOk = false;
    // An empty message records the failure silently, as Commit does after an earlier step already
    // reported.
    if (!m_reported && !message.isEmpty()) {
        m_reported = true;
        Messages().Show(message);
    }
    return false;
}

bool SaveContext::Refuse(const QString& message, const QString& title, ui::Icon icon)
{
    m_ok = false;
    m_session.OperationOk = false;
    if (!m_reported) {
        m_reported = true;
        Messages().Show(message, title, icon);
    }
    return false;
}

bool SaveContext::Execute(const QString& sql, const QVariantList& params, const QString& failure)
{
    if (!m_ok)
        return false;
    // Skips the statement entirely once the context has failed.
    return Db().ExecuteSql(sql, params) || Fail(failure);
}

bool SaveContext::ExecuteChanging(const QString& sql, const QVariantList& params, const QString& failure)
{
    if (!m_ok)
        return false;
    // An update that matches no row counts as a failure.
    return Db().ExecuteChanging(sql, params) || Fail(failure);
}

bool SaveContext::CheckStored(const data::DocumentKindInfo& kind, const QString& storedNumber,
                              const QString& loadedStamp)
{
    if (!m_ok)
        return false;
    const QString stamp = StoredStamp(Db(), kind, storedNumber);
    if (stamp.isEmpty())
        return Fail(Texts::DocumentGone);
    // Saved elsewhere since this window showed it: keep the newer version.
    if (!loadedStamp.isEmpty() && loadedStamp != stamp)
        return Refuse(Texts::ChangedElsewhere, Texts::NoticeTitle, ui::Icon::Warning);
    return true;
}

bool SaveContext::WriteHeader(const QString& table, const QStringList& columns, QVariantList values,
                              const QString& storedNumber, const QString& failure)
{
    if (storedNumber.isEmpty()) {
        // For columns {A, B}: insert into T (A, B) values (?, ?).
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        return Execute(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks),
                       values, failure);
    }
    // `values` is a copy, so appending the key leaves the caller's list unchanged.
    values << storedNumber;
    // Joining with "=?, " plus the trailing "=?" gives: update T set A=?, B=? where 单号=?.
    // ExecuteChanging fails it when no row has that number.
    return ExecuteChanging(QStringLiteral("update %1 set %2=? where 单号=?")
                               .arg(table, columns.join(QStringLiteral("=?, "))),
                           values, failure);
}

qint64 SaveContext::LastInsertId() const { return Db().LastInsertId(); }

bool SaveContext::FreeNumber(const QString& table, QString& number, const QDate& date, const QString& ownNumber)
{
    if (!m_ok)
        return false;
    const QString free = data::FreeDocumentNumber(Db(), table, number, date, ownNumber);
    if (free.isEmpty())
        return Fail(data::kNumbersExhausted);
    // `number` changes only when a free number was found.
    number = free;
    return true;
}

bool SaveContext::Commit(const QString& failure)
{
    // Without Begin or after an earlier failure, it fails without a new message.
    if (!m_ok || !m_transaction)
        return Fail(QString());
    if (!m_transaction->Commit())
        return Fail(failure);
    m_session.OperationOk = true;
    return true;
}

} // namespace documents
