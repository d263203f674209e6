/*
 * Reads, checks and writes the money accounts of 现金银行, which form at most two levels: top-level
 * accounts and the sub-accounts under them. Loading joins each row to its parent to get the
 * parent's name. Saving checks the name and the parent rules, then writes in one transaction,
 * carrying the stored balance between parents when the parent changes. Deleting is refused while a
 * balance, sub-account, payment method or document still refers to the account, and each refusal
 * shows its message and returns false.
 */
#include "masterdata/accounts/AccountRules.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "ui/Messages.h"

#include <cmath>

namespace masterdata::accounts {

namespace {

std::vector<CashAccount> loadAccounts(data::Database& db, const QString& where)
{
    std::vector<CashAccount> accounts;
    data::RecordSet rs(db);
    // The left join keeps top-level accounts, whose parent name comes back empty through coalesce,
    // and rows come in key order. If the query cannot be opened, the caller gets an empty list.
    if (!rs.OpenRecordSet(QStringLiteral("select a.帐户ID, a.帐户名称, a.帐户类别, a.银行帐号, a.存款余额, a.从属于, "
                                         "coalesce(p.帐户名称, '') from 现金银行 a left join 现金银行 p "
                                         "on p.帐户ID = a.从属于 and a.从属于 <> 0 ") +
                              where + QStringLiteral(" order by a.帐户ID"),
                          1))
        return accounts;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CashAccount a;
        a.id = int(rs.GetInt(0));
        a.name = rs.GetText(1);
        a.type = rs.GetText(2);
        a.bankNumber = rs.GetText(3);
        a.balance = rs.GetDouble(4);
        a.parentId = int(rs.GetInt(5));
        a.parentName = rs.GetText(6);
        accounts.push_back(a);
    }
    return accounts;
}

// Lets each check show its message and return false in one statement.
bool refuse(ui::Messages& messages, const QString& text)
{
    messages.Show(text);
    return false;
}

// Tables whose rows name a money account: a document, a transfer or a
// reconciliation row keeps the account alive.
struct AccountUse {
    const char* table;
    const char* column;
};
constexpr AccountUse kAccountUses[] = {
    {"采购单", "帐户ID"},   {"销售单", "帐户ID"},   {"付款单", "帐户ID"},         {"收款单", "帐户ID"},
    {"加工付款单", "帐户ID"}, {"收入表", "帐户ID"}, {"支出表", "帐户ID"},         {"每日对帐", "帐户ID"},
    {"银行存取款", "转出帐户ID"}, {"银行存取款", "转入帐户ID"},
};

bool isUsedByDocuments(data::Database& db, int accountId)
{
    for (const AccountUse& use : kAccountUses) {
        // The table and column names come from the fixed list above, and only the account key is
        // bound.
        const QString sql = QStringLiteral("select exists(select 1 from %1 where %2 = ?)")
                                .arg(QString::fromUtf8(use.table), QString::fromUtf8(use.column));
        // Stops at the first table that holds a row for the account.
        if (db.ScalarInt(sql, {accountId}) != 0)
            return true;
    }
    return false;
}

} // namespace

std::vector<CashAccount> LoadCashAccounts(data::Database& db) { return loadAccounts(db, {}); }

std::vector<CashAccount> LoadTopLevelAccounts(data::Database& db)
{
    return loadAccounts(db, QStringLiteral("where a.从属于 = 0"));
}

bool SaveCashAccount(data::Database& db, ui::Messages& messages, CashAccount& account)
{
    // The name is trimmed before the checks, so a name of blanks is refused and the stored name
    // has no outer spaces.
    account.name = account.name.trimmed();
    if (account.name.isEmpty())
        return refuse(messages, AccountTexts::EnterName);
    // For a stored account its own row is excluded, so saving it with its unchanged name passes.
    if (db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 帐户名称 = ? and 帐户ID <> ?"),
                     {account.name, account.id}) > 0)
        return refuse(messages, AccountTexts::NameTaken);

    if (account.parentId != 0) {
        if (account.parentId == account.id)
            return refuse(messages, AccountTexts::OwnParent);
        const QVariant parentsParent =
            db.Scalar(QStringLiteral("select 从属于 from 现金银行 where 帐户ID = ?"), {account.parentId});
        // An invalid value means no parent row was found, and a nonzero value means the parent is
        // itself a sub-account. Either would break the two-level rule.
        if (!parentsParent.isValid() || parentsParent.toLongLong() != 0)
            return refuse(messages, AccountTexts::ParentNotTop);
        // An account that has children cannot become a child itself. A new account has none, so
        // the query is skipped for it.
        if (account.id != 0 &&
            db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 从属于 = ?"), {account.id}) > 0)
            return refuse(messages, AccountTexts::HasSubAccounts);
    }

    data::Transaction tx(db);
    bool ok = tx.Begun();
    // A new account starts with balance 0, and its key is read back from the insert.
    if (ok && account.id == 0) {
        ok = db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户名称, 帐户类别, 银行帐号, 从属于) values (?, ?, ?, ?)"),
                           {account.name, account.type, account.bankNumber, account.parentId});
        if (ok)
            account.id = int(db.LastInsertId());
        account.balance = 0;
    } else if (ok) {
        // The balance and old parent come from the books, not from the list.
        data::RecordSet rs(db);
        ok = rs.OpenRecordSet(QStringLiteral("select 存款余额, 从属于 from 现金银行 where 帐户ID = ?"), 1, {account.id}) &&
             !rs.IsEOF();
        const double balance = ok ? rs.GetDouble(0) : 0;
        const int oldParent = ok ? int(rs.GetInt(1)) : 0;
        rs.CloseRecordSet();
        ok = ok && db.ExecuteChanging(QStringLiteral("update 现金银行 set 帐户名称 = ?, 帐户类别 = ?, 银行帐号 = ?, "
                                                     "从属于 = ? where 帐户ID = ?"),
                                      {account.name, account.type, account.bankNumber, account.parentId, account.id});
        // Example: an account with stored balance 300 moved from parent 2 to parent 5 takes 300
        // off account 2 and adds 300 to account 5. A move to the top only subtracts from the old
        // parent, and a move from the top only adds to the new one.
        if (ok && oldParent != account.parentId && balance != 0) {
            if (oldParent != 0)
                ok = db.ExecuteChanging(
                    QStringLiteral("update 现金银行 set 存款余额 = 存款余额 - ? where 帐户ID = ?"), {balance, oldParent});
            if (ok && account.parentId != 0)
                ok = db.ExecuteChanging(QStringLiteral("update 现金银行 set 存款余额 = 存款余额 + ? where 帐户ID = ?"),
                                        {balance, account.parentId});
        }
        // The returned account carries the books' balance, not the one passed in.
        account.balance = balance;
    }
    if (!ok || !tx.Commit()) {
        tx.Rollback();
        // After the rollback, a key read back from the insert names no row. It is reset to 0 so
        // that the next save inserts again.
        if (account.id != 0 && !db.Scalar(QStringLiteral("select 1 from 现金银行 where 帐户ID = ?"), {account.id}).isValid())
            account.id = 0;
        return refuse(messages, AccountTexts::WriteFailed);
    }
    // Filled only after the commit, so the caller can show the stored parent's name in its list.
    account.parentName =
        account.parentId ? db.ScalarText(QStringLiteral("select 帐户名称 from 现金银行 where 帐户ID = ?"), {account.parentId})
                         : QString();
    return true;
}

bool DeleteCashAccount(data::Database& db, ui::Messages& messages, int accountId)
{
    const QVariant balance = db.Scalar(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID = ?"), {accountId});
    // An invalid value means no account has this key.
    if (!balance.isValid())
        return refuse(messages, AccountTexts::DeleteFailed);
    // A balance whose size reaches bounds::HalfCent counts as money left in the account; smaller
    // leftovers do not block the deletion.
    if (std::abs(balance.toDouble()) >= bounds::HalfCent)
        return refuse(messages, AccountTexts::DeleteHasBalance);
    if (db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 从属于 = ?"), {accountId}) > 0)
        return refuse(messages, AccountTexts::DeleteHasSubs);
    if (db.ScalarInt(QStringLiteral("select count(*) from 收付款方式 where 帐户ID = ?"), {accountId}) > 0)
        return refuse(messages, AccountTexts::DeleteIsDefault);
    if (isUsedByDocuments(db, accountId))
        return refuse(messages, AccountTexts::DeleteUsed);
    if (!db.ExecuteChanging(QStringLiteral("delete from 现金银行 where 帐户ID = ?"), {accountId}))
        return refuse(messages, AccountTexts::DeleteFailed);
    return true;
}

} // namespace masterdata::accounts
