#pragma once

#include "trade/GoodsLine.h"
#include "warehouse/processing/AssemblyCost.h"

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

namespace warehouse::processing {

// An assembly (加工组装单): consumes part or all of the unprocessed quantity
// of requisitions, receives the finished goods into a warehouse and, for
// outsourced work, owes the processing fee to the processor.
struct AssemblyHeader {
    QString number;
    QDate date;
    int method = 0;        // ProcessingMethod
    int warehouseId = 0;   // receiving warehouse, stored for every assembly
    int processorId = 0;   // outsourced only
    int salespersonId = 0;
    QString remark;
    double fee = 0;        // 应付款: the fees of the consumed requisitions, set by the save
    double open = 0;       // 未付款: what is still owed to the processor
};

// One requisition row of the assembly's list.
struct ConsumptionRow {
    QDate date;
    QString requisition;    // 领料单号
    double issued = 0;      // 领料量
    double unprocessed = 0; // 未加工量 before this assembly
    double processed = 0;   // 本次加工
    double unitFee = 0;     // 加工单价
    double fee = 0;         // 加工费
    bool ticked = false;    // 加工
};
using ConsumptionRows = std::vector<ConsumptionRow>;

// The requisitions an assembly may consume: not yet wholly processed, of the
// method and (outsourced) of the processor, oldest first.
ConsumptionRows ListOpenRequisitions(data::Database& db, int method, int processorId);

// The fee of the ticked rows in cents: what the assembly owes.
double AssemblyFee(const ConsumptionRows& rows);

// What "计算成本" needs of the ticked rows: each requisition's 成本.
std::vector<CostSource> CostSources(data::Database& db, const ConsumptionRows& rows);

std::optional<AssemblyHeader> LoadAssemblyHeader(data::Database& db, const QString& number);
// The requisitions an assembly consumed, ticked, as they were consumed.
ConsumptionRows LoadConsumption(data::Database& db, const QString& number);

// Saves a new assembly in one transaction: each ticked requisition's
// 未加工量 falls by 本次加工 (never below 0, checked against the stored value),
// the consumption is recorded in 加工料单表, the finished goods enter the
// receiving warehouse and the weighted price at their unit price, and an
// outsourced assembly raises the processor's 应付款 by its fee. A stored
// assembly (storedNumber not empty) is refused: its effects are applied once.
// On success the header holds its number, fee and open amount.
bool SaveAssembly(shell::Session& session, AssemblyHeader& header, const ConsumptionRows& rows,
                  const trade::GoodsLines& outputs, const QString& storedNumber = {});

// 删除单据 inside the delete's transaction: what each consumed requisition
// gave goes back to its 未加工量, the finished goods leave the receiving
// warehouse and the weighted price, an outsourced fee leaves the
// processor's 应付款, and header and consumption rows are removed.
bool DeleteAssembly(documents::SaveContext& save, const QString& number);

} // namespace warehouse::processing
