#include "reports/search/SearchQuery.h"

#include "data/Bounds.h"
#include "data/DocumentKinds.h"
#include "reports/ReportQuery.h"

namespace reports::search {

namespace {

using namespace data;

// The documents h whose lines hold a matching name; %1 is the comparison
// of the name. Written as a semi-join on the number (a document counts once,
// however many of its lines match) that starts from the names: the matching
// goods are few, the documents many.
QString nameMatchSql(const QString& prefix)
{
    if (prefix == Prefix::Delivery || prefix == Prefix::Receipt)
        return QStringLiteral("h.单号 IN (SELECT l.单号 FROM 业务单货品表 l JOIN 货品资料 g ON g.货品ID = l.货品ID "
                              "WHERE g.货品名称 %1)");
    // A collection or payment holds the goods of the documents it settles.
    if (prefix == Prefix::Collection || prefix == Prefix::Payment)
        return QStringLiteral("h.单号 IN (SELECT a.单号 FROM 收付款明细表 a JOIN 业务单货品表 l ON l.单号 = a.单据单号 "
                              "JOIN 货品资料 g ON g.货品ID = l.货品ID WHERE g.货品名称 %1)");
    if (prefix == Prefix::Requisition || prefix == Prefix::Return || prefix == Prefix::Transfer)
        return QStringLiteral("h.单号 IN (SELECT l.单号 FROM 出入库明细 l JOIN 货品资料 g ON g.货品ID = l.货品ID "
                              "WHERE g.货品名称 %1)");
    if (prefix == Prefix::Income || prefix == Prefix::Expense)
        return QStringLiteral("h.单号 IN (SELECT l.单号 FROM 收支明细表 l JOIN 收支类别 c ON c.收支ID = l.收支ID "
                              "WHERE c.收支名称 %1)");
    return {}; // a bank transfer has no lines: no name can match
}

// 总金额 of a document h.
QString totalSql(const QString& prefix)
{
    if (prefix == Prefix::Requisition || prefix == Prefix::Return)
        return QStringLiteral("h.成本");
    if (prefix == Prefix::Transfer)
        return QStringLiteral("NULL");
    if (prefix == Prefix::Income || prefix == Prefix::Expense)
        return QStringLiteral("(SELECT sum(m.金额) FROM 收支明细表 m WHERE m.单号 = h.单号)");
    return QStringLiteral("h.金额");
}

const ConditionItem* itemOf(const std::vector<ConditionItem>& items, const QString& text)
{
    for (const ConditionItem& i : items)
        if (i.text == text)
            return &i;
    return nullptr;
}

// One condition as SQL on h, its values appended to params; empty on failure.
QString conditionSql(const SearchKind& kind, const ConditionItem& item, const Condition& c, QVariantList& params)
{
    switch (item.type) {
    case ConditionType::Text: {
        const auto text = ParseTextValue(c.value);
        if (!text)
            return {};
        const QString compare = text->exact ? QStringLiteral("= ?") : QStringLiteral("LIKE ? ESCAPE '\\'");
        const QString match = item.column.isEmpty() ? nameMatchSql(kind.prefix) : QStringLiteral("h.%1 %2").arg(item.column);
        if (match.isEmpty())
            return QStringLiteral("0");
        params << (text->exact ? text->text : ContainsPattern(text->text));
        return match.arg(compare);
    }
    case ConditionType::Choice:
        if (!c.key.isValid())
            return {};
        params << c.key;
        return QStringLiteral("h.%1 = ?").arg(item.column);
    case ConditionType::Amount: {
        const auto amount = ParseAmountValue(c.value);
        if (!amount)
            return {};
        params << amount->amount;
        // Amounts are stored to the cent: equal is within half a cent.
        if (amount->op == QLatin1Char('=')) {
            params << bounds::HalfCent;
            return QStringLiteral("abs(h.%1 - ?) < ?").arg(item.column);
        }
        return QStringLiteral("h.%1 %2 ?").arg(item.column, amount->op);
    }
    case ConditionType::Date: {
        const auto span = ParseDateValue(c.value);
        if (!span)
            return {};
        params << span->first << span->second;
        return QStringLiteral("h.%1 BETWEEN ? AND ?").arg(item.column);
    }
    }
    return {};
}

} // namespace

std::optional<SearchStatement> BuildSearch(const SearchKind& kind, const std::vector<Condition>& conditions)
{
    const std::vector<ConditionItem> items = ConditionItems(kind);
    SearchStatement out;
    QStringList where;
    for (const Condition& c : conditions) {
        const ConditionItem* item = itemOf(items, c.item);
        if (!item || item->type != c.type)
            return std::nullopt;
        const QString sql = conditionSql(kind, *item, c, out.params);
        if (sql.isEmpty())
            return std::nullopt;
        where << sql;
    }
    out.sql = QStringLiteral("SELECT h.单号, h.日期, e.员工姓名, %2 FROM %1 h LEFT JOIN 员工资料 e ON e.员工ID = h.员工ID")
                  .arg(HeaderTableOf(kind), totalSql(kind.prefix));
    if (!where.isEmpty())
        out.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    out.sql += QStringLiteral(" ORDER BY h.日期, h.单号");
    return out;
}

std::optional<std::vector<SearchResult>> RunSearch(data::Database& db, const SearchKind& kind,
                                                   const std::vector<Condition>& conditions)
{
    const auto statement = BuildSearch(kind, conditions);
    if (!statement)
        return std::nullopt;
    const auto rows = QueryRows(db, statement->sql, statement->params);
    if (!rows)
        return std::nullopt;
    std::vector<SearchResult> out;
    out.reserve(rows->size());
    for (const ValueRow& r : *rows)
        out.push_back({r[0].toString(), DateOf(r[1]), r[2].toString(), OptionalNumber(r[3])});
    return out;
}

} // namespace reports::search
