/*
 * Describes the document kinds the search offers, derives each kind's condition items from its
 * header column names and loads the entries of a list condition. The areas live in a
 * function-local static vector, so the pointer SearchKindOfCode returns stays valid for the
 * program's life. Item texts tie the parts together: ItemOfColumn strips "ID" from a column, and
 * ChoicesFor picks the source of entries by that text. That source is either a database table read
 * by key and name, or a fixed list whose values are list indices.
 */
#include "reports/search/SearchKinds.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "reports/ReportQuery.h"
#include "reports/ReportTexts.h"

namespace reports::search {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The master tables a list choice reads, by the item's text.
struct ChoiceTable {
    QString item;
    QString table;
    QString key;
    QString name;
};

const std::vector<ChoiceTable>& masterTables()
{
    // Entries are matched by exact item text, which ItemOfColumn makes from the column without
    // "ID": 客户ID becomes 客户 and reads 客户资料.
    static const std::vector<ChoiceTable> tables = {
        {s("客户"), s("客户资料"), s("客户ID"), s("名称")},
        {s("供应商"), s("供应商资料"), s("供应商ID"), s("名称")},
        {s("员工"), s("员工资料"), s("员工ID"), s("员工姓名")},
    };
    return tables;
}

std::vector<Choice> tableChoices(data::Database& db, const QString& table, const QString& key, const QString& name)
{
    std::vector<Choice> out;
    // Reads key then name, ordered by key; each entry shows the name and carries the key as its
    // value. A failed query gives an empty list.
    const auto rows = QueryRows(db, QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY %2").arg(table, key, name));
    if (rows)
        for (const ValueRow& r : *rows)
            out.push_back({r[1].toString(), r[0]});
    return out;
}

std::vector<Choice> listed(const QStringList& texts)
{
    std::vector<Choice> out;
    // An entry's value is its position, so the order of the texts decides the stored value.
    for (int i = 0; i < texts.size(); ++i)
        out.push_back({texts[i], i});
    return out;
}

} // namespace

const std::vector<SearchArea>& SearchAreas()
{
    using namespace data;
    // The header columns from the second to the third-last of each table.
    static const std::vector<SearchArea> areas = {
        {10, s("单选框_销售"), s("销售"),
         {{10, s("销售出库"), Prefix::Delivery, true,
           {s("日期"), s("客户ID"), s("仓库ID"), s("员工ID"), s("收款方式"), s("帐户ID"), s("金额"), s("未收款")}},
          {11, s("销售收款"), Prefix::Collection, false,
           {s("日期"), s("客户ID"), s("收款类型"), s("收付款方式"), s("帐户ID"), s("员工ID"), s("金额")}}}},
        {20, s("单选框_采购"), s("采购"),
         {{20, s("采购入库"), Prefix::Receipt, true,
           {s("日期"), s("供应商ID"), s("仓库ID"), s("员工ID"), s("付款方式"), s("帐户ID"), s("金额"), s("未付款")}},
          {21, s("采购付款"), Prefix::Payment, false,
           {s("日期"), s("供应商ID"), s("付款类型"), s("付款方式"), s("帐户ID"), s("员工ID")}}}},
        {30, s("单选框_仓库"), s("仓库"),
         {{30, s("领料"), Prefix::Requisition, false, {s("日期"), s("仓库ID"), s("员工ID")}},
          {31, s("退料"), Prefix::Return, false, {s("日期"), s("仓库ID"), s("员工ID")}},
          {32, s("仓库调拨"), Prefix::Transfer, false, {s("日期"), s("调出仓库ID"), s("调入仓库ID")}}}},
        {40, s("单选框_现金银行"), s("现金银行"),
         {{40, s("收入"), Prefix::Income, false, {s("日期"), s("员工ID"), s("收款方式")}},
          {41, s("支出"), Prefix::Expense, false, {s("日期"), s("员工ID"), s("收付款方式")}},
          {42, s("银行存取款"), Prefix::BankTransfer, false, {s("日期"), s("转出帐户ID"), s("转入帐户ID"), s("员工ID")}}}},
    };
    return areas;
}

const SearchKind* SearchKindOfCode(int code)
{
    for (const SearchArea& area : SearchAreas())
        for (const SearchKind& kind : area.kinds)
            if (kind.code == code)
                return &kind;
    return nullptr;
}

QString HeaderTableOf(const SearchKind& kind) { return data::Kind(kind.prefix).headerTable; }

QString NameItemOf(const SearchKind& kind)
{
    // Codes from 40 up are the 现金银行 kinds, whose lines name a category rather than goods.
    return kind.code >= 40 ? ReportTexts::CategoryName : ReportTexts::GoodsName;
}

ConditionItem ItemOfColumn(const QString& column)
{
    // The "ID" test runs first, so 调出仓库ID becomes the list item 调出仓库 before the later tests can
    // see it.
    if (column.contains(QLatin1String("ID")))
        return {QString(column).remove(QLatin1String("ID")), ConditionType::Choice, column};
    if (column.contains(s("日期")))
        return {column, ConditionType::Date, column};
    // 未 catches 未收款 and 未付款, which are amounts.
    if (column.contains(s("金额")) || column.contains(s("未")))
        return {column, ConditionType::Amount, column};
    if (column.contains(s("方式")) || column.contains(s("类型")))
        return {column, ConditionType::Choice, column};
    return {column, ConditionType::Text, column};
}

std::vector<ConditionItem> ConditionItems(const SearchKind& kind)
{
    std::vector<ConditionItem> items{{NameItemOf(kind), ConditionType::Text, QString()}};
    for (const QString& column : kind.columns)
        items.push_back(ItemOfColumn(column));
    return items;
}

std::vector<Choice> ChoicesFor(data::Database& db, const SearchKind& kind, const QString& itemText)
{
    // The tests run from broad to exact. Here 转出帐户 matches 帐户, 调入仓库 matches 仓库 and 收付款方式 matches
    // 方式, all before the exact type names and the master tables. An unmatched text gives no
    // entries.
    if (itemText.contains(s("帐户")))
        return tableChoices(db, s("现金银行"), s("帐户ID"), s("帐户名称"));
    if (itemText.contains(s("仓库")))
        return tableChoices(db, s("仓库资料"), s("仓库ID"), s("仓库名称"));
    if (itemText.contains(s("方式")))
        return kind.onAccount ? listed({ReportTexts::OnAccount, ReportTexts::Cash, ReportTexts::BankTransfer})
                              : listed({ReportTexts::Cash, ReportTexts::BankTransfer});
    if (itemText == s("收款类型"))
        return listed(ReportTexts::ChosenCollectionTypes);
    if (itemText == s("付款类型"))
        return listed(ReportTexts::PaymentTypes);
    for (const ChoiceTable& t : masterTables())
        if (t.item == itemText)
            return tableChoices(db, t.table, t.key, t.name);
    return {};
}

} // namespace reports::search
