#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace data {
class Database;
}

// What "业务查找" can search: the kinds of documents, the condition items
// of each and the choices of a list condition.
namespace reports::search {

// The editor page of a condition item (选择夹_条件项, pages 0 to 3).
enum class ConditionType { Text = 0, Choice = 1, Amount = 2, Date = 3 };

struct ConditionItem {
    QString text;         // 列表框_定义条件: the column without "ID", or 货品名称 / 收支名称
    ConditionType type;
    QString column;       // the header column; empty for the name condition over the lines
};

struct SearchKind {
    int code;             // the area's base + the item's index
    QString item;         // its text in 组合框_业务类别
    QString prefix;       // its document kind
    bool onAccount;       // its payment methods include 挂帐
    QStringList columns;  // the header columns offered as conditions, in column order
};

struct SearchArea {
    int base;
    QString radio;        // object name of the area's radio button
    QString text;
    std::vector<SearchKind> kinds;
};

// 销售 (10), 采购 (20), 仓库 (30), 现金银行 (40).
const std::vector<SearchArea>& SearchAreas();
// nullptr for a code no kind has.
const SearchKind* SearchKindOfCode(int code);
// The header table the kind searches.
QString HeaderTableOf(const SearchKind& kind);
// "货品名称", or "收支名称" for the money documents.
QString NameItemOf(const SearchKind& kind);

// The name item first, then one item per column by the naming rule.
std::vector<ConditionItem> ConditionItems(const SearchKind& kind);
// A column's item: a name with "ID" is shown without it and is a list
// choice; else 日期 is a date, 金额 or 未 an amount, 方式 or 类型 a list
// choice, anything else text.
ConditionItem ItemOfColumn(const QString& column);

// One entry of 组合框_条件选择: its text and the value the query compares.
struct Choice {
    QString text;
    QVariant value;
};
// The entries of a list condition item of the kind.
std::vector<Choice> ChoicesFor(data::Database& db, const SearchKind& kind, const QString& itemText);

} // namespace reports::search
