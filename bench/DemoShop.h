#pragma once

#include <QString>

namespace bench {

struct ShopProfile;

// A small shop as a shopkeeper would recognise it: a corner store with real
// goods names in categories, customers and wholesale suppliers with phone
// numbers. Goods are bought (on account from their supplier) before they
// are sold, sold only from stock, restocked when they run low; customers
// pay their bills and suppliers are paid from the money at hand, so stock,
// cash and bank never go below zero. Every document goes through the
// program's own saving rules. Deterministic for the profile's seed.
bool GenerateDemoShop(const QString& dir, const ShopProfile& profile, QString* error);

} // namespace bench
