/*
 * Saves, loads, lists and deletes assembly documents, which consume open processing requisitions
 * and receive finished goods into a warehouse. SaveAssembly validates the input and resolves the
 * output lines before the transaction. Inside it, it checks the keys, takes a free number, inserts
 * the header, consumes each ticked requisition against its stored state, posts the outputs and,
 * for outsourced work, raises the payable to the processor. A stored assembly is not saved again:
 * DeleteAssembly undoes the same steps instead. Only ticked rows count toward the fee, the cost
 * sources and the consumption.
 */
#include "warehouse/processing/Assembly.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/PartnerBalance.h"
#include "documents/posting/Unprocessed.h"
#include "data/Bounds.h"
#include "shell/Session.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <cmath>

namespace warehouse::processing {

namespace {


const data::DocumentKindInfo& assemblyKind() { return data::Kind(data::Prefix::Assembly); }

QDate dateOf(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

bool checkInput(documents::SaveContext& save, const AssemblyHeader& h, const ConsumptionRows& rows,
                const trade::GoodsLines& outputs)
{
    // The method must be one of the two known values. Any other value is refused before the other
    // checks.
    if (h.method != OwnWorkshop && h.method != Outsourced)
        return save.Refuse(QStringLiteral("请选择加工方式！"), QStringLiteral("补全资料"));
    // Whatever started the save: an outsourced fee must be owed to someone.
    if (h.method == Outsourced && h.processorId <= 0)
        return save.Refuse(Texts::ChooseProcessor);
    if (h.warehouseId <= 0)
        return save.Refuse(QStringLiteral("请选择加工入库！"), QStringLiteral("补全资料"));
    // Rows are reported to the user numbered from 1, so the row at index 0 is row 1.
    for (size_t i = 0; i < rows.size(); ++i) {
        const ConsumptionRow& r = rows[i];
        if (!r.ticked)
            continue;
        // Past the business bounds a fee is a typing slip, not money owed.
        if (!std::isfinite(r.processed) || !bounds::PriceInBounds(r.unitFee)
            || !bounds::PriceInBounds(r.fee))
            return save.Refuse(trade::Texts::RowNotFinite(int(i) + 1));
        // A slightly negative quantity within ZeroQuantity passes here and is then refused as zero
        // two checks below.
        if (r.processed < -bounds::ZeroQuantity)
            return save.Refuse(Texts::ProcessedNegative(int(i) + 1));
        if (r.fee < 0 || r.unitFee < 0)
            return save.Refuse(Texts::FeeNegative(int(i) + 1));
        if (std::fabs(r.processed) <= bounds::ZeroQuantity)
            return save.Refuse(Texts::ProcessedZero);
        // This compares with the unprocessed quantity the window listed; consume checks again
        // against the stored value.
        if (r.processed - r.unprocessed > bounds::ZeroQuantity)
            return save.Refuse(Texts::ProcessedTooMuch);
    }
    // Finished goods are received: a negative output would take stock away
    // while the materials are consumed and the fee owed.
    for (const trade::GoodsLine& l : outputs)
        if (!l.code.trimmed().isEmpty() && !(l.quantity > bounds::ZeroQuantity))
            return save.Refuse(Texts::OutputNotPositive(l.row));
    // Outsourced work needs a positive total fee over the ticked rows, while own-workshop work may
    // have a zero fee.
    if (h.method == Outsourced && AssemblyFee(rows) <= 0)
        return save.Refuse(Texts::FeeZero);
    return true;
}

bool keysExist(documents::SaveContext& save, const AssemblyHeader& h)
{
    data::Database& db = save.Db();
    if (db.ScalarInt(QStringLiteral("select count(*) from 仓库资料 where 仓库ID=?"), {h.warehouseId}) == 0)
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("加工入库")));
    // The processor is looked up only for outsourced work.
    if (h.method == Outsourced
        && db.ScalarInt(QStringLiteral("select count(*) from 供应商资料 where 供应商ID=?"), {h.processorId}) == 0)
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("加工商")));
    return true;
}

// Consumes one requisition, checked against what is stored now rather than
// what the window listed: another assembly may have consumed it meanwhile.
bool consume(documents::SaveContext& save, const AssemblyHeader& h, const ConsumptionRow& r)
{
    const auto stored = LoadRequisitionHeader(save.Db(), r.requisition);
    // The row is refused when the requisition is gone, has another method or, for outsourced work,
    // another processor, or has nothing left to process.
    if (!stored || stored->method != h.method || (h.method == Outsourced && stored->processorId != h.processorId)
        || stored->unprocessed <= bounds::ZeroQuantity)
        return save.Refuse(Texts::RequisitionNotOpen(r.requisition), Texts::Notice, ui::Icon::Information);
    if (r.processed - stored->unprocessed > bounds::ZeroQuantity)
        return save.Refuse(Texts::ProcessedTooMuch, Texts::Notice, ui::Icon::Information);
    // Within the tolerance of what is left, the requisition is used up exactly.
    const double processed =
        std::fabs(r.processed - stored->unprocessed) <= bounds::ZeroQuantity ? stored->unprocessed : r.processed;
    // The stored unprocessed quantity from before this consumption is recorded with the row.
    // LoadConsumption reads it back, and DeleteAssembly restores the requisition from it.
    if (!save.Execute(QStringLiteral("insert into 加工料单表 (单号, 领料单号, 未加工量, 本次加工, 加工单价, 加工费) "
                                     "values (?, ?, ?, ?, ?, ?)"),
                      {h.number, r.requisition, stored->unprocessed, processed, r.unitFee, money::RoundCents(r.fee)},
                      Texts::WriteConsumption))
        return false;
    return posting::PostUnprocessed(save, r.requisition, stored->unprocessed, processed);
}

} // namespace

ConsumptionRows ListOpenRequisitions(data::Database& db, int method, int processorId)
{
    ConsumptionRows rows;
    const auto add = [&rows](const data::StatementRow& row) {
        ConsumptionRow r;
        r.date = dateOf(row.Text(0));
        r.requisition = row.Text(1);
        r.issued = row.Double(2);
        r.unprocessed = row.Double(3);
        rows.push_back(r);
    };
    // Outsourced work lists only the given processor's requisitions, while own-workshop work lists
    // every method-0 requisition. Used-up ones are left out, and the rest are ordered by date,
    // then number.
    if (method == Outsourced)
        db.ForEachRow(QStringLiteral("select 日期, 单号, 领料量, 未加工量 from 加工领料单 where 加工方式=1 and 加工商ID=? "
                                     "and 未加工量>? order by 日期, 单号"),
                      {processorId, bounds::ZeroQuantity}, add);
    else
        db.ForEachRow(QStringLiteral("select 日期, 单号, 领料量, 未加工量 from 加工领料单 where 加工方式=0 "
                                     "and 未加工量>? order by 日期, 单号"),
                      {bounds::ZeroQuantity}, add);
    return rows;
}

// Each ticked fee is rounded to cents before it is summed, matching the per-row fee consume
// writes. For example, 0.334 and 0.334 give 0.33 + 0.33 = 0.66 rather than 0.67.
double AssemblyFee(const ConsumptionRows& rows)
{
    double fee = 0;
    for (const ConsumptionRow& r : rows)
        if (r.ticked)
            fee += money::RoundCents(r.fee);
    return money::RoundCents(fee);
}

// The 成本 is queried once per ticked row and paired with that row's issued and processed quantities
// and fee.
std::vector<CostSource> CostSources(data::Database& db, const ConsumptionRows& rows)
{
    std::vector<CostSource> sources;
    for (const ConsumptionRow& r : rows) {
        if (!r.ticked)
            continue;
        const double cost = db.ScalarDouble(QStringLiteral("select 成本 from 加工领料单 where 单号=?"), {r.requisition});
        sources.push_back({r.requisition, cost, r.issued, r.processed, r.fee});
    }
    return sources;
}

std::optional<AssemblyHeader> LoadAssemblyHeader(data::Database& db, const QString& number)
{
    std::optional<AssemblyHeader> header;
    db.ForEachRow(QStringLiteral("select 单号, 日期, 加工方式, 仓库ID, 加工商ID, 员工ID, 备注, 应付款, 未付款 "
                                 "from 加工组装单 where 单号=?"),
                  {number}, [&header](const data::StatementRow& row) {
                      AssemblyHeader h;
                      h.number = row.Text(0);
                      h.date = dateOf(row.Text(1));
                      h.method = int(row.Int(2));
                      h.warehouseId = int(row.Int(3));
                      h.processorId = int(row.Int(4));
                      h.salespersonId = int(row.Int(5));
                      h.remark = row.Text(6);
                      h.fee = row.Double(7);
                      h.open = row.Double(8);
                      header = h;
                  });
    return header;
}

ConsumptionRows LoadConsumption(data::Database& db, const QString& number)
{
    ConsumptionRows rows;
    // The inner join drops consumption rows whose requisition no longer exists. Ordering by c.ID
    // keeps the rows in insertion order, and every loaded row counts as ticked.
    db.ForEachRow(QStringLiteral("select r.日期, c.领料单号, r.领料量, c.未加工量, c.本次加工, c.加工单价, c.加工费 "
                                 "from 加工料单表 c inner join 加工领料单 r on r.单号 = c.领料单号 "
                                 "where c.单号=? order by c.ID"),
                  {number}, [&rows](const data::StatementRow& row) {
                      ConsumptionRow r;
                      r.date = dateOf(row.Text(0));
                      r.requisition = row.Text(1);
                      r.issued = row.Double(2);
                      r.unprocessed = row.Double(3);
                      r.processed = row.Double(4);
                      r.unitFee = row.Double(5);
                      r.fee = row.Double(6);
                      r.ticked = true;
                      rows.push_back(r);
                  });
    return rows;
}

bool DeleteAssembly(documents::SaveContext& save, const QString& number)
{
    const auto h = LoadAssemblyHeader(save.Db(), number);
    if (!h)
        return save.Fail(documents::Texts::DocumentGone);
    // Each requisition is restored from the before-quantity and processed quantity recorded when
    // the assembly was saved.
    for (const ConsumptionRow& r : LoadConsumption(save.Db(), number))
        if (!posting::ReverseUnprocessed(save, r.requisition, r.unprocessed, r.processed))
            return false;
    if (!save.Execute(QStringLiteral("delete from 加工料单表 where 单号=?"), {number}, Texts::WriteConsumption))
        return false;
    // The finished goods received under this number are taken back from the header's warehouse.
    if (!trade::ReverseGoodsLines(save, number, h->warehouseId, true))
        return false;
    // For outsourced work, the processor's payable is reduced by the stored header fee.
    if (h->method == Outsourced
        && !posting::ReversePartnerBalance(save, posting::PartnerBalance::Payable, h->processorId, h->fee,
                                           Texts::WritePayable))
        return false;
    return save.ExecuteChanging(QStringLiteral("delete from 加工组装单 where 单号=?"), {number},
                                documents::Texts::DeleteFailed);
}

bool SaveAssembly(shell::Session& session, AssemblyHeader& header, const ConsumptionRows& rows,
                  const trade::GoodsLines& outputs, const QString& storedNumber)
{
    documents::SaveContext save(session);
    // Its consumption, goods, weighted price and fee were applied when it was saved.
    if (!storedNumber.isEmpty())
        return save.Refuse(Texts::AssemblyStored, Texts::Notice, ui::Icon::Information);
    if (!checkInput(save, header, rows, outputs))
        return false;
    // The outputs are resolved with default LineRules and before Begin, so a bad row is reported
    // without opening a transaction.
    const auto resolved = trade::ResolveGoodsLines(session.Db(), session.Messages(), outputs, trade::LineRules{});
    if (!resolved)
        return false;

    if (!save.Begin(Texts::WriteAssembly))
        return false;
    if (!keysExist(save, header))
        return false;
    AssemblyHeader h = header;
    // An empty stored number is passed because a save here always creates a new document.
    if (!save.FreeNumber(assemblyKind().headerTable, h.number, h.date, QString()))
        return false;
    h.fee = AssemblyFee(rows);
    // Work in the own workshop is paid by no one: nothing stays open.
    h.open = h.method == Outsourced ? h.fee : 0.0;
    if (!save.Execute(QStringLiteral("insert into 加工组装单 (单号, 日期, 加工方式, 仓库ID, 加工商ID, 员工ID, 备注, 应付款, "
                                     "未付款, 封帐) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {h.number, h.date, h.method, h.warehouseId, h.method == Outsourced ? h.processorId : 0,
                       h.salespersonId, h.remark, h.fee, h.open},
                      Texts::WriteAssembly))
        return false;
    // Rows are consumed after the header is inserted and in the order given, and the first failure
    // stops the save before the commit.
    for (const ConsumptionRow& r : rows)
        if (r.ticked && !consume(save, h, r))
            return false;
    if (!trade::PostGoodsLines(save, *resolved, h.warehouseId, true, h.number))
        return false;
    if (h.method == Outsourced
        && !posting::PostPartnerBalance(save, posting::PartnerBalance::Payable, h.processorId, h.fee,
                                        Texts::WritePayable))
        return false;
    if (!save.Commit(Texts::WriteAssembly))
        return false;
    // The caller's header receives the number, fee and open amount only after a successful commit.
    header = h;
    return true;
}

} // namespace warehouse::processing
