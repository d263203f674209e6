#pragma once

#include <QString>

// Money as the user reads it in grids: two decimals and thousands
// separators ("12,345.60"). Typed text with separators parses back through
// money::ParseAmount.
namespace ui {

// money::MoneyText with thousands separators.
QString GroupedMoneyText(double amount);
// money::PriceText (two decimals, up to six when it has more) with
// thousands separators.
QString GroupedPriceText(double price);
// Thousands separators put into a plain number text ("-1234.5" → "-1,234.5").
QString GroupThousands(const QString& plain);

} // namespace ui
