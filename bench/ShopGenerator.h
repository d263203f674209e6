#pragma once

#include <QString>

namespace bench {

// The size of a synthetic shop.
struct ShopProfile {
    int goods = 300;
    int customers = 40;
    int suppliers = 15;
    int days = 90;
    int docsPerDay = 8;
    int maxLinesPerDoc = 6;
    unsigned seed = 20241219;
    // A shop a shopkeeper would recognise (DemoShop.h); else uniform
    // synthetic goods and documents, for size alone.
    bool lifelike = true;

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

} // namespace bench
