/*
 * Spreads a settling document's total over open documents, stores its ticked rows in 收付款明细表, moves
 * each settled document's open amount or quantity, and takes all of that back. openFigureOf gives
 * each kind a mirrored pair of updates with the same bindings, so the reverse undoes exactly what
 * PostAllocations did. ReopenSettled clears 封帐 only where no detail row of that kind still names
 * the document, so it reopens nothing until ReverseAllocations has deleted the rows.
 */
#include "documents/posting/Allocations.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/Money.h"
#include "documents/SaveContext.h"
#include "documents/posting/PostingTexts.h"

#include <algorithm>
#include <cmath>

namespace posting {

namespace {

// How a kind moves the open figure of the documents it settles.
struct OpenFigure {
    QString post;    // ?1 the settled amount, ?2 the settled document
    // Bound like post but with the opposite sign; unlike post, it leaves 封帐 as it is.
    QString reverse;
    QString failure;
};

// Money kinds round inside SQL to two decimals, so the open column stays in whole cents after any
// number of posts and reversals.
OpenFigure openFigureOf(AllocationKind kind)
{
    switch (kind) {
    case PurchasePayment:
        return {QStringLiteral("update 采购单 set 未付款=round(未付款-?1, 2), 封帐=-1 where 单号=?2"),
                QStringLiteral("update 采购单 set 未付款=round(未付款+?1, 2) where 单号=?2"), QStringLiteral("写未付金额失败！")};
    case SalesCollection:
        return {QStringLiteral("update 销售单 set 未收款=round(未收款-?1, 2), 封帐=-1 where 单号=?2"),
                QStringLiteral("update 销售单 set 未收款=round(未收款+?1, 2) where 单号=?2"), QStringLiteral("写未收金额失败！")};
    case ProcessingPayment:
        return {QStringLiteral("update 加工组装单 set 未付款=round(未付款-?1, 2), 封帐=-1 where 单号=?2"),
                QStringLiteral("update 加工组装单 set 未付款=round(未付款+?1, 2) where 单号=?2"),
                QStringLiteral("写加工组装未付款失败！")};
    // A repair counter never goes below zero: more than is due changes no row and fails.
    case RepairReturn:
        // The guard allows a shortfall of up to bounds::ZeroQuantity, so float noise on an exact
        // full settlement still finds the row.
        return {QStringLiteral("update 返修发货单 set 未修数量=未修数量-?1, 未取数量=未取数量+?1 "
                               "where 单号=?2 and 未修数量-?1 >= -%1").arg(bounds::ZeroQuantity),
                QStringLiteral("update 返修发货单 set 未修数量=未修数量+?1, 未取数量=未取数量-?1 where 单号=?2"),
                QStringLiteral("写返修发货未收货失败！")};
    case CustomerPickup:
        return {QStringLiteral("update 返修发货单 set 未取数量=未取数量-?1, 封帐=-1 "
                               "where 单号=?2 and 未取数量-?1 >= -%1").arg(bounds::ZeroQuantity),
                QStringLiteral("update 返修发货单 set 未取数量=未取数量+?1 where 单号=?2"), QStringLiteral("写客户取货详单失败！")};
    }
    return {};
}

} // namespace

// Example: dues 100, 50 and 30 with a total of 120 settle 100, then 20, and leave the third row
// unticked at 0. A total of 200 settles all three rows, 20 stays unallocated, and 200 is still
// returned.
double SpreadOverOpen(std::vector<AllocationRow>& rows, std::optional<double> total, Spread spread)
{
    const bool isMoney = spread == Spread::Cents;
    const auto exact = [isMoney](double value) { return isMoney ? money::RoundCents(value) : value; };
    if (!total) {
        double sum = 0;
        for (AllocationRow& r : rows) {
            // Rows without a document are left as they were, ticked or not.
            if (r.document.isEmpty())
                continue;
            r.ticked = true;
            r.settled = r.due;
            sum += r.due;
        }
        return exact(sum);
    }
    // Less than this is nothing left to spread.
    const double nothing = isMoney ? bounds::HalfCent : bounds::ZeroQuantity;
    double remaining = exact(*total);
    for (AllocationRow& r : rows) {
        if (r.document.isEmpty())
            continue;
        // Once the remainder falls under the threshold, every later row is cleared, even rows that
        // were ticked before.
        if (remaining < nothing) {
            r.ticked = false;
            r.settled = 0;
            continue;
        }
        r.ticked = true;
        r.settled = std::min(r.due, remaining);
        // Rounding each remainder to cents stops repeated subtraction from leaving a stray
        // fraction that would tick one more row.
        remaining = exact(remaining - r.settled);
    }
    return exact(*total);
}

// For each ticked row, the detail is inserted and then its document is updated. The first failure
// returns false, and the writes made so far are left to the save.
bool PostAllocations(documents::SaveContext& save, const QString& number, const std::vector<AllocationRow>& rows,
                     AllocationKind kind)
{
    const OpenFigure open = openFigureOf(kind);
    const bool isMoney = SettlesMoney(kind);
    for (const AllocationRow& r : rows) {
        if (!r.ticked || r.document.isEmpty())
            continue;
        // Both values are rounded once here, so the stored detail and the moved figure agree;
        // ReverseAllocations relies on that.
        const double settled = isMoney ? money::RoundCents(r.settled) : r.settled;
        const double due = isMoney ? money::RoundCents(r.due) : r.due;
        if (!std::isfinite(settled) || !std::isfinite(due))
            return save.Fail(Texts::WriteAllocation);
        if (!save.Execute(QStringLiteral("insert into 收付款明细表 (单号, 单据单号, 应收付金额, 实收付金额, 摘要) "
                                         "values (?, ?, ?, ?, ?)"),
                          {number, r.document, due, settled, r.remark}, Texts::WriteAllocation))
            return false;
        // This update must change a row: a missing document or a repair counter's zero guard fails
        // the save with the kind's text.
        if (!save.ExecuteChanging(open.post, {settled, r.document}, open.failure))
            return false;
    }
    return save.Ok();
}

bool ReverseAllocations(documents::SaveContext& save, const QString& number, AllocationKind kind,
                        std::vector<AllocationRow>* given)
{
    if (!save.Ok())
        return false;
    const bool isMoney = SettlesMoney(kind);
    std::vector<AllocationRow> stored;
    save.Db().ForEachRow(QStringLiteral("select 单据单号, 应收付金额, 实收付金额, 摘要 from 收付款明细表 where 单号=? order by ID"),
                         {number}, [&stored, isMoney](const data::StatementRow& row) {
                             AllocationRow r;
                             r.document = row.Text(0);
                             // Rounded on read just as PostAllocations rounded on write, so the
                             // reverse gives back the same cents.
                             r.due = isMoney ? money::RoundCents(row.Double(1)) : row.Double(1);
                             r.settled = isMoney ? money::RoundCents(row.Double(2)) : row.Double(2);
                             r.ticked = true;
                             r.remark = row.Text(3);
                             stored.push_back(r);
                         });
    const OpenFigure open = openFigureOf(kind);
    for (const AllocationRow& r : stored) {
        // A quantity row that settled nothing moved no counter (and its
        // shipment may have been renumbered since): nothing to give back.
        if (!isMoney && std::fabs(r.settled) <= bounds::ZeroQuantity)
            continue;
        // Money rows are given back even when zero, so each settled document must still exist.
        if (!save.ExecuteChanging(open.reverse, {r.settled, r.document}, open.failure))
            return false;
    }
    // Rows are deleted only after every reversal has succeeded, and `given` is filled only when
    // everything succeeds.
    if (!save.Execute(QStringLiteral("delete from 收付款明细表 where 单号=?"), {number}, Texts::WriteAllocation))
        return false;
    if (given)
        *given = std::move(stored);
    return true;
}

bool ReopenSettled(documents::SaveContext& save, AllocationKind kind, const QStringList& documents)
{
    // The settled table and the table of the settling documents that mark it.
    QString settled;
    QString settling;
    switch (kind) {
    case PurchasePayment:
        settled = QStringLiteral("采购单");
        settling = QStringLiteral("付款单");
        break;
    case SalesCollection:
        settled = QStringLiteral("销售单");
        settling = QStringLiteral("收款单");
        break;
    case ProcessingPayment:
        settled = QStringLiteral("加工组装单");
        settling = QStringLiteral("加工付款单");
        break;
    case CustomerPickup:
        settled = QStringLiteral("返修发货单");
        settling = QStringLiteral("客户取货单");
        break;
    case RepairReturn: // leaves no mark
        return save.Ok();
    }
    // A document keeps its mark while any detail row of a settling document of this kind (joined
    // on 单号) still names it; rows of other kinds do not count.
    const QString sql = QStringLiteral("update %1 set 封帐=0 where 单号=?1 and not exists (select 1 from 收付款明细表 a "
                                       "inner join %2 s on s.单号 = a.单号 where a.单据单号=?1)")
                            .arg(settled, settling);
    // Execute rather than ExecuteChanging: a document that another settlement still marks changes
    // no row, and that is not a failure.
    for (const QString& document : documents)
        if (!save.Execute(sql, {document}, openFigureOf(kind).failure))
            return false;
    return save.Ok();
}

} // namespace posting
