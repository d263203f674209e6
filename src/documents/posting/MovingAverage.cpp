/*
 * Two stateless formulas: a receipt adds a line's value and quantity to the non-negative stock
 * held, and a take-back removes them again.
 */
#include "documents/posting/MovingAverage.h"

#include <algorithm>

namespace posting::moving {

double AfterReceipt(double price, double stockBefore, double amount, double baseQuantity)
{
    // Example: price 10 with 5 held and a line of 60 for 3 gives (50+60)/8 = 13.75. With -2 held,
    // held counts as 0 and the price becomes 60/3 = 20.
    const double held = std::max(stockBefore, 0.0);
    const double quantity = held + baseQuantity;
    const double value = price * held + amount;
    if (quantity > 0 && value >= 0)
        return value / quantity;
    return amount / baseQuantity;
}

double AfterTakeBack(double price, double stockNow, double amount, double baseQuantity)
{
    const double quantity = stockNow - baseQuantity;
    const double value = price * stockNow - amount;
    if (quantity > 0 && value >= 0)
        return value / quantity;
    return price;
}

} // namespace posting::moving
