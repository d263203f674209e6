#pragma once

#include <QDate>
#include <QString>

#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace trade {

// Moves the balance of a money account, and of its parent account when it
// has one, by an amount. Both updates must find their row. Reports nothing:
// the caller shows its own message.
bool PostCashAccount(data::Database& db, int accountId, double amount, bool add);

// The name of the default account of a payment method ("现金",
// "银行转帐"); empty when it has none.
QString DefaultAccountName(data::Database& db, const QString& method);

// The text of the first combo item whose key (item data) is `id`; empty when none.
QString ComboTextById(const QComboBox* combo, int id);

// The sum of a grid column's cells read as numbers (empty = 0) over rows
// firstRow to the last, in cents; written into `box` when one is given.
double SumGridColumn(const QTableWidget* grid, int column, QLineEdit* box = nullptr, int firstRow = 0);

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
// document. Runs inside the caller's transaction; a failure shows its
// message, clears session.OperationOk and returns false.
bool PostAllocations(shell::Session& session, const QString& number, const std::vector<AllocationRow>& rows,
                     AllocationKind kind);

// The stored allocation rows of a payment, collection or processing payment
// (kinds 1 to 3), ticked, with the settled document's date and total.
std::vector<AllocationRow> LoadAllocationRows(data::Database& db, AllocationKind kind, const QString& number);

} // namespace trade
