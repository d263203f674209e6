#pragma once

#include "data/CostMethod.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}

// The weighted purchase price of a goods (货品资料.加权价 and its count
// 权数), moved by purchase lines. Every write goes through the save and
// must find the goods' row ("写货品资料失败！").
namespace posting {

// What a purchase line posted by the moving average found and left: the
// 加权价 before and after it and the 权数 after it. Kept in 加权价记录 beside
// the line, so taking it back restores the price before it exactly while no
// later purchase has moved the price since.
struct MovingCost {
    double before = 0;
    double after = 0;
    qint64 countAfter = 0;
};

// A purchase line (the stored line `lineId`) of `amount` for `base` base
// units entering the weighted price by `method`.
bool PostPurchaseCost(documents::SaveContext& save, data::CostMethod method, qint64 lineId, qint64 goodsId,
                      double amount, double base);
// An unchanged line of a re-saved purchase keeps the cost it was posted
// with: only its record moves to the line's new key.
bool KeepPurchaseCost(documents::SaveContext& save, qint64 lineId, qint64 goodsId, const MovingCost& kept);

// The moving-average record of a stored line; nullopt when the line entered
// the plain mean of the lines.
std::optional<MovingCost> MovingCostOf(data::Database& db, qint64 lineId);

// The exact reverse of PostPurchaseCost, by the method the line was posted
// with: `moving` is its record (MovingCostOf), nullopt for the plain mean.
bool ReversePurchaseCost(documents::SaveContext& save, qint64 goodsId, double amount, double base,
                         const std::optional<MovingCost>& moving);

// Removes the moving-average records of a document's stored lines, before
// the lines themselves are removed.
bool ForgetPurchaseCosts(documents::SaveContext& save, const QString& number);

} // namespace posting
