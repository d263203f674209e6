#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {

// A span of whole days, both ends included.
struct Period {
    QDate start;
    QDate end;
    bool operator==(const Period&) const = default;
};

// The days a period item of the report and search windows stands for, seen
// from `reference` (usually today):
//   今天, 昨天                the one day;
//   本周, 本月, 本季, 本年     the whole calendar week (Monday to Sunday),
//                             month, quarter or year holding the reference;
//   上周, 上月, 上季, 上年     the whole one before it;
//   7天, 30天前               the reference and the 7 / 30 days before it;
//   30天, 1个月, 一个月       one calendar month back to the reference (the
//                             purchase summary's "30天" is one month);
//   3个月, 三个月, 6个月, 六个月, 一年, 三年
//                             3, 6, 12 or 36 calendar months back.
// A month back from the 31st lands on the last day of the shorter month.
// nullopt for any other text, "不限" and "自定义" included: those leave the
// dates to the window.
std::optional<Period> PeriodNamed(const QString& name, const QDate& reference);

} // namespace data
