#pragma once

#include "trade/GoodsLine.h"

#include <cmath>

namespace trade {

// Amounts are kept in cents: a value computed from a quantity and a price is
// rounded once here and the same double is stored, summed, posted and reversed.
inline double RoundCents(double amount) { return std::round(amount * 100.0) / 100.0; }

// The document total: the sum of the lines' amounts, in cents.
inline double LinesTotal(const GoodsLines& lines)
{
    double sum = 0;
    for (const GoodsLine& l : lines)
        sum += RoundCents(l.amount);
    return RoundCents(sum);
}

} // namespace trade
