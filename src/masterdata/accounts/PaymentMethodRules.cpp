/*
 * Keeps the 收付款方式 table: one row per method name, holding the key of its default 现金银行 account, or
 * 0 when it has none. Every lookup and update finds a method by its name, not by the row's key.
 */
#include "masterdata/accounts/PaymentMethodRules.h"

#include "data/Database.h"

namespace masterdata::accounts {

QStringList PaymentMethodNames()
{
    return {OnAccountMethod, QStringLiteral("现金"), QStringLiteral("银行转帐")};
}

bool EnsurePaymentMethods(data::Database& db)
{
    // A table holding even one row is left untouched.
    if (db.ScalarInt(QStringLiteral("select count(*) from 收付款方式")) > 0)
        return true;
    data::Transaction tx(db);
    // ok stops further inserts after the first failure, and Commit runs only when all three
    // inserts succeeded.
    bool ok = tx.Begun();
    for (const QString& name : PaymentMethodNames())
        ok = ok && db.ExecuteSql(QStringLiteral("insert into 收付款方式 (收付款方式, 帐户ID) values (?, 0)"), {name});
    return ok && tx.Commit();
}

int DefaultAccountId(data::Database& db, const QString& method)
{
    // order by m.ID limit 1 takes the first row when a method name occurs more than once.
    return int(db.ScalarInt(QStringLiteral("select m.帐户ID from 收付款方式 m inner join 现金银行 a on a.帐户ID = m.帐户ID "
                                           "where m.收付款方式 = ? order by m.ID limit 1"),
                            {method}));
}

QString DefaultAccountNameOf(data::Database& db, const QString& method)
{
    return db.ScalarText(QStringLiteral("select a.帐户名称 from 收付款方式 m inner join 现金银行 a on a.帐户ID = m.帐户ID "
                                        "where m.收付款方式 = ? order by m.ID limit 1"),
                         {method});
}

bool SetDefaultAccount(data::Database& db, const QString& method, int accountId)
{
    if (method == OnAccountMethod || accountId <= 0)
        return false;
    // The account must exist in 现金银行 before its key is written.
    if (!db.Scalar(QStringLiteral("select 1 from 现金银行 where 帐户ID = ?"), {accountId}).isValid())
        return false;
    // Every row carrying the method name is updated.
    return db.ExecuteChanging(QStringLiteral("update 收付款方式 set 帐户ID = ? where 收付款方式 = ?"), {accountId, method});
}

} // namespace masterdata::accounts
