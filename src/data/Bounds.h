#pragma once

#include <cmath>

// The bounds and tolerances of the figures the books keep, in one place.
// Beyond the bounds a number is a typing slip or a crafted file, never a real
// purchase: refusing it keeps every running balance finite and a base
// quantity (quantity × ratio) exact in a double. The largest amount of money
// is money::MaxAmount.
namespace bounds {

// Base units per unit: a whole number from 1 to this.
constexpr int MaxRatio = 1'000'000;

// A quantity of one line, of an opening or of a counted stock, in either sign.
constexpr double MaxQuantity = 1e9;

// The smallest quantity of a line, in either sign: a millionth of a unit
// (a milligram of goods kept by the kilogram). Below it a line would price
// to nothing.
constexpr double MinQuantity = 0.000001;

// A price per unit, in either sign.
constexpr double MaxPrice = 1e9;

// A running stock balance in base units (a goods' total or a warehouse's
// row): what the largest quantity of the largest unit can reach. No stored
// figure is larger: money stays far below it.
constexpr double MaxStock = MaxQuantity * MaxRatio;

// A quantity, or a difference of quantities, within this of zero is zero:
// sums of doubles leave dust far below it, and no line is that small
// (MinQuantity).
constexpr double ZeroQuantity = 0.0000001;

// Half a cent: an amount below it rounds to no money, so an open amount or
// balance smaller than it is settled and two amounts closer than it are
// the same number of cents.
constexpr double HalfCent = 0.005;

inline bool RatioInBounds(long long ratio) { return ratio >= 1 && ratio <= MaxRatio; }
inline bool QuantityInBounds(double q) { return std::isfinite(q) && std::fabs(q) <= MaxQuantity; }
inline bool PriceInBounds(double p) { return std::isfinite(p) && std::fabs(p) <= MaxPrice; }
inline bool StockInBounds(double s) { return std::isfinite(s) && std::fabs(s) <= MaxStock; }

} // namespace bounds
