/*
 * Writes an amount in Chinese financial capitals. It rounds to whole cents, splits the yuan into
 * four-digit groups from the lowest, spells each group with groupText, and joins the groups with 万
 * and 亿 markers and with 零 wherever zeros fall between them. 角 and 分 come last, or 整 when both are
 * zero.
 */
#include "ui/CapitalAmount.h"

#include <cmath>

namespace ui {

namespace {

const QString Digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString Places[4] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};

// One group of four digits (0..9999), zeros inside collapsed to one 零 and
// trailing zeros dropped.
QString groupText(int group)
{
    QString out;
    bool pendingZero = false;
    // From thousands down. For example, 1005: 壹仟, then two zeros set pendingZero, then 零伍, giving
    // 壹仟零伍. 1200 gives 壹仟贰佰, since trailing zeros are never followed by a digit.
    for (int place = 3; place >= 0; --place) {
        int divisor = 1;
        for (int i = 0; i < place; ++i)
            divisor *= 10;
        const int d = (group / divisor) % 10;
        if (d == 0) {
            // Leading zeros set nothing, so 50 gives 伍拾; the caller adds the 零 a lower group
            // needs.
            if (!out.isEmpty())
                pendingZero = true;
            continue;
        }
        if (pendingZero)
            out += Digits[0];
        pendingZero = false;
        out += Digits[d];
        out += Places[place];
    }
    return out;
}

} // namespace

QString CapitalAmount(double amount)
{
    if (!std::isfinite(amount))
        return {};
    // Rounded once to cents: 1.05 becomes 105, so yuan 1, jiao 0, fen 5, giving 壹元零伍分.
    long long cents = std::llround(amount * 100.0);
    QString sign;
    if (cents < 0) {
        sign = QStringLiteral("负");
        cents = -cents;
    }
    long long yuan = cents / 100;
    const int jiao = int((cents / 10) % 10);
    const int fen = int(cents % 10);

    // Groups of four digits from the lowest: 个, 万, 亿, 万(亿).
    QString integer;
    if (yuan > 0) {
        int groups[4] = {0, 0, 0, 0};
        for (int g = 0; g < 4 && yuan > 0; ++g) {
            groups[g] = int(yuan % 10000);
            yuan /= 10000;
        }
        // top is the highest non-zero group; it never gets a leading 零.
        int top = 3;
        while (top > 0 && groups[top] == 0)
            --top;
        bool zeroPending = false;
        for (int g = top; g >= 0; --g) {
            const int v = groups[g];
            if (v == 0) {
                zeroPending = true;
                // 壹万亿: the 亿 of an empty 亿 group still follows the 万 group.
                if (g == 2 && top == 3)
                    integer += QStringLiteral("亿");
                continue;
            }
            // For example, 100005 gives groups {5, 10}: 壹拾万, then 5 is under 1000, so 零伍, giving
            // 壹拾万零伍元.
            if (g != top && (zeroPending || v < 1000))
                integer += Digits[0];
            zeroPending = false;
            integer += groupText(v);
            if (g == 1 || g == 3)
                integer += QStringLiteral("万");
            else if (g == 2)
                integer += QStringLiteral("亿");
        }
        integer += QStringLiteral("元");
    }

    // Zero itself gives 零元整.
    if (jiao == 0 && fen == 0)
        return sign + (integer.isEmpty() ? QStringLiteral("零元") : integer) + QStringLiteral("整");

    QString out = sign + integer;
    // Under one yuan the integer part is empty, so 0.05 gives 伍分 with no leading 零.
    if (jiao > 0)
        out += Digits[jiao] + QStringLiteral("角");
    else if (!integer.isEmpty())
        out += Digits[0]; // 壹元零伍分: the missing 角 is spoken
    if (fen > 0)
        out += Digits[fen] + QStringLiteral("分");
    return out;
}

} // namespace ui
