#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace home {

// Sales of a span of days: the deliveries' total, their gross profit (the
// goods costed at today's weighted price, as the profit statement does) and
// how many deliveries there were.
struct SalesFigures {
    double sales = 0;
    double grossProfit = 0;
    qint64 documents = 0;
};

struct PartnerAmount {
    int id = 0;
    QString name;
    double amount = 0;
};

// What is owed, in all and by the largest few.
struct Owed {
    double total = 0;
    std::vector<PartnerAmount> largest; // largest first
};

struct MonthFigures {
    QDate month; // its first day
    double sales = 0;
    double grossProfit = 0;
};

struct NamedAmount {
    QString name;
    double amount = 0;
};

struct ShortGoods {
    qint64 id = 0;
    QString code;
    QString name;
    double stock = 0;
};

struct OpenTask {
    int id = 0;
    QString text;
};

// How many of each list the home screen shows.
inline constexpr int LargestPartners = 5;
inline constexpr int ShortGoodsShown = 20;
inline constexpr int ChartMonths = 12;

// The figures of the home screen on `today`.
struct HomeFigures {
    SalesFigures today;
    SalesFigures month;
    double cash = 0; // the top-level cash accounts (children included in their parents)
    double bank = 0; // the top-level bank accounts
    Owed customers;  // 应收款 of the customers
    Owed suppliers;  // 应付款 of the suppliers, less what their processing fees add
    Owed processors; // the open fees of outside processing (加工组装单.未付款)
    // Goods delivered in the last 30 days whose stock is at or below zero,
    // lowest stock first.
    std::vector<ShortGoods> shortGoods;
    std::vector<OpenTask> openTasks;
    std::vector<MonthFigures> months;   // the last twelve, oldest first, this month last
    std::vector<NamedAmount> expenses;  // this month's expenses by category, largest first
};

// The quick figures (everything but the twelve months' chart); nullopt when
// a query failed.
std::optional<HomeFigures> ComputeHomeFigures(data::Database& db, const QDate& today);
// The sales and gross profit of the month `back` months before `today`'s
// (0: this month up to `today`).
std::optional<MonthFigures> ComputeMonthFigure(data::Database& db, const QDate& today, int back);
// The sales and gross profit of each of the twelve months up to `today`'s.
std::optional<std::vector<MonthFigures>> ComputeMonthFigures(data::Database& db, const QDate& today);
SalesFigures ComputeSales(data::Database& db, const QDate& start, const QDate& end, bool* ok = nullptr);

} // namespace home
