/*
 * Loads, saves and takes back processing requisitions. Saving checks the choices and resolves the
 * lines before the transaction. Inside it, the save checks the keys, takes back any stored
 * version, frees a number, posts the issue out of the warehouse and writes the header with 未加工量
 * equal to 领料量. TakeBackRequisition is shared with deletion and refuses once anything has been
 * processed. StoredStamp is read at load and after commit, and CheckStored compares against it.
 */
#include "warehouse/processing/ProcessingRequisition.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <algorithm>
#include <cmath>

namespace warehouse::processing {

namespace {

const QString kCompleteTitle = QStringLiteral("补全资料");

const data::DocumentKindInfo& requisitionKind() { return data::Kind(data::Prefix::ProcessingRequisition); }

// Checked in this order, so the first missing choice is the one reported.
bool checkChoices(documents::SaveContext& save, const RequisitionHeader& h)
{
    if (h.warehouseId <= 0)
        return save.Refuse(QStringLiteral("请选择仓库！"), kCompleteTitle);
    if (h.salespersonId <= 0)
        return save.Refuse(QStringLiteral("请选择业务员！"), kCompleteTitle);
    if (h.method != OwnWorkshop && h.method != Outsourced)
        return save.Refuse(QStringLiteral("请选择加工方式！"), kCompleteTitle);
    // An outsourced requisition without processor would never be offered to an assembly.
    if (h.method == Outsourced && h.processorId <= 0)
        return save.Refuse(Texts::ChooseProcessor, kCompleteTitle);
    return true;
}

bool keysExist(documents::SaveContext& save, const RequisitionHeader& h)
{
    data::Database& db = save.Db();
    // Checked after Begin, on the connection that then writes the requisition.
    if (db.ScalarInt(QStringLiteral("select count(*) from 仓库资料 where 仓库ID=?"), {h.warehouseId}) == 0)
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("仓库")));
    if (h.method == Outsourced
        && db.ScalarInt(QStringLiteral("select count(*) from 供应商资料 where 供应商ID=?"), {h.processorId}) == 0)
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("加工商")));
    return true;
}

bool writeHeader(documents::SaveContext& save, const RequisitionHeader& h, const QString& storedNumber)
{
    // Own work is stored with 加工商ID 0, whatever processor the header carries.
    QVariantList values{h.number,  h.date,  h.salespersonId, h.warehouseId, h.method,
                        h.method == Outsourced ? h.processorId : 0, h.remark, h.cost, h.issued, h.unprocessed};
    return save.WriteHeader(QStringLiteral("加工领料单"),
                            {QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("员工ID"), QStringLiteral("仓库ID"),
                             QStringLiteral("加工方式"), QStringLiteral("加工商ID"), QStringLiteral("备注"),
                             QStringLiteral("成本"), QStringLiteral("领料量"), QStringLiteral("未加工量")},
                            values, storedNumber, Texts::WriteRequisition);
}

} // namespace

std::optional<RequisitionHeader> LoadRequisitionHeader(data::Database& db, const QString& number)
{
    std::optional<RequisitionHeader> header;
    db.ForEachRow(QStringLiteral("select 单号, 日期, 员工ID, 仓库ID, 加工方式, 加工商ID, 备注, 成本, 领料量, 未加工量 "
                                 "from 加工领料单 where 单号=?"),
                  {number}, [&header](const data::StatementRow& row) {
                      RequisitionHeader h;
                      h.number = row.Text(0);
                      // Only the first 10 characters are parsed as an ISO date, so any time part
                      // is dropped.
                      h.date = QDate::fromString(row.Text(1).left(10), Qt::ISODate);
                      h.salespersonId = int(row.Int(2));
                      h.warehouseId = int(row.Int(3));
                      h.method = int(row.Int(4));
                      h.processorId = int(row.Int(5));
                      h.remark = row.Text(6);
                      h.cost = row.Double(7);
                      h.issued = row.Double(8);
                      h.unprocessed = row.Double(9);
                      header = h;
                  });
    // The stamp is read only for a found requisition; a later save passes it to CheckStored.
    if (header)
        header->loadedStamp = documents::StoredStamp(db, requisitionKind(), number);
    return header;
}

bool TakeBackRequisition(documents::SaveContext& save, const QString& storedNumber, const QString& loadedStamp)
{
    const auto stored = LoadRequisitionHeader(save.Db(), storedNumber);
    if (!stored)
        return save.Fail(documents::Texts::DocumentGone);
    // Example: 领料量 10 with 未加工量 6 means 4 were consumed, so it is refused.
    if (std::fabs(stored->issued - stored->unprocessed) > bounds::ZeroQuantity)
        return save.Refuse(Texts::RequisitionUsed, Texts::Notice, ui::Icon::Information);
    if (!save.CheckStored(requisitionKind(), storedNumber, loadedStamp))
        return false;
    // Puts the issued lines back, using the stored warehouse and not the one now chosen.
    return movements::ReverseMovementLines(save, storedNumber, {stored->warehouseId, 0});
}

double IssuedQuantity(const trade::ResolvedLines& lines)
{
    double issued = 0;
    for (const trade::ResolvedLine& l : lines)
        issued += l.Base();
    return issued;
}

std::optional<double> PreviewIssuedQuantity(data::Database& db, const trade::GoodsLines& lines)
{
    trade::GoodsLines ordered = lines;
    std::sort(ordered.begin(), ordered.end(),
              [](const trade::GoodsLine& a, const trade::GoodsLine& b) { return a.row < b.row; });
    double issued = 0;
    int expected = 1;
    for (const trade::GoodsLine& l : ordered) {
        // Counting stops at the first gap in row numbers, blank code or zero quantity. Example:
        // rows 1, 2 and 4 count only rows 1 and 2. Goods without a key give no preview.
        if (l.row != expected++ || l.code.trimmed().isEmpty() || std::fabs(l.quantity) <= bounds::ZeroQuantity)
            break;
        if (l.goodsId <= 0)
            return std::nullopt;
        issued += trade::BaseQuantity(db, l.goodsId, l.unit, l.quantity);
    }
    if (!std::isfinite(issued))
        return std::nullopt;
    return issued;
}

bool SaveProcessingRequisition(shell::Session& session, RequisitionHeader& header, const trade::GoodsLines& lines,
                               const QString& storedNumber)
{
    documents::SaveContext save(session);
    if (!checkChoices(save, header))
        return false;
    const auto resolved = movements::ResolveMovementLines(session.Db(), session.Messages(), lines);
    if (!resolved)
        return false;
    // Assemblies consume 未加工量 down to 0; a negative issue leaves them nothing to consume.
    if (IssuedQuantity(*resolved) < -bounds::ZeroQuantity)
        return save.Refuse(Texts::IssuedNegative);

    if (!save.Begin(Texts::WriteRequisition))
        return false;
    if (!keysExist(save, header))
        return false;
    // Unchanged lines keep the cost they were stored with, not today's 加权价.
    std::optional<double> storedCost;
    // Compared before the take-back, which reverses the stored lines.
    if (!storedNumber.isEmpty() && movements::SameAsStoredLines(save.Db(), storedNumber, *resolved))
        if (const auto stored = LoadRequisitionHeader(save.Db(), storedNumber))
            storedCost = stored->cost;
    if (!storedNumber.isEmpty() && !TakeBackRequisition(save, storedNumber, header.loadedStamp))
        return false;
    RequisitionHeader h = header;
    // FreeNumber may change h.number; the header passed in receives it on success.
    if (!save.FreeNumber(requisitionKind().headerTable, h.number, h.date, storedNumber))
        return false;
    const std::optional<double> cost = movements::PostMovementLines(save, h.number, *resolved, {h.warehouseId, 0});
    if (!cost)
        return false;
    h.cost = storedCost.value_or(*cost);
    h.issued = IssuedQuantity(*resolved);
    // A saved requisition starts wholly unprocessed. This holds for a re-save too, because
    // TakeBackRequisition refuses one that has been consumed.
    h.unprocessed = h.issued;
    if (!writeHeader(save, h, storedNumber))
        return false;
    if (!save.Commit(Texts::WriteRequisition))
        return false;
    // Read after commit, so the next save of this header is checked against what was just stored.
    h.loadedStamp = documents::StoredStamp(session.Db(), requisitionKind(), h.number);
    header = h;
    return true;
}

} // namespace warehouse::processing
