#pragma once

#include "data/DocumentKinds.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace finance {

// What tells other income ("其它收入", 收入表) from an expense ("其它支出",
// 支出表): both keep their lines in 收支明细表 and move their total into or
// out of one money account.
struct MoneyDocumentKind {
    const data::DocumentKindInfo& kind;
    QString methodColumn;   // 收款方式 / 收付款方式
    bool moneyIn;           // income adds to the account, an expense takes from it
    int categoryTypes[2];   // 收支类别 types offered: 1 and 3 / 2 and 4
    QString categoryTitle;  // "收入类别" / "支出类别": the first grid column
    QString writeHeader;    // "保存收入失败！" / "保存支出失败！"
    QString totalDiffers;   // the total box differs from the lines
};

const MoneyDocumentKind& IncomeKind();
const MoneyDocumentKind& ExpenseKind();

// One grid row as typed. The rules parse the amount once; that value is
// stored, summed and posted.
struct MoneyLine {
    int row = 0;         // 1-based grid row, for messages naming the row
    int categoryId = 0;  // 收支ID when known; otherwise found by the name
    QString category;    // 收支名称 as shown (leading blanks of the tree indent allowed)
    QString remark;      // 摘要
    QString amountText;  // 金额
};

// An income or expense document. method: 0 现金, 1 银行转帐.
struct MoneyDocument {
    QString number;
    QDate date;
    int handlerId = 0;   // 员工ID
    int method = 0;
    int accountId = 0;   // 帐户ID
    QString remark;
    QString totalText;   // 编辑框_金额: must equal the lines' sum to the cent
    std::vector<MoneyLine> lines;
    QString loadedStamp; // of the stored document as the window showed it; a save refuses when it changed
};

// The 收支ID of a category offered to the kind: by key when given, else by
// its name without the tree indent; 0 when there is none of those types.
int OfferedCategoryId(data::Database& db, const MoneyDocumentKind& kind, int categoryId, const QString& name);

// Saves in one transaction: a stored document (storedNumber not empty)
// first takes back what its stored lines posted to its stored account and
// loses its lines; then header and lines are written and the total posted.
// Refused before anything is written: a total that is empty or zero, not a
// number, not the sum of the lines to the cent, or below zero (refund
// lines may lower a total, not turn it); a filled row below an
// empty one; a row without an amount or with a category that the kind does
// not offer. Returns the number stored under (a new date renumbers), or
// nullopt after the refusal or failure has been shown.
std::optional<QString> SaveMoneyDocument(shell::Session& session, const MoneyDocumentKind& kind,
                                         const MoneyDocument& document, const QString& storedNumber = {});

// The stored document with its lines in the order stored; a line whose
// category is gone keeps its amount with an empty category name, so it
// shows and must be given a category before the next save. nullopt when no
// document has the number.
std::optional<MoneyDocument> LoadMoneyDocument(data::Database& db, const MoneyDocumentKind& kind,
                                               const QString& number);

// The sum of a stored document's lines: what its save posted.
double StoredMoneyTotal(data::Database& db, const QString& number);

// The expense that books a shortfall found by the daily reconciliation:
// paid in cash from that account, one line "每日对帐自动调整" under
// "业务支出" for the amount.
struct ExpenseRequest {
    int accountId = 0;
    double amount = 0;
};
MoneyDocument ReconciliationExpense(data::Database& db, const ExpenseRequest& request);

} // namespace finance
