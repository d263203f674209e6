#pragma once

#include "data/GoodsLine.h"

#include <optional>

namespace data {
class Database;
}

namespace finance {

// A surplus the daily reconciliation books as a sale into the balancing account.
struct SalesAdjustmentRequest {
    int accountId = 0;
    double amount = 0;
};

// What the sales delivery opened for the adjustment holds before the user
// saves it: received in cash (method 1 of 挂帐/现金/银行转帐) into the
// reconciled account, one line of the goods "qt" (the first goods when no
// goods has that code) in its base unit, quantity 1 at the surplus,
// remarked "自动调整". The delivery is shown as changed and stored only
// when the user saves it.
struct SalesAdjustment {
    int method = 1;
    int accountId = 0;
    data::GoodsLine line;
};

// nullopt when the books hold no goods at all.
std::optional<SalesAdjustment> PrepareSalesAdjustment(data::Database& db, const SalesAdjustmentRequest& request);

} // namespace finance
