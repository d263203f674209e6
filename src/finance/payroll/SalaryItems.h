#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace finance {

// A record of 工资计算项: a column of the pay sheet when in use. The set of
// items comes with the books; the windows change them, never add or delete.
struct SalaryItem {
    QString name;     // 工资项目, the column title
    bool addition = true; // 增加项: added to pay; otherwise deducted
    int percent = 100;    // 百分比 of the item's base
    bool used = false;    // 使用
    bool operator==(const SalaryItem&) const = default;
};

// Every item in table order.
std::vector<SalaryItem> LoadSalaryItems(data::Database& db);

// The formula as shown for the ticked items: additions joined by "+",
// then each deduction after "-", each as name*percent/100
// (A 100 %, B 5 %, deduction C 100 %: "A*1+B*0.05-C*1"). For display only.
QString SalaryFormula(const std::vector<SalaryItem>& additions, const std::vector<SalaryItem>& deductions);

// 百分比 is a whole number in the books, at most this.
inline constexpr int MaxPercent = 1000;

// A typed percentage: the whole text is a whole number from 0 to
// MaxPercent (full-width digits of a Chinese input method read as digits,
// blanks around it allowed). nullopt for anything else, a fraction
// included: nothing is cut or rounded to make a number of it.
std::optional<int> PercentFromText(const QString& text);

// Rewrites the records in table order, additions first, then deductions,
// in one transaction: either every record is written or none is (and
// "写工资计算项失败！" is shown). The lists must hold as many items as the table.
bool SaveSalaryItems(shell::Session& session, const std::vector<SalaryItem>& additions,
                     const std::vector<SalaryItem>& deductions);

} // namespace finance
