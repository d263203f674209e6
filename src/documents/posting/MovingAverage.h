#pragma once

namespace posting {

// The moving weighted average of a goods' purchase cost: the value of the
// stock held over its quantity, both in base units.
namespace moving {

// 加权价 after an inbound line of `baseQuantity` (non-zero, either sign)
// costing `amount`, with `stockBefore` held at `price`. Stock at or below
// zero holds no value to average with: the line's own unit cost (amount ÷
// base quantity) becomes the price, which also values goods sold ahead of
// their purchase. So does a line that leaves no stock or a negative value.
double AfterReceipt(double price, double stockBefore, double amount, double baseQuantity);

// 加权价 once an inbound line is taken out again, when later purchases have
// moved the price since it was posted (otherwise its stored price before
// is restored as it was): the line's value and quantity leave the stock
// held now. When that leaves no stock or a negative value, the price stays.
double AfterTakeBack(double price, double stockNow, double amount, double baseQuantity);

} // namespace moving
} // namespace posting
