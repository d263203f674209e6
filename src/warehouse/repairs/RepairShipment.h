#pragma once

#include "trade/GoodsLine.h"

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}
namespace shell {
class Session;
}

namespace warehouse::repairs {

// A customer's goods sent to a supplier for repair (返修发货单). Its lines are
// quantity-only lines in 出入库明细 and move no stock; the shipment counts
// what is still at the repairer (未修数量) and what is back waiting for the
// customer (未取数量).
struct ShipmentHeader {
    QString number;
    QDate date;
    int customerId = 0;
    int supplierId = 0;
    int logisticsId = 0;
    int salespersonId = 0;
    QString waybill;   // 号码
    QString remark;
    double shipped = 0;   // 返货数量, set by the save
    double unrepaired = 0; // 未修数量
    double waiting = 0;   // 未取数量
    // The stored shipment as the window showed it; empty: no check.
    QString loadedStamp;
};

std::optional<ShipmentHeader> LoadShipmentHeader(data::Database& db, const QString& number);

// Takes back a stored shipment's lines (they moved no stock) inside the
// save or delete's transaction. Refused once anything of it has come back,
// or when the stored one is no longer the version `loadedStamp` names
// (empty: no check).
bool TakeBackShipment(documents::SaveContext& save, const QString& storedNumber, const QString& loadedStamp);

// Saves a shipment in one transaction. Refused before anything is written:
// a missing customer, supplier, logistics company or salesperson, an empty
// waybill number, lines the rules cannot take (named by their row) and a
// total quantity of 0. A stored shipment can be saved again only while
// nothing of it has come back; its lines are then replaced. 返货数量 and
// 未修数量 are the sum of the quantities of the stored lines. On success
// the header holds the number stored under and the quantities.
bool SaveRepairShipment(shell::Session& session, ShipmentHeader& header, const trade::GoodsLines& lines,
                        const QString& storedNumber = {});

} // namespace warehouse::repairs
