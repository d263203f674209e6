#pragma once

#include "trade/GoodsLine.h"
#include "trade/StockPosting.h"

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

namespace warehouse::processing {

// 加工方式
enum ProcessingMethod { OwnWorkshop = 0, Outsourced = 1 };

// Materials issued from a warehouse for processing (加工领料单). They leave
// stock as a requisition's do; 领料量 is what was issued in base units and
// 未加工量 the part no assembly has consumed yet.
struct RequisitionHeader {
    QString number;
    QDate date;
    int salespersonId = 0;
    int warehouseId = 0;
    int method = -1;       // ProcessingMethod; -1 when none is chosen
    int processorId = 0;   // outsourced only
    QString remark;
    double cost = 0;       // 成本 of the issued lines, set by the save
    double issued = 0;     // 领料量, set by the save
    double unprocessed = 0; // 未加工量
    // The stored requisition as the window showed it; empty: no check.
    QString loadedStamp;
};

std::optional<RequisitionHeader> LoadRequisitionHeader(data::Database& db, const QString& number);

// Takes back what a stored requisition issued: its lines go back into its
// stored warehouse and are removed. Refused once an assembly has consumed
// any of it (it is part of that assembly's cost), or when the stored one is
// no longer the version `loadedStamp` names (empty: no check). Runs inside
// the save or delete's transaction.
bool TakeBackRequisition(documents::SaveContext& save, const QString& storedNumber, const QString& loadedStamp);

// The quantity issued by lines in base units: exactly the lines that are
// posted, so 成本 ÷ 领料量 is the cost of one issued unit.
double IssuedQuantity(const trade::ResolvedLines& lines);

// The issued quantity of a grid's lines as the window shows it before the
// save; nullopt when a line could not be posted (nothing is shown then).
std::optional<double> PreviewIssuedQuantity(data::Database& db, const trade::GoodsLines& lines);

// Saves a processing requisition in one transaction: a stored one takes its
// lines back from its stored warehouse first, and is refused once an
// assembly has consumed any of it. Refused before anything is written: no
// warehouse, salesperson or method, an outsourced requisition without
// processor, lines the rules cannot post. On success the header holds the
// number stored under, its cost and its issued quantity.
bool SaveProcessingRequisition(shell::Session& session, RequisitionHeader& header, const trade::GoodsLines& lines,
                               const QString& storedNumber = {});

} // namespace warehouse::processing
