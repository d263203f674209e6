#pragma once

#include <QStringList>

#include <optional>

namespace ui {

// What a typed or scanned code fills into a line, as a pick from the list
// would: the goods' own code, its name, its base unit and that unit's price
// of the grid's side (none in a quantity-only grid or without a price row).
struct LineGoods {
    QString code;
    QString name;
    QString unit;
    std::optional<double> price;
};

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
    // The goods of a typed code for a grid of that kind (0 quantity only,
    // 1 purchase, 2 sales): the exact code first, then ignoring case; the
    // goods the picker of that kind would not list (services in a
    // quantity-only grid) are not found. nullopt when none.
    virtual std::optional<LineGoods> GoodsOfCode(const QString& code, int kind) = 0;
};

} // namespace ui
