#include "data/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace money {

namespace {

// Above this the cents no longer fit the decimal text below; such sums are
// far beyond any shop and are refused by the bounds of the rules anyway.
constexpr double kExactLimit = 1e13;

} // namespace

double RoundCents(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    if (std::fabs(amount) >= kExactLimit)
        return std::round(amount * 100.0) / 100.0;
    // Nine decimals of the double's decimal value drop the binary dust
    // (…4999999) while keeping every digit a shop can type; the half cent is
    // then decided on that decimal text.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount),
                                         std::chars_format::fixed, 9);
    if (ec != std::errc())
        return std::round(amount * 100.0) / 100.0;
    const std::string_view text(buffer, size_t(end - buffer));
    const size_t point = text.find('.');
    long long cents = 0;
    for (size_t i = 0; i < point; ++i)
        cents = cents * 10 + (text[i] - '0');
    cents = cents * 100 + (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
    if (text[point + 3] >= '5')
        ++cents;
    const double rounded = double(cents) / 100.0;
    return amount < 0 ? -rounded : rounded;
}

double LineAmount(double quantity, double price) { return RoundCents(quantity * price); }

bool SameCents(double a, double b)
{
    return std::llround(RoundCents(a) * 100.0) == std::llround(RoundCents(b) * 100.0);
}

QString PlainDigits(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(u'0' + (u - 0xFF10));
        else if (u == 0xFF0E || u == 0x3002)
            c = QLatin1Char('.');
        else if (u == 0xFF0D)
            c = QLatin1Char('-');
        else if (u == 0xFF0B)
            c = QLatin1Char('+');
        else if (u == 0xFF0C)
            c = QLatin1Char(',');
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return plain;
}

std::optional<double> ParseAmount(const QString& text)
{
    QString t = PlainDigits(text).trimmed();
    t.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    if (t.startsWith(QChar(0xFFE5)) || t.startsWith(QChar(0x00A5)))
        t.remove(0, 1);
    else if (t.size() > 1 && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) &&
             (t[1] == QChar(0xFFE5) || t[1] == QChar(0x00A5)))
        t.remove(1, 1);
    if (t.isEmpty())
        return std::nullopt;
    // Plain decimal notation only: no hex, no exponent, no inf/nan words.
    for (const QChar c : t)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('+'))
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString MoneyText(double amount)
{
    const double v = RoundCents(amount);
    return QString::number(v == 0 ? 0.0 : v, 'f', 2);
}

QString MoneyTextGrouped(double amount)
{
    QString s = MoneyText(amount);
    const int point = s.indexOf(QLatin1Char('.'));
    const int digitsStart = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int at = (point < 0 ? s.size() : point) - 3; at > digitsStart; at -= 3)
        s.insert(at, QLatin1Char(','));
    return s;
}

namespace {

// `value` with `decimals` decimals, trailing zeros dropped; never "-0".
QString trimmedFixed(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace

QString QuantityText(double quantity, int minDecimals)
{
    if (!std::isfinite(quantity))
        return QString::number(quantity);
    // Every digit a user can have typed (15 significant digits), without
    // the binary dust of sums.
    QString s;
    if (quantity == 0) {
        s = QStringLiteral("0");
    } else {
        const int before = int(std::floor(std::log10(std::abs(quantity)))) + 1;
        if (before > 15)
            return QString::number(quantity, 'g', 15);
        s = trimmedFixed(quantity, std::max(0, 15 - before));
    }
    if (minDecimals > 0) {
        const qsizetype point = s.indexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : int(s.size() - point - 1);
        if (point < 0)
            s += QLatin1Char('.');
        s += QString(qMax(0, minDecimals - decimals), QLatin1Char('0'));
    }
    return s;
}

QString PriceText(double price)
{
    const QString full = trimmedFixed(price, 6);
    const qsizetype point = full.indexOf(QLatin1Char('.'));
    if (point >= 0 && full.size() - point - 1 > 2)
        return full;
    return MoneyText(price);
}

} // namespace money
