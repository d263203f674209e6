#pragma once

#include "data/Database.h"
#include "ui/Messages.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace data {
struct DocumentKindInfo;
}

namespace shell {
class Session;
}

namespace documents {

// One save: owns the transaction, checks every write, shows the first
// failure and rolls back unless Commit succeeds. Posting routines take a
// SaveContext, so they cannot run outside a transaction; once a write has
// failed, the context stays failed and the routines after it stop.
class SaveContext {
public:
    explicit SaveContext(shell::Session& session);
    ~SaveContext();
    SaveContext(const SaveContext&) = delete;
    SaveContext& operator=(const SaveContext&) = delete;

    shell::Session& Session() const { return m_session; }
    data::Database& Db() const;
    ui::Messages& Messages() const;

    // Begins the transaction; false (with `failure` shown) when it cannot.
    bool Begin(const QString& failure);
    bool Ok() const { return m_ok; }

    // Records the failure, shows its message once and returns false.
    bool Fail(const QString& message);
    // A refusal of the rules (not a write fault), shown with a title and
    // icon. A save refuses through its context before it begins, too: the
    // context exists from the save's first check, so whatever ends a save
    // leaves the session's success flag false.
    bool Refuse(const QString& message, const QString& title = {}, ui::Icon icon = ui::Icon::None);

    // A statement that must succeed.
    bool Execute(const QString& sql, const QVariantList& params, const QString& failure);
    // A statement that must change at least one row (running balances).
    bool ExecuteChanging(const QString& sql, const QVariantList& params, const QString& failure);
    // Writes a document header: inserts it when `storedNumber` is empty,
    // otherwise updates the stored row of that number (which must exist).
    // `columns` and `values` go in the same order; table and columns come
    // from code, never from input.
    bool WriteHeader(const QString& table, const QStringList& columns, QVariantList values,
                     const QString& storedNumber, const QString& failure);
    // Before a stored document is taken back: it must still be there ("该单据
    // 已经不存在！"), and when the window showed it with `loadedStamp`, it must
    // not have been saved or changed meanwhile (by another window or counter).
    bool CheckStored(const data::DocumentKindInfo& kind, const QString& storedNumber, const QString& loadedStamp);

    // The key of the row the last insert made.
    qint64 LastInsertId() const;

    // `number` when no document of `table` holds it (or it is `ownNumber`),
    // otherwise the next free number of that day; fails when the day is full.
    bool FreeNumber(const QString& table, QString& number, const QDate& date, const QString& ownNumber);

    // Commits; false (with `failure` shown) when an earlier step failed or
    // the commit did. Sets the session's success flag either way.
    bool Commit(const QString& failure);

private:
    shell::Session& m_session;
    data::Transaction* m_transaction = nullptr;
    bool m_ok = false;
    bool m_reported = false;
};

} // namespace documents
