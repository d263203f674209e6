#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace documents {
class SaveContext;
}

// What a settling document settles: its rows in 收付款明细表 and the open
// amount (or quantity) each lowers on the document it settles.
namespace posting {

// One row of an allocation grid: an open document and what is settled of it.
struct AllocationRow {
    QDate date;
    QString document;  // 单据单号
    double due = 0;    // 应收付金额
    double settled = 0; // 实收付金额
    bool ticked = false;
    QString remark;    // 摘要
};

// What a settling document settles, and so which open figure its rows move:
//   1 采购单.未付款, 2 销售单.未收款, 3 加工组装单.未付款 (money, in cents);
//   4 返修发货单.未修数量 into 未取数量, 5 返修发货单.未取数量 (quantities).
enum AllocationKind {
    PurchasePayment = 1,
    SalesCollection = 2,
    ProcessingPayment = 3,
    RepairReturn = 4,
    CustomerPickup = 5,
};

inline bool SettlesMoney(AllocationKind kind) { return kind <= ProcessingPayment; }

// The one rule by which a total is spread over open documents ("自动付款",
// "自动收货", "自动取货"). Without a total, every row with a document is
// settled in full and the result is their sum. With one, it goes to the
// rows in their order, each taking at most what it has open, and what no
// row can take stays unallocated (the save then refuses the difference);
// rows the total does not reach are left unticked. Money is spread in
// cents, quantities as they are. Returns what the total box should show.
enum class Spread { Cents, Quantities };
double SpreadOverOpen(std::vector<AllocationRow>& rows, std::optional<double> total, Spread spread);

// Stores the ticked rows under the settling document `number` in
// 收付款明细表 and lowers the open amount (or quantity) of each settled
// document, marking it 封帐 (a repair return leaves no mark); a settled
// document must exist and a repair counter never goes below zero. Money
// kinds are rounded to the cent. A failure fails the save with its message.
bool PostAllocations(documents::SaveContext& save, const QString& number, const std::vector<AllocationRow>& rows,
                     AllocationKind kind);

// The exact reverse of PostAllocations for the stored document `number`:
// each stored row gives what it settled back to its document (which keeps
// its 封帐 mark), then the rows are removed. `given`, when passed, receives
// the stored rows (ticked) in the order stored.
bool ReverseAllocations(documents::SaveContext& save, const QString& number, AllocationKind kind,
                        std::vector<AllocationRow>* given = nullptr);

// Undoes the 封帐 mark PostAllocations leaves on the documents it settles,
// for each of `documents` that no stored document of `kind` settles any
// more: a deleted payment leaves its receipts open to change again.
bool ReopenSettled(documents::SaveContext& save, AllocationKind kind, const QStringList& documents);

} // namespace posting
