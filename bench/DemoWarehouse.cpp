/*
 * Drives the warehouse side of the demo, day by day: transfers between the shop floor and the back
 * room, own-use requisitions and returns, outsourced gift-basket processing, customer repairs and
 * a month-end stocktake. Each document is saved through the warehouse and payment modules. Only
 * after a save succeeds does the code update its own Goods counts (stock on the floor, back in the
 * back room), so those counts mirror the books, and the stocktake checks that they do. Day is the
 * entry point and needs consecutive days, because processing and repairs keep state in members
 * between the days of a 30-day cycle.
 */
#include "DemoWarehouse.h"

#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "trade/payments/Payments.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipment.h"
#include "warehouse/stocktake/StocktakeSheet.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace bench::demo {

namespace {

namespace mv = warehouse::movements;
namespace pr = warehouse::processing;
namespace rp = warehouse::repairs;

// Requisition and Return each have their own movement kind; the two transfers share the transfer
// kind and differ only in direction.
enum Movement { Requisition, Return, ToBackRoom, ToShopFloor };

} // namespace

bool DemoWarehouse::move(const QDate& day, int which, const Lot& lot, const QString& remark)
{
    const mv::MovementKind& kind = which == Requisition ? mv::RequisitionKind()
                                   : which == Return    ? mv::ReturnKind()
                                                        : mv::TransferKind();
    mv::MovementHeader h;
    h.date = day;
    h.number = data::NewDocumentNumberFor(b.db, kind.info->prefix, day);
    h.salespersonId = b.Salesperson();
    h.warehouseId = kShopFloor;
    // Only ToShopFloor moves out of the back room; every other case records the shop floor as out
    // and the back room as in.
    h.outWarehouseId = which == ToShopFloor ? kBackRoom : kShopFloor;
    h.inWarehouseId = which == ToShopFloor ? kShopFloor : kBackRoom;
    h.remark = remark;
    if (!mv::SaveMovement(b.session, kind, h, LotLines(lot)))
        return false;
    for (const auto& [g, quantity] : lot) {
        // Requisitions and transfers to the back room lower shelf stock, while returns and
        // transfers to the floor raise it. Only transfers change the back-room count: moving 18 of
        // a good with stock 30 leaves stock 12 and back 18.
        g->stock += which == Requisition || which == ToBackRoom ? -quantity : quantity;
        if (which == ToBackRoom || which == ToShopFloor)
            g->back += which == ToBackRoom ? quantity : -quantity;
    }
    return true;
}

bool DemoWarehouse::FromBackRoom(const QDate& day, Lot& low)
{
    Lot fetched;
    for (auto line = low.begin(); line != low.end();) {
        // A good with anything in the back room leaves the low list and is fetched, up to what its
        // line asked for: back 5 against a request of 12 fetches 5. Goods with no back-room stock
        // stay in low for the caller.
        if (line->first->back >= 1) {
            fetched.push_back({line->first, std::min(line->first->back, line->second)});
            line = low.erase(line);
        } else {
            ++line;
        }
    }
    // When nothing could be fetched this counts as success, and no empty transfer is saved.
    return fetched.empty() || move(day, ToShopFloor, fetched, QStringLiteral("后仓补货上架"));
}

bool DemoWarehouse::Day(const QDate& day, int dayIndex)
{
    // Whole cases beyond a full shelf go to the back room, once a week.
    if (dayIndex % 7 == 3) {
        Lot full;
        for (Goods& g : b.goods)
            if (g.supplier != 0 && g.stock >= 2 * ReorderLot(g) && full.size() < 10)
                full.push_back({&g, g.stock - ReorderLot(g)});
        if (!full.empty() && !move(day, ToBackRoom, full, QStringLiteral("整箱入后仓")))
            return false;
    }
    // Bags, soap and paper for the shop itself (whatever is at hand in a
    // catalogue without them); what is left comes back.
    if (dayIndex % 10 == 4) {
        m_ownUse.clear();
        // Runs on days 4, 14, 24 and so on. The first pass takes 日用品 goods and the second anything
        // else, so other goods fill in only when fewer than two household goods have at least 3.
        // Two of each are issued.
        for (bool household : {true, false})
            for (Goods& g : b.goods)
                if ((g.category == QStringLiteral("日用品")) == household && g.supplier != 0 && g.stock >= 3
                    && m_ownUse.size() < 2)
                    m_ownUse.push_back({&g, 2});
        if (!m_ownUse.empty() && !move(day, Requisition, m_ownUse, QStringLiteral("店内自用")))
            return false;
    }
    // Four days later one unit of the first issued good comes back. The list is then cleared so it
    // is returned only once.
    if (dayIndex % 10 == 8 && !m_ownUse.empty()) {
        if (!move(day, Return, {{m_ownUse.front().first, 1}}, QStringLiteral("未用完退回")))
            return false;
        m_ownUse.clear();
    }
    const int cycleDay = dayIndex % 30;
    if (!processing(day, cycleDay) || !repairs(day, cycleDay))
        return false;
    // The stocktake runs only when tomorrow falls in another month, that is, on the last day of
    // the month.
    return day.addDays(1).month() == day.month() || stocktake(day);
}

// The shelf counted on the last day of the month: all agrees but for a
// broken bottle or two, which the adjustment takes out by a requisition.
bool DemoWarehouse::stocktake(const QDate& day)
{
    namespace st = warehouse::stocktake;
    const QString method = QStringLiteral("领料");
    // The same method is used to load the sheet and to build the adjustment lines, so the
    // differences become the requisition saved below.
    st::StocktakeSheet sheet = st::LoadStocktakeSheet(b.db, kShopFloor, method);
    std::unordered_map<qint64, Goods*> byId;
    for (Goods& g : b.goods)
        byId[g.id] = &g;
    std::vector<st::StocktakeRow*> breakable;
    for (st::StocktakeRow& row : sheet) {
        // The books and what the generator put on the shelf must agree.
        const auto g = byId.find(row.goodsId);
        // A gap above 1e-6 between the book quantity and the tracked stock prints the good's name
        // to stderr and stops the run.
        if (g != byId.end() && std::abs(g->second->stock - row.held) > 1e-6) {
            std::fprintf(stderr, "\n%s: %s\n", qPrintable(row.name), qPrintable(QStringLiteral("帐面库存与生成的不符")));
            return false;
        }
        // Rows with stock are counted as they stand; only rows holding at least 6 can lose a unit.
        if (row.held > 0)
            row.SetCounted(row.held);
        if (row.held >= 6)
            breakable.push_back(&row);
    }
    // One or two breakages, chosen by the seeded Percent. Each picked row loses one unit and is
    // removed from the list, so no row breaks twice.
    for (int broken = 1 + b.Percent() % 2; broken > 0 && !breakable.empty(); --broken) {
        const auto row = breakable.begin() + b.Pick(0, int(breakable.size()) - 1);
        (*row)->SetCounted((*row)->held - 1);
        breakable.erase(row);
    }
    const trade::GoodsLines lines = st::StocktakeAdjustmentLines(sheet, method);
    if (lines.empty())
        return true;
    Lot lot;
    for (const trade::GoodsLine& line : lines)
        lot.push_back({byId.at(line.goodsId), line.quantity});
    return move(day, Requisition, lot, QStringLiteral("月末盘点调整"));
}

// Snacks issued to the processor from the 9th day of a cycle, packed into
// gift baskets by the 13th, the packing fee paid on the 20th.
bool DemoWarehouse::processing(const QDate& day, int cycleDay)
{
    const int processor = b.suppliers;
    Goods* basket = b.Made();
    if (!basket)
        return true;
    // Resetting on day 9 lets the materials go out once per cycle, on the first of days 9 to 12
    // with enough stock.
    if (cycleDay == 9)
        m_issued = false;
    if (cycleDay >= 9 && cycleDay <= 12 && !m_issued) {
        Lot materials;
        // Snacks come first and then other goods, up to three goods of 6 each, taken only from
        // goods holding at least 8.
        for (bool snack : {true, false})
            for (Goods& g : b.goods)
                if ((g.category == QStringLiteral("零食")) == snack && g.supplier != 0 && g.stock >= 8
                    && materials.size() < 3)
                    materials.push_back({&g, 6});
        if (materials.empty())
            return true;
        pr::RequisitionHeader r;
        r.date = day;
        r.number = data::NewDocumentNumberFor(b.db, data::Prefix::ProcessingRequisition, day);
        r.salespersonId = 1;
        r.warehouseId = kShopFloor;
        r.method = pr::Outsourced;
        r.processorId = processor;
        r.remark = QStringLiteral("节日礼品篮用料");
        if (!pr::SaveProcessingRequisition(b.session, r, LotLines(materials)))
            return false;
        for (const auto& [g, quantity] : materials)
            g->stock -= quantity;
        m_issued = true;
    }
    // On day 13 every open requisition of this processor is marked fully processed at a fee of 1.5
    // per unit. The basket count is the processed units divided by three, rounded down: three
    // materials of 6 give 18 units, 6 baskets and a fee of 9 per row.
    if (cycleDay == 13) {
        pr::ConsumptionRows rows = pr::ListOpenRequisitions(b.db, pr::Outsourced, processor);
        if (rows.empty())
            return true;
        double baskets = 0;
        for (pr::ConsumptionRow& row : rows) {
            row.ticked = true;
            row.processed = row.unprocessed;
            row.unitFee = 1.5;
            row.fee = money::LineAmount(row.processed, row.unitFee);
            baskets += row.processed;
        }
        baskets = std::floor(baskets / 3);
        // The basket's unit cost comes from the cost sources of the ticked rows; if the costing
        // fails, the day fails.
        const pr::CostResult cost = pr::AssemblyUnitPrice(pr::CostSources(b.db, rows), basket->code, baskets);
        if (!cost.ok)
            return false;
        Lot output{{basket, baskets}};
        trade::GoodsLines lines = LotLines(output);
        // The price is rounded to cents first and the amount is recomputed from the rounded price.
        lines.front().price = money::RoundCents(cost.unitPrice);
        lines.front().amount = money::LineAmount(baskets, lines.front().price);
        pr::AssemblyHeader a;
        a.date = day;
        a.number = data::NewDocumentNumberFor(b.db, data::Prefix::Assembly, day);
        a.method = pr::Outsourced;
        a.processorId = processor;
        a.warehouseId = kShopFloor;
        a.salespersonId = 1;
        a.remark = QStringLiteral("礼品篮组装");
        if (!pr::SaveAssembly(b.session, a, rows, lines))
            return false;
        basket->stock += baskets;
    }
    if (cycleDay == 20) {
        using namespace trade::payments;
        std::vector<trade::AllocationRow> rows = ListOpenDocuments(b.db, ProcessingPaymentKind(), processor);
        PaymentHeader h;
        h.date = day;
        h.number = data::NewDocumentNumberFor(b.db, data::Prefix::ProcessingPayment, day);
        h.partnerId = processor;
        h.salespersonId = 1;
        h.amount = AutoAllocate(rows, std::nullopt);
        // Pays from the bank only if at least 500 would remain afterwards, otherwise from cash:
        // with a fee of 27 and a bank balance of 520, cash is used. Method 1 goes with the bank
        // and 0 with cash.
        h.accountId = b.Balance(kBank) >= h.amount + 500 ? kBank : kCash;
        h.method = h.accountId == kBank ? 1 : 0;
        h.type = PayOpenDocuments;
        // Nothing is saved when nothing is owed or when the chosen account cannot cover the
        // amount, so balances do not go below zero.
        if (h.amount > 0 && b.Balance(h.accountId) >= h.amount && !SavePayment(b.session, ProcessingPaymentKind(), h, rows))
            return false;
    }
    return true;
}

// A customer's kettle shipped to its supplier for repair on the 7th day of
// a cycle, back on the 14th, picked up on the 17th.
bool DemoWarehouse::repairs(const QDate& day, int cycleDay)
{
    Goods* appliance = b.Find(QStringLiteral("小家电"));
    // Repairs run only when the catalogue has a 小家电 good and a carrier was set up.
    if (!appliance || b.logistics == 0)
        return true;
    if (cycleDay == 7) {
        rp::ShipmentHeader ship;
        ship.date = day;
        ship.number = data::NewDocumentNumberFor(b.db, data::Prefix::RepairShipment, day);
        // The customer and the appliance's own supplier are kept in members for the return and
        // pickup later in the cycle.
        m_repairCustomer = b.Pick(1, b.customers);
        m_repairer = appliance->supplier;
        ship.customerId = m_repairCustomer;
        ship.supplierId = m_repairer;
        ship.logisticsId = b.logistics;
        ship.salespersonId = 1;
        ship.waybill = QStringLiteral("SD%1").arg(day.toString(QStringLiteral("yyyyMMdd")));
        ship.remark = QStringLiteral("不加热，保修期内");
        if (!rp::SaveRepairShipment(b.session, ship, LotLines({{appliance, 1}})))
            return false;
    }
    // Day 14 settles with the repairer and day 17 with the customer. Until a first shipment is
    // made, m_repairCustomer is 0 and both days are skipped.
    if ((cycleDay == 14 || cycleDay == 17) && m_repairCustomer != 0) {
        const rp::SettlementKind& kind = cycleDay == 14 ? rp::ReturnKind() : rp::PickupKind();
        rp::SettlementHeader h;
        h.date = day;
        h.number = data::NewDocumentNumberFor(b.db, kind.prefix, day);
        h.partnerId = cycleDay == 14 ? m_repairer : m_repairCustomer;
        h.salespersonId = 1;
        std::vector<trade::AllocationRow> rows;
        double due = 0;
        for (const rp::OpenShipment& o : rp::ListOpenShipments(b.db, kind, h.partnerId)) {
            // Each open shipment becomes a row carrying its full due, and the dues add up to the
            // header's due; DistributeReceived then gives the received total.
            rows.push_back({o.date, o.number, o.due, 0, false, {}});
            due += o.due;
        }
        if (rows.empty())
            return true;
        h.due = due;
        h.received = rp::DistributeReceived(rows, std::nullopt);
        if (!rp::SaveRepairSettlement(b.session, kind, h, rows, {}))
            return false;
    }
    return true;
}

} // namespace bench::demo
