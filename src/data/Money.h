#pragma once

#include <QString>

#include <cmath>
#include <optional>

// Money and quantities as the books keep them: every amount the user types
// goes through ParseAmount, every amount computed from a quantity and a
// price through LineAmount, and every amount shown through MoneyText, so a
// grid cell, an amount box and a stored balance agree to the cent.
namespace money {

// Rounds to cents, half away from zero, on the decimal value the double
// stands for: 65.825 (2.5 × 26.33, held as 65.82499999…) gives 65.83.
// Non-finite values come back unchanged, for the caller's bounds check.
double RoundCents(double amount);

// quantity × price rounded to cents as RoundCents.
double LineAmount(double quantity, double price);

// True when two amounts are the same number of cents.
bool SameCents(double a, double b);

// The largest amount a double holds to the cent (2^53 cents are about
// 9.007e13): a line amount, a document total or a payment beyond it would
// lose its cents, and is refused.
inline constexpr double MaxAmount = 90'000'000'000'000.0;
inline bool AmountInBounds(double amount) { return std::isfinite(amount) && std::fabs(amount) <= MaxAmount; }

// An amount as typed: digits with an optional sign and decimal point;
// spaces, thousands separators and a leading currency sign (¥ or ￥) are
// allowed, and the full-width digits, point, signs, comma and space of a
// Chinese input method read as their plain forms ("１２．５" is 12.5).
// nullopt for anything else, for an empty text and for a value that is not
// finite. The value is not rounded: a price keeps its digits.
std::optional<double> ParseAmount(const QString& text);

// The text with full-width digits, point ("．" and "。"), signs, comma and
// space made plain; other characters unchanged.
QString PlainDigits(const QString& text);

// "1234.50": two decimals, no separators.
QString MoneyText(double amount);

// "12,345.60": MoneyText with thousands separators, for lists, reports
// and totals.
QString MoneyTextGrouped(double amount);

// A quantity with every digit it holds (15 significant digits, so sums show
// no binary dust), no trailing zeros, at least `minDecimals` decimals
// (a stored 0.25 stays "0.25"; 3 with one decimal is "3.0").
QString QuantityText(double quantity, int minDecimals = 0);

// A unit price: two decimals, or up to six when it has more digits.
QString PriceText(double price);

} // namespace money
