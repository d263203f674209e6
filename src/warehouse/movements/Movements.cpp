/*
 * Defines the three movement kinds, reads a stored movement header, and saves a movement in one
 * transaction. SaveMovement checks the transfer's warehouses and resolves the lines before
 * anything is written. Inside the transaction it checks that the chosen keys still exist, takes
 * back the stored version's lines, takes a free number, posts the lines and writes the header with
 * its cost, then commits. warehousesOf turns a header into the from/to pair that both posting and
 * reversal use, with 0 for the side a kind does not touch.
 */
#include "warehouse/movements/Movements.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "shell/Session.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/movements/MovementTexts.h"

namespace warehouse::movements {

// Each kind is a function-local static built on its first call, so the returned reference stays
// valid for the rest of the program.
const MovementKind& RequisitionKind()
{
    static const MovementKind kind{&data::Kind(data::Prefix::Requisition), MovementKind::Out,
                                   Texts::SaveRequisitionFailed};
    return kind;
}

const MovementKind& ReturnKind()
{
    static const MovementKind kind{&data::Kind(data::Prefix::Return), MovementKind::In, Texts::SaveReturnFailed};
    return kind;
}

const MovementKind& TransferKind()
{
    static const MovementKind kind{&data::Kind(data::Prefix::Transfer), MovementKind::Between,
                                   Texts::WriteTransferFailed};
    return kind;
}

// The kinds are tried in the order requisition, return, transfer, and the first one whose prefix
// begins the number is returned.
const MovementKind* MovementKindOfNumber(const QString& number)
{
    for (const MovementKind* k : {&RequisitionKind(), &ReturnKind(), &TransferKind()})
        if (number.startsWith(k->info->prefix))
            return k;
    return nullptr;
}

std::optional<MovementHeader> LoadMovementHeader(data::Database& db, const MovementKind& kind, const QString& number)
{
    std::optional<MovementHeader> header;
    // Transfers read their own table, which has two warehouse columns and no cost. The other kinds
    // take their header table from the kind and put 仓库ID and 成本 in the same positions, so the row
    // is read by columns 4 and 5 either way.
    const QString sql = kind.IsTransfer()
        ? QStringLiteral("select 单号, 日期, 员工ID, 备注, 调出仓库ID, 调入仓库ID from 调拨单 where 单号=?")
        : QStringLiteral("select 单号, 日期, 员工ID, 备注, 仓库ID, 成本 from %1 where 单号=?").arg(kind.info->headerTable);
    db.ForEachRow(sql, {number}, [&](const data::StatementRow& row) {
        MovementHeader h;
        h.number = row.Text(0);
        // Only the first ten characters are parsed, so a stored date followed by a time still
        // parses. Text that cannot be parsed gives an invalid QDate.
        h.date = QDate::fromString(row.Text(1).left(10), Qt::ISODate);
        h.salespersonId = int(row.Int(2));
        h.remark = row.Text(3);
        if (kind.IsTransfer()) {
            h.outWarehouseId = int(row.Int(4));
            h.inWarehouseId = int(row.Int(5));
        } else {
            h.warehouseId = int(row.Int(4));
            h.cost = row.Double(5);
        }
        // When no row matches, header stays nullopt.
        header = h;
    });
    return header;
}

namespace {

// A requisition from warehouse 3 gives from 3, to 0, and a return into warehouse 3 gives from 0,
// to 3. A transfer leaves the switch and returns both of its ids.
MovementWarehouses warehousesOf(const MovementKind& kind, const MovementHeader& h)
{
    switch (kind.direction) {
    case MovementKind::Out:
        return {h.warehouseId, 0};
    case MovementKind::In:
        return {0, h.warehouseId};
    case MovementKind::Between:
        break;
    }
    return {h.outWarehouseId, h.inWarehouseId};
}

// The choices of the window must still exist when the save runs: stock
// moved into a deleted warehouse would be held nowhere.
bool chosenKeysExist(documents::SaveContext& save, const MovementKind& kind, const MovementHeader& h)
{
    data::Database& db = save.Db();
    const auto exists = [&db](const QString& table, const QString& key, int id) {
        return db.ScalarInt(QStringLiteral("select count(*) from %1 where %2=?").arg(table, key), {id}) > 0;
    };
    const MovementWarehouses where = warehousesOf(kind, h);
    // A side of 0 is not touched by the kind and is not looked up.
    for (int warehouse : {where.from, where.to})
        if (warehouse != 0 && !exists(QStringLiteral("仓库资料"), QStringLiteral("仓库ID"), warehouse))
            return save.Fail(documents::Texts::KeyGone(Texts::WarehouseSubject));
    // A header with no warehouse on either side fails with the same message as a deleted
    // warehouse.
    if (where.from == 0 && where.to == 0)
        return save.Fail(documents::Texts::KeyGone(Texts::WarehouseSubject));
    // A salesperson of 0 means none was chosen and is not checked.
    if (h.salespersonId != 0 && !exists(QStringLiteral("员工资料"), QStringLiteral("员工ID"), h.salespersonId))
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("业务员")));
    return true;
}

bool reverseStored(documents::SaveContext& save, const MovementKind& kind, const QString& storedNumber,
                   const QString& loadedStamp)
{
    // The lines are taken back from the warehouses of the stored header, not the ones now chosen.
    // A document moved to another warehouse therefore returns its stock to the warehouse it was
    // first posted to.
    const auto stored = LoadMovementHeader(save.Db(), kind, storedNumber);
    if (!stored)
        return save.Fail(documents::Texts::DocumentGone);
    if (!save.CheckStored(*kind.info, storedNumber, loadedStamp))
        return false;
    return ReverseMovementLines(save, storedNumber, warehousesOf(kind, *stored));
}

bool writeHeader(documents::SaveContext& save, const MovementKind& kind, const MovementHeader& h,
                 const QString& storedNumber)
{
    // The four shared columns come first and the kind's two follow, and values and columns are
    // appended in the same order.
    QVariantList values{h.number, h.date, h.salespersonId, h.remark};
    QStringList columns{QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("员工ID"), QStringLiteral("备注")};
    if (kind.IsTransfer()) {
        values << h.outWarehouseId << h.inWarehouseId;
        columns << QStringLiteral("调出仓库ID") << QStringLiteral("调入仓库ID");
    } else {
        values << h.warehouseId << h.cost;
        columns << QStringLiteral("仓库ID") << QStringLiteral("成本");
    }
    return save.WriteHeader(kind.info->headerTable, columns, values, storedNumber, kind.saveFailed);
}

} // namespace

bool SaveMovement(shell::Session& session, const MovementKind& kind, MovementHeader& header,
                  const trade::GoodsLines& lines, const QString& storedNumber)
{
    documents::SaveContext save(session);
    // This is checked before the transaction begins. Two equal ids are refused, including a
    // transfer where neither warehouse is chosen (0 and 0).
    if (kind.IsTransfer() && header.outWarehouseId == header.inWarehouseId)
        return save.Refuse(Texts::SameWarehouse);
    // The lines are resolved before Begin, so a bad row is reported without opening the
    // transaction.
    const std::optional<trade::ResolvedLines> resolved = ResolveMovementLines(session.Db(), session.Messages(), lines);
    if (!resolved)
        return false;

    if (!save.Begin(kind.saveFailed))
        return false;
    if (!chosenKeysExist(save, kind, header))
        return false;
    // Unchanged lines keep the cost they were stored with, not today's 加权价.
    std::optional<double> storedCost;
    // The stored cost is read before the stored lines are reversed, and only when the resolved
    // lines match them. Transfers carry no cost and skip this.
    if (!storedNumber.isEmpty() && !kind.IsTransfer() && SameAsStoredLines(save.Db(), storedNumber, *resolved))
        if (const auto stored = LoadMovementHeader(save.Db(), kind, storedNumber))
            storedCost = stored->cost;
    if (!storedNumber.isEmpty() && !reverseStored(save, kind, storedNumber, header.loadedStamp))
        return false;

    // The save works on a copy, so the caller's header changes only after the commit and a failure
    // leaves it as shown.
    MovementHeader h = header;
    if (!save.FreeNumber(kind.info->headerTable, h.number, h.date, storedNumber))
        return false;
    const std::optional<double> cost = PostMovementLines(save, h.number, *resolved, warehousesOf(kind, h));
    if (!cost)
        return false;
    // An edited requisition whose lines match the stored ones keeps its stored 成本 even if posting
    // returned a different cost. A transfer always writes 0.
    h.cost = kind.IsTransfer() ? 0.0 : storedCost.value_or(*cost);
    if (!writeHeader(save, kind, h, storedNumber))
        return false;
    if (!save.Commit(kind.saveFailed))
        return false;
    // The stamp is read after the commit, so the next save from the same window is checked against
    // this version.
    h.loadedStamp = documents::StoredStamp(session.Db(), *kind.info, h.number);
    header = h;
    return true;
}

} // namespace warehouse::movements
