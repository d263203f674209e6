#pragma once

#include <QString>

#include <vector>

namespace warehouse::processing {

// A requisition ticked in an assembly, as "计算成本" reads it.
struct CostSource {
    QString requisition;   // 单号 of the requisition
    double materialCost = 0; // 加工领料单.成本: what the issued materials cost
    double issued = 0;     // 领料量
    double processed = 0;  // 本次加工
    double fee = 0;        // 加工费 of the row
};

// The unit price of the finished goods, or why there is none.
struct CostResult {
    bool ok = false;
    double unitPrice = 0;
    QString refusal;  // shown when !ok
};

// The cost of the finished goods per unit of the first output line: each
// ticked requisition gives its material cost in proportion to the part
// processed now (成本 ÷ 领料量 × 本次加工) plus its fee; the sum is spread over
// the output quantity. `outputCode` empty means no output line was entered.
// A zero output quantity or a requisition with nothing issued has no finite
// price: refused, never an infinite or NaN price.
CostResult AssemblyUnitPrice(const std::vector<CostSource>& ticked, const QString& outputCode,
                             double outputQuantity);

} // namespace warehouse::processing
