/*
 * Puts thousands separators into money and price texts, leaving texts that are not plain numbers
 * as they are.
 */
#include "ui/GroupedNumbers.h"

#include "data/Money.h"

namespace ui {

QString GroupThousands(const QString& plain)
{
    const qsizetype start = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = plain.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = plain.size();
    for (qsizetype i = start; i < end; ++i)
        if (!plain.at(i).isDigit())
            return plain;  // inf, nan, exponents: as they are
    QString s = plain;
    // Counts back from the point in steps of three, stopping after the sign: for "-1234.5", start
    // 1 and end 5 give one comma at 2, "-1,234.5".
    for (qsizetype at = end - 3; at > start; at -= 3)
        s.insert(at, QLatin1Char(','));
    return s;
}

QString GroupedMoneyText(double amount) { return GroupThousands(money::MoneyText(amount)); }

QString GroupedPriceText(double price) { return GroupThousands(money::PriceText(price)); }

} // namespace ui
