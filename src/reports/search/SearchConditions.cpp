/*
 * Keeps the ordered list of defined search conditions and converts each condition value between
 * its editor fields and one encoded string. The encoders write a marker before the text or amount,
 * or put two ISO dates around a fixed separator. The parsers check that shape and give nullopt
 * when it is missing. An empty encoded value means no condition, so Set removes the item's row
 * instead of storing it.
 */
#include "reports/search/SearchConditions.h"

#include "data/Money.h"
#include "reports/ReportTexts.h"

#include <algorithm>

namespace reports::search {

namespace {

const QString DateItem = QStringLiteral("日期");
const QString DateSeparator = QStringLiteral("，<");

bool isNameItem(const QString& item) { return item == ReportTexts::GoodsName || item == ReportTexts::CategoryName; }

QString dateText(const QDate& d) { return d.toString(Qt::ISODate); }

} // namespace

void DefinedConditions::Set(const Condition& condition)
{
    if (condition.value.isEmpty()) {
        Remove(condition.item);
        return;
    }
    const auto same = [&](const Condition& c) { return c.item == condition.item; };
    // An existing row is replaced where it stands, so an update never moves it.
    if (auto it = std::find_if(m_rows.begin(), m_rows.end(), same); it != m_rows.end()) {
        *it = condition;
        return;
    }
    // On insert, a name item goes first, a date item goes after a leading name item (else first),
    // and any other item is appended. From [金额], setting 日期 gives [日期, 金额], and then setting 货品名称
    // gives [货品名称, 日期, 金额].
    if (isNameItem(condition.item))
        m_rows.insert(m_rows.begin(), condition);
    else if (condition.item == DateItem)
        m_rows.insert(m_rows.begin() + (!m_rows.empty() && isNameItem(m_rows.front().item) ? 1 : 0), condition);
    else
        m_rows.push_back(condition);
}

void DefinedConditions::Remove(const QString& item)
{
    std::erase_if(m_rows, [&](const Condition& c) { return c.item == item; });
}

const Condition* DefinedConditions::Find(const QString& item) const
{
    for (const Condition& c : m_rows)
        if (c.item == item)
            return &c;
    return nullptr;
}

QString TextValue(bool exact, const QString& text)
{
    if (text.isEmpty())
        return {};
    return (exact ? QStringLiteral("=") : QStringLiteral("%")) + text;
}

std::optional<QString> AmountValue(QChar op, const QString& text)
{
    // Blank text yields an empty value, which clears the condition; only text that fails to parse
    // yields nullopt. With '>' and "12.5" the value is ">12.5".
    if (text.trimmed().isEmpty())
        return QString();
    if (!money::ParseAmount(text))
        return std::nullopt;
    return op + text.trimmed();
}

QString DateValue(const QDate& start, const QDate& end)
{
    return QLatin1Char('>') + dateText(start) + DateSeparator + dateText(end);
}

std::optional<TextCondition> ParseTextValue(const QString& value)
{
    // The value must be the marker plus 1 to MaxConditionText characters, so a bare marker or a
    // longer text fails.
    if (value.size() < 2 || value.size() > MaxConditionText + 1 ||
        (value[0] != QLatin1Char('=') && value[0] != QLatin1Char('%')))
        return std::nullopt;
    return TextCondition{value[0] == QLatin1Char('='), value.mid(1)};
}

std::optional<AmountCondition> ParseAmountValue(const QString& value)
{
    if (value.isEmpty() || !QStringLiteral("=><").contains(value[0]))
        return std::nullopt;
    const QString text = value.mid(1);
    const std::optional<double> amount = money::ParseAmount(text);
    if (!amount)
        return std::nullopt;
    return AmountCondition{value[0], *amount, text};
}

std::optional<std::pair<QDate, QDate>> ParseDateValue(const QString& value)
{
    if (!value.startsWith(QLatin1Char('>')))
        return std::nullopt;
    const QStringList parts = value.mid(1).split(DateSeparator);
    if (parts.size() != 2)
        return std::nullopt;
    const QDate start = QDate::fromString(parts[0], Qt::ISODate);
    const QDate end = QDate::fromString(parts[1], Qt::ISODate);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return std::pair{start, end};
}

} // namespace reports::search
