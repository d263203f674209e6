#pragma once

#include <QStringList>

#include <optional>

namespace ui {

// What the line grid asks of the goods catalogue: the grid itself runs no
// SQL; the trade rules answer.
class LineCatalogue {
public:
    virtual ~LineCatalogue() = default;
    // The goods of a typed code; 0 when none.
    virtual qint64 GoodsKey(const QString& code) = 0;
    // The units of the goods of a code, smallest ratio first.
    virtual QStringList UnitsOf(const QString& code) = 0;
    // The purchase or sales price of a unit; nullopt when it has none.
    virtual std::optional<double> UnitPrice(const QString& code, const QString& unit, bool purchase) = 0;
};

} // namespace ui
