#pragma once

#include "trade/GoodsDocument.h"

#include <QString>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace bench {

// A 50-line document of the first stock goods, 3 of each in its base unit
// at its purchase or sale price.
trade::GoodsLines FiftyLines(data::Database& db, bool purchase);

// The median time of saving a new goods document of the kind, dated today,
// with these lines, through the program's own saving rules; a failed save is
// reported on stderr. `lastNumber` receives the number of the last one saved.
double MedianSaveMs(shell::Session& session, const trade::DocumentKind& kind, const trade::GoodsLines& lines,
                    int runs, QString* lastNumber = nullptr);

} // namespace bench
