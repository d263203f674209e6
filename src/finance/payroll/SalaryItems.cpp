/*
 * Reads and rewrites the 工资计算项 records, builds the display formula from the ticked items, and
 * parses typed percentages. Records are matched by position: loading and saving both order by ID,
 * and a save pairs the i-th item with the i-th key inside one transaction.
 */
#include "finance/payroll/SalaryItems.h"

#include "data/Database.h"
#include "documents/SaveContext.h"
#include "finance/payroll/PayrollTexts.h"
#include "tools/HalfWidth.h"
#include "ui/Messages.h"


namespace finance {

namespace {

// Keys come in the same ID order that LoadSalaryItems uses, so position i in a loaded list and
// keys[i] name the same record.
std::vector<qint64> itemKeys(data::Database& db)
{
    std::vector<qint64> keys;
    db.ForEachRow(QStringLiteral("select ID from 工资计算项 order by ID"), {},
                  [&keys](const data::StatementRow& row) { keys.push_back(row.Int(0)); });
    return keys;
}

// The 'g' format with 15 digits keeps the factor as a short decimal: 100 gives 1, 5 gives 0.05,
// 250 gives 2.5.
QString factorText(int percent) { return QString::number(percent / 100.0, 'g', 15); }

} // namespace

std::vector<SalaryItem> LoadSalaryItems(data::Database& db)
{
    std::vector<SalaryItem> items;
    db.ForEachRow(QStringLiteral("select 工资项目, 增加项, 百分比, 使用 from 工资计算项 order by ID"), {},
                  [&items](const data::StatementRow& row) {
                      items.push_back({row.Text(0), row.Int(1) != 0, int(row.Int(2)), row.Int(3) != 0});
                  });
    return items;
}

QString SalaryFormula(const std::vector<SalaryItem>& additions, const std::vector<SalaryItem>& deductions)
{
    QString formula;
    for (const SalaryItem& item : additions) {
        if (!item.used)
            continue;
        // The first used addition gets no leading '+'. Deductions always carry '-', so with no
        // used addition the formula starts with '-'.
        if (!formula.isEmpty())
            formula += QLatin1Char('+');
        formula += item.name + QLatin1Char('*') + factorText(item.percent);
    }
    for (const SalaryItem& item : deductions)
        if (item.used)
            formula += QLatin1Char('-') + item.name + QLatin1Char('*') + factorText(item.percent);
    return formula;
}

std::optional<int> PercentFromText(const QString& text)
{
    const QString digits = tools::HalfWidth(text).trimmed();
    // Four digits hold every allowed value; more is out of range whatever they say.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // With at most four digits the value stays below 10000, so the int cannot overflow. For
        // example, "0250" reads as 250 and "1001" is refused below.
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > MaxPercent)
        return std::nullopt;
    return value;
}

bool SaveSalaryItems(shell::Session& session, const std::vector<SalaryItem>& additions,
                     const std::vector<SalaryItem>& deductions)
{
    std::vector<SalaryItem> items = additions;
    items.insert(items.end(), deductions.begin(), deductions.end());
    // The addition flag is reset by position, so each item is written as belonging to the list it
    // was passed in.
    for (size_t i = 0; i < items.size(); ++i)
        items[i].addition = i < additions.size();

    documents::SaveContext save(session);
    if (!save.Begin(payrolltexts::ItemsWriteFailed))
        return false;
    const std::vector<qint64> keys = itemKeys(save.Db());
    // A count mismatch fails before any update, so no record is rewritten.
    if (keys.size() != items.size())
        return save.Fail(payrolltexts::ItemsWriteFailed);
    for (size_t i = 0; i < items.size(); ++i)
        if (!save.ExecuteChanging(QStringLiteral("update 工资计算项 set 工资项目=?, 增加项=?, 百分比=?, 使用=? where ID=?"),
                                  {items[i].name, items[i].addition, items[i].percent, items[i].used, keys[i]},
                                  payrolltexts::ItemsWriteFailed))
            return false;
    return save.Commit(payrolltexts::ItemsWriteFailed);
}

} // namespace finance
