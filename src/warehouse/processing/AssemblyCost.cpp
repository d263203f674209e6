/*
 * Prices the finished goods of an assembly from its ticked requisitions. Each case with no finite
 * price comes back as a refusal text, never as an infinite or NaN price.
 */
#include "warehouse/processing/AssemblyCost.h"

#include "data/Bounds.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <cmath>

namespace warehouse::processing {

namespace {


CostResult refused(const QString& text) { return {false, 0, text}; }

} // namespace

CostResult AssemblyUnitPrice(const std::vector<CostSource>& ticked, const QString& outputCode, double outputQuantity)
{
    if (outputCode.trimmed().isEmpty())
        return refused(Texts::NoOutput);
    if (!std::isfinite(outputQuantity) || std::fabs(outputQuantity) <= bounds::ZeroQuantity)
        return refused(Texts::OutputQuantityZero);
    double total = 0;
    for (const CostSource& s : ticked) {
        if (!std::isfinite(s.issued) || std::fabs(s.issued) <= bounds::ZeroQuantity)
            return refused(Texts::IssuedZero(s.requisition));
        // Example: 成本 300 over 领料量 10 with 本次加工 4 gives 120, plus a fee of 20 makes 140; spread
        // over an output of 7, that is a unit price of 20.
        total += s.materialCost / s.issued * s.processed + s.fee;
    }
    const double price = total / outputQuantity;
    if (!std::isfinite(price))
        return refused(Texts::CostInvalid);
    return {true, price, {}};
}

} // namespace warehouse::processing
