#pragma once

#include "reports/search/SearchKinds.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace reports::search {

// A defined condition: one row of 超级列表框_已定义条件.
struct Condition {
    QString item;       // 条件名
    ConditionType type;
    QString value;      // 条件值, encoded by type (below)
    QVariant key;       // a list choice's value (the partner's key, the method's code)
    bool operator==(const Condition&) const = default;
};

// The conditions defined so far, in the order the list shows them: a
// 货品名称 / 收支名称 condition first, a 日期 condition first or second
// after it, the others in the order they were first set.
class DefinedConditions {
public:
    // Creates or updates the item's row; an empty value removes it.
    void Set(const Condition& condition);
    void Remove(const QString& item);
    void Clear() { m_rows.clear(); }
    const Condition* Find(const QString& item) const;
    const std::vector<Condition>& Rows() const { return m_rows; }
    bool IsEmpty() const { return m_rows.empty(); }

private:
    std::vector<Condition> m_rows;
};

// The longest text a text item searches for: a goods or category name is
// far shorter, and a longer pattern would be beyond what SQLite's LIKE takes.
inline constexpr int MaxConditionText = 100;

// 条件值 of a text item: "=" + text for an exact match, "%" + text for a
// partial one; empty for empty text.
QString TextValue(bool exact, const QString& text);
// 条件值 of an amount item: the operator ('=', '>' or '<') + the amount as
// typed; empty for empty text, nullopt when the text is no amount.
std::optional<QString> AmountValue(QChar op, const QString& text);
// 条件值 of a date item: ">" + start + "，<" + end.
QString DateValue(const QDate& start, const QDate& end);

// The parts of an encoded value, for the editor and the query.
struct TextCondition {
    bool exact;
    QString text;
};
struct AmountCondition {
    QChar op;
    double amount;
    QString text;
};
// nullopt as well for a text beyond MaxConditionText.
std::optional<TextCondition> ParseTextValue(const QString& value);
std::optional<AmountCondition> ParseAmountValue(const QString& value);
std::optional<std::pair<QDate, QDate>> ParseDateValue(const QString& value);

} // namespace reports::search
