/*
 * Saves and deletes purchase receipts and sales deliveries through one path set by a DocumentKind,
 * which gives the table and column names, the inbound flag and the messages. SaveGoodsDocument
 * checks the lines and total, begins a SaveContext, checks the chosen keys and reverses any stored
 * version (money, then stock). It then takes a free number, writes the header, posts stock and
 * money, commits and rereads the stamp. Deletion reverses money and stock, then removes the header
 * row. RegisterGoodsDocumentDeleters registers a describe and remove pair for each kind.
 */
#include "trade/GoodsDocument.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/Cash.h"
#include "documents/posting/PartnerBalance.h"
#include "shell/Session.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentStamp.h"
#include "trade/MoneyPosting.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"

#include <cmath>

namespace trade {

// The receipt is the inbound kind, using the supplier columns. Both kinds are static, so pointers
// to them stay valid.
const DocumentKind& ReceiptKind()
{
    static const DocumentKind kind{data::Kind(data::Prefix::Receipt).headerTable, data::Prefix::Receipt, QStringLiteral("供应商ID"),
                                   QStringLiteral("付款方式"), QStringLiteral("未付款"), QStringLiteral("供应商资料"),
                                   true, Texts::WriteReceipt, Texts::WritePayable,
                                   Texts::ReceiptPaid};
    return kind;
}

const DocumentKind& DeliveryKind()
{
    static const DocumentKind kind{data::Kind(data::Prefix::Delivery).headerTable, data::Prefix::Delivery, QStringLiteral("客户ID"),
                                   QStringLiteral("收款方式"), QStringLiteral("未收款"), QStringLiteral("客户资料"),
                                   false, Texts::WriteDelivery, Texts::WriteReceivable,
                                   Texts::DeliveryCollected};
    return kind;
}

// The Value indexes follow the select list. The date keeps only its first ten characters as an ISO
// date. No row gives nullopt.
std::optional<DocumentHeader> LoadDocumentHeader(data::Database& db, const DocumentKind& kind, const QString& number)
{
    data::RecordSet rs(db);
    rs.OpenRecordSet(QStringLiteral("select 单号, 日期, %1, 仓库ID, 员工ID, %2, 帐户ID, 金额, %3, 备注, 封帐 "
                                    "from %4 where 单号=?")
                         .arg(kind.partnerColumn, kind.methodColumn, kind.openColumn, kind.table),
                     data::RecordSet::Sql, {number});
    if (rs.IsEOF())
        return std::nullopt;
    DocumentHeader h;
    h.number = rs.Value(0).toString();
    h.date = QDate::fromString(rs.Value(1).toString().left(10), Qt::ISODate);
    h.partnerId = rs.Value(2).toInt();
    h.warehouseId = rs.Value(3).toInt();
    h.salespersonId = rs.Value(4).toInt();
    h.method = rs.Value(5).toInt();
    h.accountId = rs.Value(6).toInt();
    h.amount = rs.Value(7).toDouble();
    h.open = rs.Value(8).toDouble();
    h.remark = rs.Value(9).toString();
    h.closed = rs.Value(10).toInt() != 0;
    return h;
}

namespace {

// A receipt is settled once anything is paid (a receipt paid at once
// included); a delivery once a collection closed it or lowered its open
// amount. Settled documents keep their money effects.
bool isSettled(const DocumentKind& kind, const DocumentHeader& stored)
{
    // Example: a receipt with amount 100 and open 100 is unsettled. Open 60 is settled, and so is
    // one paid at once, whose open amount is 0. A delivery counts only on account (method 0).
    if (stored.closed)
        return true;
    if (kind.inbound)
        return std::fabs(stored.amount - stored.open) > bounds::ZeroQuantity;
    return stored.method == 0 && std::fabs(stored.amount - stored.open) > bounds::ZeroQuantity;
}

// Method 0 is "on account" and moves the partner's payable or receivable. Any other method moves
// cash in the chosen account. Reversal passes the same signed amount to the reverse call. Example:
// a 100 cash receipt posts -100 to the account.
bool moveMoney(documents::SaveContext& save, const DocumentKind& kind, int method, int accountId, int partnerId,
               double amount, bool post)
{
    if (method != 0) {
        // A receipt takes money out of the account, a delivery puts it in.
        const double cash = kind.inbound ? -amount : amount;
        return post ? posting::PostCash(save, accountId, cash) : posting::ReverseCash(save, accountId, cash);
    }
    const posting::PartnerBalance owed = kind.inbound ? posting::PartnerBalance::Payable : posting::PartnerBalance::Receivable;
    return post ? posting::PostPartnerBalance(save, owed, partnerId, amount, kind.writeBalance)
                : posting::ReversePartnerBalance(save, owed, partnerId, amount, kind.writeBalance);
}

// A settled document is refused before the stamp check. Money is reversed before stock, and `keep`
// receives the costs when they are kept.
bool reverseStored(documents::SaveContext& save, const DocumentKind& kind, const QString& storedNumber,
                   const QString& loadedStamp, KeptCosts* keep)
{
    const auto stored = LoadDocumentHeader(save.Db(), kind, storedNumber);
    if (!stored)
        return save.Fail(documents::Texts::DocumentGone);
    if (isSettled(kind, *stored))
        return save.Refuse(kind.settled, Texts::NoticeTitle, ui::Icon::Information);
    if (!save.CheckStored(data::Kind(kind.prefix), storedNumber, loadedStamp))
        return false;
    if (!moveMoney(save, kind, stored->method, stored->accountId, stored->partnerId, stored->amount, false))
        return false;
    return ReverseGoodsLines(save, storedNumber, stored->warehouseId, kind.inbound, keep);
}

// The values follow the column list one for one. An on-account document stores account 0.
bool writeHeader(documents::SaveContext& save, const DocumentKind& kind, const DocumentHeader& h,
                 const QString& storedNumber)
{
    const QVariantList values{h.number,
                              h.date,
                              h.partnerId,
                              h.warehouseId,
                              h.salespersonId,
                              h.method,
                              h.method != 0 ? h.accountId : 0,
                              h.amount,
                              h.open,
                              h.remark};
    return save.WriteHeader(kind.table,
                            {QStringLiteral("单号"), QStringLiteral("日期"), kind.partnerColumn, QStringLiteral("仓库ID"),
                             QStringLiteral("员工ID"), kind.methodColumn, QStringLiteral("帐户ID"), QStringLiteral("金额"),
                             kind.openColumn, QStringLiteral("备注")},
                            values, storedNumber, kind.writeHeader);
}

// The choices of the window must still exist when the save runs: a
// warehouse or partner deleted meanwhile would take stock or money into
// nothing.
bool chosenKeysExist(documents::SaveContext& save, const DocumentKind& kind, const DocumentHeader& h)
{
    data::Database& db = save.Db();
    const auto exists = [&db](const QString& table, const QString& key, int id) {
        return db.ScalarInt(QStringLiteral("select count(*) from %1 where %2=?").arg(table, key), {id}) > 0;
    };
    // The account is checked only when a method other than on account is chosen. Salesperson 0
    // means none and is not looked up.
    if (!exists(kind.partnerTable, kind.partnerColumn, h.partnerId))
        return save.Fail(documents::Texts::KeyGone(kind.inbound ? QStringLiteral("供应商") : QStringLiteral("客户")));
    if (!exists(QStringLiteral("仓库资料"), QStringLiteral("仓库ID"), h.warehouseId))
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("仓库")));
    if (h.salespersonId != 0 && !exists(QStringLiteral("员工资料"), QStringLiteral("员工ID"), h.salespersonId))
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("业务员")));
    if (h.method != 0 && !exists(QStringLiteral("现金银行"), QStringLiteral("帐户ID"), h.accountId))
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("帐户")));
    return true;
}

} // namespace

// The checks before Begin refuse without starting the save. `header` is replaced only after
// Commit, so a failed save leaves the caller's values as they were. The total is rounded to cents
// before the bound check. A zero total is refused only for receipts.
bool SaveGoodsDocument(shell::Session& session, const DocumentKind& kind, DocumentHeader& header,
                       const GoodsLines& lines, const QString& storedNumber)
{
    documents::SaveContext save(session);
    if (header.method != 0 && header.accountId == 0) {
        save.Refuse(Texts::ChooseAccount);
        return false;
    }
    const std::optional<ResolvedLines> resolved =
        ResolveGoodsLines(session.Db(), session.Messages(), lines, LineRules{true, true});
    if (!resolved)
        return false;
    double total = 0;
    for (const ResolvedLine& r : *resolved)
        total += r.line.amount;
    total = money::RoundCents(total);
    if (!money::AmountInBounds(total)) {
        save.Refuse(Texts::TotalTooLarge(money::MoneyText(total), money::MoneyText(money::MaxAmount)));
        return false;
    }
    if (kind.inbound && money::SameCents(total, 0)) {
        save.Refuse(Texts::TotalZero);
        return false;
    }

    if (!save.Begin(kind.writeHeader))
        return false;
    if (!chosenKeysExist(save, kind, header))
        return false;
    // A receipt re-saved with the same lines leaves the moving average as it
    // is: taking an older receipt out of it and posting it again as the
    // newest would not give the same price back.
    KeptCosts kept;
    // Costs are kept only when a stored receipt is re-saved with the same lines. `kept` is filled
    // by the reversal and used by the posting.
    const bool keepCosts = kind.inbound && !storedNumber.isEmpty() && SameStoredLines(save.Db(), storedNumber, *resolved);
    if (!storedNumber.isEmpty() && !reverseStored(save, kind, storedNumber, header.loadedStamp, keepCosts ? &kept : nullptr))
        return false;

    // Work on a copy, since FreeNumber may change the number and amount and open are recomputed
    // here.
    DocumentHeader h = header;
    if (!save.FreeNumber(kind.table, h.number, h.date, storedNumber))
        return false;
    h.amount = total;
    // Only a document on account stays open; any other method clears the open amount.
    h.open = h.method == 0 ? total : 0;
    if (!writeHeader(save, kind, h, storedNumber))
        return false;
    if (!PostGoodsLines(save, *resolved, h.warehouseId, kind.inbound, h.number, keepCosts ? &kept : nullptr))
        return false;
    if (!moveMoney(save, kind, h.method, h.accountId, h.partnerId, total, true))
        return false;
    if (!save.Commit(kind.writeHeader))
        return false;
    // Rereading the stamp lets the next save's CheckStored match this commit.
    h.closed = false;
    h.loadedStamp = documents::StoredStamp(session.Db(), data::Kind(kind.prefix), h.number);
    header = h;
    return true;
}

// Uses the caller's SaveContext. It reverses money, then stock, then deletes the header row.
// Unlike isSettled, a receipt paid at once may be deleted.
bool DeleteGoodsDocument(documents::SaveContext& save, const DocumentKind& kind, const QString& number)
{
    const auto stored = LoadDocumentHeader(save.Db(), kind, number);
    if (!stored)
        return save.Fail(documents::Texts::DocumentGone);
    // Paid at once is no settlement here: the account takes the money back.
    if (stored->closed || (stored->method == 0 && std::fabs(stored->amount - stored->open) > bounds::ZeroQuantity))
        return save.Refuse(kind.settled, Texts::NoticeTitle, ui::Icon::Information);
    if (!moveMoney(save, kind, stored->method, stored->accountId, stored->partnerId, stored->amount, false))
        return false;
    if (!ReverseGoodsLines(save, number, stored->warehouseId, kind.inbound))
        return false;
    return save.ExecuteChanging(QStringLiteral("delete from %1 where 单号=?").arg(kind.table), {number},
                                documents::Texts::DeleteFailed);
}

// Registers one deleter per kind, keyed by its prefix. describe gives the date, partner name and
// amount of a stored document, and remove runs DeleteGoodsDocument.
void RegisterGoodsDocumentDeleters()
{
    for (const DocumentKind* kind : {&ReceiptKind(), &DeliveryKind()}) {
        documents::DocumentDeleter deleter;
        deleter.describe = [kind](data::Database& db, const QString& number)
            -> std::optional<documents::DeletionSummary> {
            const auto h = LoadDocumentHeader(db, *kind, number);
            if (!h)
                return std::nullopt;
            const QString partner = db.ScalarText(
                QStringLiteral("select 名称 from %1 where %2=?").arg(kind->partnerTable, kind->partnerColumn),
                {h->partnerId});
            return documents::DeletionSummary{h->date, partner, h->amount};
        };
        deleter.remove = [kind](documents::SaveContext& save, const QString& number) {
            return DeleteGoodsDocument(save, *kind, number);
        };
        documents::RegisterDeleter(kind->prefix, std::move(deleter));
    }
}

} // namespace trade
