#pragma once

#include "documents/posting/SettlementKind.h"
#include "trade/MoneyPosting.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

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

// A repair return (goods back from the repairer: 未修数量 moves to
// 未取数量) or a customer pickup (goods handed over: 未取数量 falls).
using posting::SettlementKind;

const SettlementKind& ReturnKind();
const SettlementKind& PickupKind();

// A shipment that still has something to settle, in the order listed.
struct OpenShipment {
    QDate date;
    QString number;
    double due = 0;  // 未修数量 (return) / 未取数量 (pickup)
};
std::vector<OpenShipment> ListOpenShipments(data::Database& db, const SettlementKind& kind, int partnerId);

struct SettlementHeader {
    QString number;
    QDate date;
    int partnerId = 0;
    int salespersonId = 0;
    QString remark;
    std::optional<double> due;      // 应收数量 / 应取数量 box; nullopt when empty
    std::optional<double> received; // 实收数量 / 实取数量 box; nullopt when empty
    // The stored document as the window showed it (documents::StoredStamp);
    // a save refuses to overwrite a version saved elsewhere since. Empty: no check.
    QString loadedStamp;
};

std::optional<SettlementHeader> LoadSettlementHeader(data::Database& db, const SettlementKind& kind,
                                                     const QString& number);

// Gives back what a stored return or pickup settled to its shipments'
// counters and removes its allocations, inside the save or delete's
// transaction. A return whose goods the customer has since picked up cannot
// be taken back (the shipment's 未取数量 would go below zero); nor a stored
// document that is no longer the version `loadedStamp` names (empty: no check).
bool TakeBackRepairSettlement(documents::SaveContext& save, const SettlementKind& kind, const QString& storedNumber,
                              const QString& loadedStamp);

// Saves a return or pickup in one transaction. Rows are the grid's rows from
// row 1 down to the first row without a shipment number; the ticked ones are
// settled. A stored document's settlement is taken back first (a return
// only while the customer has not picked up what it brought back). Every
// ticked row must name an open shipment of the partner and settle no more
// than it still has open, so no counter goes below zero. On success
// header.number is the number stored under and loadedStamp its new stamp.
bool SaveRepairSettlement(shell::Session& session, const SettlementKind& kind, SettlementHeader& header,
                          const std::vector<trade::AllocationRow>& rows, const QString& storedNumber);

// "自动收货" / "自动取货": with a total, ticks the rows in order and fills each
// up to its due quantity until the total is spread (what is left when the
// rows run out stays unallocated, and the save reports the difference);
// without one, every row settles its whole due quantity. Returns the
// received total to show.
double DistributeReceived(std::vector<trade::AllocationRow>& rows, std::optional<double> total);

// Sum of the settled column over the ticked rows: what the document settles.
double SettledTotal(const std::vector<trade::AllocationRow>& rows);

} // namespace warehouse::repairs
