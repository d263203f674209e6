#pragma once

// The movement shop with what processing and repairs need: two processors
// (suppliers), a customer, a logistics company and the finished goods "P1",
// and helpers that save documents through the rules.

#include "MovementFixture.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "data/RecordSet.h"
#include "documents/DocumentWindow.h"
#include "shell/Session.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipment.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

namespace docs_fixture {

using namespace warehouse::processing;
using namespace warehouse::repairs;

struct Shop : movement_fixture::Shop {
    int processor = 0;   // 加工厂
    int other = 0;       // 二厂
    int customer = 0;    // 老王
    int logistics = 0;   // 顺路物流
    qint64 product = 0;  // "P1" by the piece, no purchases yet
};

inline Shop SetUpShop(data::Database& db)
{
    Shop shop;
    static_cast<movement_fixture::Shop&>(shop) = movement_fixture::SetUpShop(db);
    shop.processor = fixture::AddSupplier(db, QStringLiteral("加工厂"));
    shop.other = fixture::AddSupplier(db, QStringLiteral("二厂"));
    shop.customer = fixture::AddCustomer(db, QStringLiteral("老王"));
    db.ExecuteSql(QStringLiteral("insert into 物流公司 (名称) values ('顺路物流')"));
    shop.logistics = int(db.LastInsertId());
    shop.product = fixture::AddGoods(db, QStringLiteral("P1"), QStringLiteral("个"), {{QStringLiteral("个"), 1, 0, 50}});
    return shop;
}

// A processing requisition from 主仓库; its number, empty when refused.
inline QString SaveRequisition(shell::Session& s, const Shop& shop, int method, const data::GoodsLines& lines)
{
    RequisitionHeader h;
    h.date = s.WorkDate;
    h.number = data::NewDocumentNumberFor(s.Db(), QStringLiteral("JL"), h.date);
    h.salespersonId = 1;
    h.warehouseId = shop.main;
    h.method = method;
    h.processorId = method == Outsourced ? shop.processor : 0;
    return SaveProcessingRequisition(s, h, lines) ? h.number : QString();
}

// The requisition row of an assembly, ticked with what is processed now.
inline ConsumptionRow Consume(data::Database& db, const QString& requisition, double processed, double unitFee)
{
    ConsumptionRow r;
    r.requisition = requisition;
    r.issued = db.ScalarDouble(QStringLiteral("select 领料量 from 加工领料单 where 单号=?"), {requisition});
    r.unprocessed = db.ScalarDouble(QStringLiteral("select 未加工量 from 加工领料单 where 单号=?"), {requisition});
    r.processed = processed;
    r.unitFee = unitFee;
    r.fee = money::LineAmount(processed, unitFee);
    r.ticked = true;
    return r;
}

inline AssemblyHeader Assembly(shell::Session& s, const Shop& shop, int method)
{
    AssemblyHeader h;
    h.date = s.WorkDate;
    h.number = data::NewDocumentNumberFor(s.Db(), QStringLiteral("JG"), h.date);
    h.method = method;
    h.warehouseId = shop.second;
    h.processorId = method == Outsourced ? shop.processor : 0;
    h.salespersonId = 1;
    return h;
}

// An assembly of `made` pieces of P1 at `price`; its number, empty when refused.
inline QString SaveAssemblyOf(shell::Session& s, const Shop& shop, int method, const ConsumptionRows& rows,
                              double made, double price)
{
    AssemblyHeader h = Assembly(s, shop, method);
    const data::GoodsLines outputs{fixture::Line(1, QStringLiteral("P1"), QStringLiteral("个"), made, price)};
    return SaveAssembly(s, h, rows, outputs) ? h.number : QString();
}

// A shipment of the customer's goods to 加工厂 for repair; its number, empty when refused.
inline QString SaveShipment(shell::Session& s, const Shop& shop, const data::GoodsLines& lines)
{
    ShipmentHeader h;
    h.date = s.WorkDate;
    h.number = data::NewDocumentNumberFor(s.Db(), QStringLiteral("FF"), h.date);
    h.customerId = shop.customer;
    h.supplierId = shop.processor;
    h.logisticsId = shop.logistics;
    h.salespersonId = 1;
    h.waybill = QStringLiteral("SF1001");
    return SaveRepairShipment(s, h, lines) ? h.number : QString();
}

inline double Counter(data::Database& db, const QString& shipment, const QString& column)
{
    return db.ScalarDouble(QStringLiteral("select %1 from 返修发货单 where 单号=?").arg(column), {shipment});
}

// Every figure processing and repairs write, as text: two equal snapshots
// mean a save moved nothing.
inline QString Snapshot(data::Database& db)
{
    const QStringList queries{
        QStringLiteral("select 货品ID, 总库存量, 加权价, 权数 from 货品资料 order by 1"),
        QStringLiteral("select 货品ID, 仓库ID, 库存量 from 分仓库存 order by 1, 2"),
        QStringLiteral("select 供应商ID, 应付款 from 供应商资料 order by 1"),
        QStringLiteral("select * from 加工领料单 order by 单号"),
        QStringLiteral("select * from 加工组装单 order by 单号"),
        QStringLiteral("select 单号, 领料单号, 未加工量, 本次加工, 加工单价, 加工费 from 加工料单表 order by ID"),
        QStringLiteral("select 单号, 货品ID, 单位名称, 数量, 单价, 金额, 摘要 from 业务单货品表 order by ID"),
        QStringLiteral("select 单号, 货品ID, 单位, 数量, 摘要 from 出入库明细 order by ID"),
        QStringLiteral("select * from 返修发货单 order by 单号"),
        QStringLiteral("select * from 返修回货单 order by 单号"),
        QStringLiteral("select * from 客户取货单 order by 单号"),
        QStringLiteral("select 单号, 单据单号, 应收付金额, 实收付金额, 摘要 from 收付款明细表 order by ID"),
    };
    QStringList out;
    for (const QString& q : queries) {
        data::RecordSet rs(db);
        rs.OpenRecordSet(q);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.FieldCount(); ++c)
                cells << rs.Value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        out << QStringLiteral("--");
    }
    return out.join(QLatin1Char('\n'));
}

// The open document window of a kind (the last one found), else nullptr.
template <class W>
W* OpenWindow()
{
    W* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(top))
            found = w;
    return found;
}

// Closes every document window a test left open. Deleting a window deletes
// its own top-level popups too, so they are held by QPointer.
inline void DeleteDocumentWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<documents::DocumentWindow*>(w))
            windows << w;
    qDeleteAll(windows);
}

} // namespace docs_fixture
