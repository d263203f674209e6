#pragma once

namespace ui {

// How a report column shows, prints and exports its values.
enum class ColumnKind {
    Text,     // as given
    Money,    // two decimals with thousands separators (half-up on the decimal value), right-aligned
    Price,    // two decimals, up to six when it has more (money::PriceText), right-aligned
    Quantity, // up to 15 significant digits, no trailing zeros, right-aligned
    Integer,  // whole number, right-aligned
    Date,     // yyyy-MM-dd, centred
};

inline bool IsNumericKind(ColumnKind kind)
{
    return kind == ColumnKind::Money || kind == ColumnKind::Price || kind == ColumnKind::Quantity ||
           kind == ColumnKind::Integer;
}

} // namespace ui
