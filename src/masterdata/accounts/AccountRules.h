#pragma once

#include <QString>

#include <vector>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata::accounts {

namespace AccountTexts {
inline const QString EnterName = QStringLiteral("请输入帐户名称！");
inline const QString WriteFailed = QStringLiteral("写现金银行资料失败！");
inline const QString NameTaken = QStringLiteral("该帐户名称已经存在！");
inline const QString OwnParent = QStringLiteral("帐户不能从属于自己！");
inline const QString HasSubAccounts = QStringLiteral("该帐户有下属帐户，不能再从属于其它帐户！");
inline const QString ParentNotTop = QStringLiteral("只能从属于一级帐户！");
inline const QString DeleteHasBalance = QStringLiteral("该帐户还有余额，不能被删除！");
inline const QString DeleteHasSubs = QStringLiteral("该帐户有下属帐户，不能被删除！");
inline const QString DeleteUsed = QStringLiteral("该帐户已经使用过，不能被删除！");
inline const QString DeleteIsDefault = QStringLiteral("该帐户是收付款方式的默认帐户，不能被删除！");
inline const QString DeleteFailed = QStringLiteral("删除现金银行资料失败！");
} // namespace AccountTexts

// One money account (现金银行).
struct CashAccount {
    int id = 0; // 0 for an account not stored yet
    QString name;
    QString type; // "现金类" / "银行存款类"
    QString bankNumber;
    double balance = 0; // read only here: balances move by PostCashAccount
    int parentId = 0;
    QString parentName;
};

// Every account in table order with its parent's name.
std::vector<CashAccount> LoadCashAccounts(data::Database& db);
// The top-level accounts, the only ones that may be parents.
std::vector<CashAccount> LoadTopLevelAccounts(data::Database& db);

// Stores the account by its key (a new one when id is 0; its key is read
// back into id). A parent change carries the account's stored balance from
// the old parent to the new one in the same transaction, so a parent stays
// the total of its own and its children's movements.
bool SaveCashAccount(data::Database& db, ui::Messages& messages, CashAccount& account);

// Refuses while anything still depends on the account: a balance,
// sub-accounts, documents, a payment method.
bool DeleteCashAccount(data::Database& db, ui::Messages& messages, int accountId);

} // namespace masterdata::accounts
