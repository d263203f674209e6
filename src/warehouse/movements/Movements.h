#pragma once

#include "trade/GoodsLine.h"

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Database;
struct DocumentKindInfo;
}
namespace shell {
class Session;
}

namespace warehouse::movements {

// What tells a requisition (领料单, goods leave the warehouse), a return
// (退料单, goods come back) and a transfer (调拨单, goods move between two
// warehouses) apart.
struct MovementKind {
    const data::DocumentKindInfo* info;  // prefix, header table, caption, menu command
    enum Direction { Out, In, Between } direction;
    QString saveFailed;                  // "保存领料单失败！" ...
    bool IsTransfer() const { return direction == Between; }
};

const MovementKind& RequisitionKind();
const MovementKind& ReturnKind();
const MovementKind& TransferKind();
// The kind of a number's prefix; nullptr when it is none of the three.
const MovementKind* MovementKindOfNumber(const QString& number);

// The header of a movement. A requisition or return names one warehouse; a
// transfer names the warehouse the goods leave and the one they enter.
struct MovementHeader {
    QString number;
    QDate date;
    int salespersonId = 0;
    int warehouseId = 0;     // requisition, return
    int outWarehouseId = 0;  // transfer: 调出仓库ID
    int inWarehouseId = 0;   // transfer: 调入仓库ID
    QString remark;
    double cost = 0;         // 成本 of a requisition or return, set by the save
    // The stamp of the stored document as the window showed it; a save
    // refuses to overwrite a version saved elsewhere since. Empty: no check.
    QString loadedStamp;
};

// The stored header; nullopt when no document of the kind has the number.
std::optional<MovementHeader> LoadMovementHeader(data::Database& db, const MovementKind& kind, const QString& number);

// Saves a movement in one transaction: a stored one (storedNumber not empty)
// first takes back its stored lines from its stored warehouses; then the
// lines are posted, 成本 is their cost at the goods' 加权价, and the header
// is written under a free number of its date. Refused before anything is
// written: no lines (or a first row without goods or quantity), a line the
// rules cannot post (named by its row), a transfer within one warehouse, a
// warehouse that no longer exists, a stored document changed elsewhere since
// it was shown (loadedStamp). On success the header holds the number
// it was stored under and its cost; failures show their message and leave
// session.OperationOk false.
bool SaveMovement(shell::Session& session, const MovementKind& kind, MovementHeader& header,
                  const trade::GoodsLines& lines, const QString& storedNumber = {});

} // namespace warehouse::movements
