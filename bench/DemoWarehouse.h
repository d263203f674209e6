#pragma once

#include "DemoBooks.h"

#include <QDate>
#include <QString>

namespace bench::demo {

// The shop's stock beyond buying and selling, through the warehouse rules:
// whole cases kept in the back room and fetched when the shelf runs low,
// goods taken for the shop's own use and the unused part brought back, the
// count at each month's end, gift baskets packed by a processor from the
// shop's snacks and paid for, and customers' appliances sent for repair,
// back from the repairer and picked up.
class DemoWarehouse {
public:
    explicit DemoWarehouse(DemoBooks& books) : b(books) {}

    // The back room takes what the shelf cannot hold; the shelf's
    // requisitions, returns, count, processing and repairs of the day.
    bool Day(const QDate& day, int dayIndex);
    // Fetches goods running low from the back room; the rest of `low` is
    // left to be bought.
    bool FromBackRoom(const QDate& day, Lot& low);

private:
    bool move(const QDate& day, int which, const Lot& lines, const QString& remark);
    bool stocktake(const QDate& day);
    bool processing(const QDate& day, int cycleDay);
    bool repairs(const QDate& day, int cycleDay);

    DemoBooks& b;
    Lot m_ownUse;
    int m_repairCustomer = 0;
    int m_repairer = 0;
    bool m_issued = false;
};

} // namespace bench::demo
