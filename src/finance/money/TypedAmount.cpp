/*
 * Turns typed text into a TypedAmount: blank text is Empty, unparsable text or a magnitude beyond
 * MaxDocumentAmount is Invalid, and anything else is a cent-rounded Value.
 */
#include "finance/money/TypedAmount.h"

#include "data/Money.h"

#include <cmath>

namespace finance {

TypedAmount ReadAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> parsed = money::ParseAmount(text);
    if (!parsed || std::fabs(*parsed) > MaxDocumentAmount)
        return {TypedAmount::Invalid, 0};
    const double cents = money::RoundCents(*parsed);
    // A rounded -0.0 becomes 0.0, while typed keeps the raw value.
    return {TypedAmount::Value, cents == 0 ? 0.0 : cents, *parsed};
}

} // namespace finance
