#pragma once

#include "data/Database.h"
#include "shell/Session.h"
#include "trade/GoodsLine.h"

#include <QDate>
#include <QString>

#include <random>
#include <vector>

namespace bench {

struct ShopProfile;

namespace demo {

// The starting accounts of new books, and the two warehouses of the shop.
constexpr int kCash = 1;
constexpr int kBank = 2;
constexpr int kShopFloor = 1;
constexpr int kBackRoom = 2;

// A goods of the demo shop as the generator keeps track of it: what is on
// the shop floor and in the back room, so nothing is ever sold, issued or
// moved that is not there.
struct Goods {
    qint64 id = 0;
    QString code;
    QString name;
    QString unit;
    QString category;
    double buy = 0;
    double sell = 0;
    int supplier = 0;  // 0: made in the shop's processing, never bought
    double stock = 0;  // on the shop floor (warehouse 1)
    double back = 0;   // in the back room (warehouse 2)
};
using Lot = std::vector<std::pair<Goods*, double>>;

// A goods is bought by the lot and bought again when the shelf falls below
// its low mark: cheap goods by the case, dear ones a few at a time.
inline double ReorderLot(const Goods& g) { return g.buy < 5 ? 48 : (g.buy < 20 ? 24 : 10); }
inline double LowMark(const Goods& g) { return g.buy < 5 ? 12 : (g.buy < 20 ? 6 : 3); }

// Everything the parts of the demo shop share while its days are written.
struct DemoBooks {
    DemoBooks(data::Database& database, shell::Session& s, const ShopProfile& profile);

    data::Database& db;
    shell::Session& session;
    const ShopProfile& p;
    std::mt19937 rng;
    std::vector<Goods> goods;
    int customers = 0;
    int suppliers = 0;
    std::vector<int> salespeople;  // 员工ID of those who sell
    std::vector<int> staff;        // the employees on the pay sheet besides the owner
    int logistics = 0;             // 物流ID of the carrier of repairs

    int Percent() { return std::uniform_int_distribution<int>(0, 99)(rng); }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    double Balance(int account) const;
    int Salesperson() { return salespeople[size_t(Percent()) % salespeople.size()]; }
    Goods* Find(const QString& category);
    Goods* Made();
};

// The goods lines of a lot in the goods' base units, priced at the given
// price of each goods (none for the quantity-only lines of the warehouse).
trade::GoodsLines LotLines(const Lot& lot, double Goods::*price = nullptr);

// Moves money between the shop's own accounts through the transfer rules.
bool Transfer(DemoBooks& b, const QDate& day, int from, int to, double amount, const QString& remark);

} // namespace demo
} // namespace bench
