#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}

namespace trade {

// Moves the balance of a money account, and of its parent account when it
// has one, by an amount; balances are written rounded to the cent. Both
// updates must find their row; a failure fails the save with
// "写现金银行失败！".
bool PostCashAccount(documents::SaveContext& save, int accountId, double amount, bool add);

// The name of the default account of a payment method ("现金",
// "银行转帐"); empty when it has none.
QString DefaultAccountName(data::Database& db, const QString& method);

// One row of an allocation grid: an open document and what is settled of it.
struct AllocationRow {
    QDate date;
    QString document;  // 单据单号
    double due = 0;    // 应收付金额
    double settled = 0; // 实收付金额
    bool ticked = false;
    QString remark;    // 摘要
};

enum AllocationKind {
    PurchasePayment = 1,
    SalesCollection = 2,
    ProcessingPayment = 3,
    RepairReturn = 4,
    CustomerPickup = 5,
};

// Stores the ticked rows under the settling document `number` in
// 收付款明细表 and lowers the open amount (or quantity) of each settled
// document; a settled document must exist. Money kinds (1 to 3) are
// rounded to the cent. A failure fails the save with its message.
bool PostAllocations(documents::SaveContext& save, const QString& number, const std::vector<AllocationRow>& rows,
                     AllocationKind kind);

// Undoes the 封帐 mark PostAllocations leaves on the documents it settles,
// for each of `documents` that no stored document of `kind` settles any
// more: a deleted payment leaves its receipts open to change again.
bool ReopenSettled(documents::SaveContext& save, AllocationKind kind, const QStringList& documents);

// The documents a stored settling document settles, in the order stored.
QStringList SettledDocuments(data::Database& db, const QString& number);

// The stored allocation rows of a settling document, ticked, with the
// settled document's date and total (kinds 1 to 3) or quantity (4, 5).
std::vector<AllocationRow> LoadAllocationRows(data::Database& db, AllocationKind kind, const QString& number);

} // namespace trade
