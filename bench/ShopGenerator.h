#pragma once

#include <QDate>
#include <QString>

namespace data {
class Database;
}

namespace bench {

// The size of a synthetic shop. A count of 0 takes as many as the demo
// shop's own lists hold.
struct ShopProfile {
    int goods = 0;
    int customers = 0;
    int suppliers = 0;
    int days = 90;
    int docsPerDay = 8;
    int maxLinesPerDoc = 6;
    unsigned seed = 20241219;
    // A shop a shopkeeper would recognise (DemoShop.h); else uniform
    // synthetic goods and documents, for size alone.
    bool lifelike = true;
    // The business runs for `days` up to the day before this one (today
    // when not given).
    QDate until;

    QDate FirstDay() const { return (until.isValid() ? until : QDate::currentDate()).addDays(-days); }

    static ShopProfile Small() { return {}; }
    // At least 100,000 goods and 1,000,000 document lines over three years.
    static ShopProfile Large() { return {100000, 3000, 400, 1095, 280, 6, 20241219, false}; }
};

// Writes a complete set of books into dir (made anew): master data by plain
// inserts, then every document through the program's own saving rules
// (receipts, deliveries on account and for cash, payments and collections,
// other income and expenses, cash taken to the bank, warehouse movements,
// processing and repairs),
// deterministic for the seed, with a progress bar on stderr.
bool GenerateShop(const QString& dir, const ShopProfile& profile, QString* error);

// Makes new, empty books in dir (any old ones are removed) and opens them,
// without the crash safety generated books do not need while written.
bool OpenNewBooks(const QString& dir, data::Database& db, QString* error);

} // namespace bench
