/*
 * Maps the names of period items to spans of days seen from a reference date. A static table pairs
 * each name with a rule. PeriodNamed walks the table and applies the rule whose name matches the
 * text exactly. The helpers build the whole calendar week, month, quarter or year around a day, or
 * a span reaching some days or months back to the reference, both ends included.
 */
#include "data/Period.h"

#include <functional>
#include <vector>
#include <utility>

namespace data {

namespace {

// QDate::addMonths clamps to the last valid day, so one month back from the 31st of a 31-day month
// lands on the last day of the shorter month before it.
Period monthsBack(const QDate& reference, int months) { return {reference.addMonths(-months), reference}; }
// The span holds days + 1 days: seven back from the 10th runs from the 3rd to the 10th.
Period daysBack(const QDate& reference, int days) { return {reference.addDays(-days), reference}; }

Period wholeMonth(const QDate& day)
{
    return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
}

Period wholeQuarter(const QDate& day)
{
    // Integer division finds the quarter's first month: month 5 gives (4 / 3) * 3 + 1 = 4, and
    // month 12 gives 10.
    const QDate first(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
    // Three months on, less one day, is the quarter's last day: the 1st of April gives the 30th of
    // June.
    return {first, first.addMonths(3).addDays(-1)};
}

Period wholeYear(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

// dayOfWeek counts Monday as 1 and Sunday as 7, so a Sunday steps back 6 days to its Monday.
Period wholeWeek(const QDate& day)
{
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

using Rule = std::function<Period(const QDate&)>;

// The names are all different and are compared in full, so "30天前" and "30天" never match each
// other's text.
const std::vector<std::pair<QString, Rule>>& rules()
{
    static const std::vector<std::pair<QString, Rule>> table = {
        {QStringLiteral("今天"), [](const QDate& r) { return Period{r, r}; }},
        {QStringLiteral("昨天"), [](const QDate& r) { return Period{r.addDays(-1), r.addDays(-1)}; }},
        {QStringLiteral("本周"), [](const QDate& r) { return wholeWeek(r); }},
        {QStringLiteral("上周"), [](const QDate& r) { return wholeWeek(r.addDays(-7)); }},
        {QStringLiteral("本月"), [](const QDate& r) { return wholeMonth(r); }},
        {QStringLiteral("上月"), [](const QDate& r) { return wholeMonth(QDate(r.year(), r.month(), 1).addDays(-1)); }},
        {QStringLiteral("本季"), [](const QDate& r) { return wholeQuarter(r); }},
        {QStringLiteral("上季"), [](const QDate& r) { return wholeQuarter(wholeQuarter(r).start.addDays(-1)); }},
        {QStringLiteral("本年"), [](const QDate& r) { return wholeYear(r.year()); }},
        {QStringLiteral("上年"), [](const QDate& r) { return wholeYear(r.year() - 1); }},
        {QStringLiteral("7天"), [](const QDate& r) { return daysBack(r, 7); }},
        {QStringLiteral("30天前"), [](const QDate& r) { return daysBack(r, 30); }},
        {QStringLiteral("30天"), [](const QDate& r) { return monthsBack(r, 1); }},
        {QStringLiteral("1个月"), [](const QDate& r) { return monthsBack(r, 1); }},
        {QStringLiteral("一个月"), [](const QDate& r) { return monthsBack(r, 1); }},
        {QStringLiteral("3个月"), [](const QDate& r) { return monthsBack(r, 3); }},
        {QStringLiteral("三个月"), [](const QDate& r) { return monthsBack(r, 3); }},
        {QStringLiteral("6个月"), [](const QDate& r) { return monthsBack(r, 6); }},
        {QStringLiteral("六个月"), [](const QDate& r) { return monthsBack(r, 6); }},
        {QStringLiteral("一年"), [](const QDate& r) { return monthsBack(r, 12); }},
        {QStringLiteral("三年"), [](const QDate& r) { return monthsBack(r, 36); }},
    };
    return table;
}

} // namespace

std::optional<Period> PeriodNamed(const QString& name, const QDate& reference)
{
    // An invalid reference gives nullopt before any rule runs, so the rules only ever see a valid
    // date.
    if (!reference.isValid())
        return std::nullopt;
    for (const auto& [text, rule] : rules())
        if (text == name)
            return rule(reference);
    return std::nullopt;
}

} // namespace data
