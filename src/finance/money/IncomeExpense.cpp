/*
 * Saves, loads and checks income and expense documents. Both share one line table and differ only
 * by the MoneyDocumentKind passed in. SaveMoneyDocument parses the total and has checkLines
 * validate each row, resolving its category through OfferedCategoryId. It refuses unless the lines
 * sum to the total. Then, in one SaveContext, it reverses and deletes a stored document's lines,
 * writes the header and lines, and posts the sum. LoadMoneyDocument rebuilds the editable form,
 * and ReconciliationExpense builds an unsaved expense for the daily reconciliation.
 */
#include "finance/money/IncomeExpense.h"

#include "data/Database.h"
#include "data/Money.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/Cash.h"
#include "finance/money/MoneyTexts.h"
#include "finance/money/TypedAmount.h"
#include "shell/Session.h"
#include "trade/MoneyPosting.h"
#include "ui/Messages.h"

namespace finance {

const MoneyDocumentKind& IncomeKind()
{
    // Income uses 收款方式, adds money to the account and offers category types 1 and 3. The static is
    // built on first use and kept for the rest of the run.
    static const MoneyDocumentKind kind{data::Kind(data::Prefix::Income), QStringLiteral("收款方式"), true, {1, 3},
                                        MoneyTexts::IncomeCategoryTitle, MoneyTexts::WriteIncome,
                                        MoneyTexts::IncomeTotalDiffers};
    return kind;
}

const MoneyDocumentKind& ExpenseKind()
{
    // Expense differs in its method column, in taking money out of the account, and in offering
    // category types 2 and 4.
    static const MoneyDocumentKind kind{data::Kind(data::Prefix::Expense), QStringLiteral("收付款方式"), false, {2, 4},
                                        MoneyTexts::ExpenseCategoryTitle, MoneyTexts::WriteExpense,
                                        MoneyTexts::ExpenseTotalDiffers};
    return kind;
}

int OfferedCategoryId(data::Database& db, const MoneyDocumentKind& kind, int categoryId, const QString& name)
{
    // A nonzero key wins over the name: the name is not consulted, even when that key's category
    // is not of the kind's types.
    if (categoryId != 0)
        return int(db.ScalarInt(QStringLiteral("select 收支ID from 收支类别 where 收支ID=? and 收支类别 in (?, ?)"),
                                {categoryId, kind.categoryTypes[0], kind.categoryTypes[1]}));
    // Trimming drops the tree indent, so a name as shown in the grid can match the stored name. A
    // blank name gives 0 without running a query.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // When several categories of those types share the name, the lowest 收支ID is taken.
    return int(db.ScalarInt(QStringLiteral("select 收支ID from 收支类别 where 收支名称=? and 收支类别 in (?, ?) "
                                           "order by 收支ID limit 1"),
                            {trimmed, kind.categoryTypes[0], kind.categoryTypes[1]}));
}

namespace {

struct CheckedLine {
    int categoryId;
    QString remark;
    double amount;
};

// The lines to store, each amount parsed once; nullopt after a refusal was shown.
std::optional<std::vector<CheckedLine>> checkLines(data::Database& db, ui::Messages& messages,
                                                   const MoneyDocumentKind& kind, const std::vector<MoneyLine>& lines)
{
    std::vector<CheckedLine> checked;
    // gapAbove turns true at the first empty row and stays true, so any later filled row is
    // refused. Empty rows at the end are simply skipped.
    bool gapAbove = false;
    for (const MoneyLine& l : lines) {
        // A row counts as filled when any text field has non-blank content or the row carries a
        // category key.
        const bool filled = !l.category.trimmed().isEmpty() || !l.remark.trimmed().isEmpty() ||
                            !l.amountText.trimmed().isEmpty() || l.categoryId != 0;
        if (!filled) {
            gapAbove = true;
            continue;
        }
        // A line below an empty row would be stored but not posted, or lost
        // on the next load: the user removes the gap first.
        if (gapAbove) {
            messages.Show(MoneyTexts::RowBelowEmpty(l.row));
            return std::nullopt;
        }
        // The checks run in order: invalid amount, zero amount, missing category, unknown
        // category. The first one that fails names its row and stops the whole save.
        const TypedAmount amount = ReadAmount(l.amountText);
        if (amount.state == TypedAmount::Invalid) {
            messages.Show(MoneyTexts::RowAmountInvalid(l.row));
            return std::nullopt;
        }
        if (amount.IsZero()) {
            messages.Show(MoneyTexts::RowAmountZero(l.row));
            return std::nullopt;
        }
        if (l.category.trimmed().isEmpty() && l.categoryId == 0) {
            messages.Show(MoneyTexts::RowNoCategory(l.row, kind.categoryTitle));
            return std::nullopt;
        }
        const int category = OfferedCategoryId(db, kind, l.categoryId, l.category);
        if (category == 0) {
            messages.Show(MoneyTexts::RowUnknownCategory(l.row, kind.categoryTitle, l.category.trimmed()));
            return std::nullopt;
        }
        // Only the parsed value is kept, and that value is later summed, stored and posted.
        checked.push_back({category, l.remark, amount.value});
    }
    return checked;
}

} // namespace

std::optional<QString> SaveMoneyDocument(shell::Session& session, const MoneyDocumentKind& kind,
                                         const MoneyDocument& document, const QString& storedNumber)
{
    documents::SaveContext save(session);
    data::Database& db = session.Db();
    ui::Messages& messages = session.Messages();

    const TypedAmount total = ReadAmount(document.totalText);
    if (total.state == TypedAmount::Invalid) {
        save.Refuse(MoneyTexts::AmountInvalid);
        return std::nullopt;
    }
    if (total.IsZero()) {
        save.Refuse(MoneyTexts::AmountZero);
        return std::nullopt;
    }
    const std::optional<std::vector<CheckedLine>> lines = checkLines(db, messages, kind, document.lines);
    if (!lines)
        return std::nullopt;
    // Example: lines of 50.00, 30.00 and a refund of -20.00 sum to 60.00. A total box of 60 passes
    // and 80 is refused.
    double sum = 0;
    for (const CheckedLine& l : *lines)
        sum += l.amount;
    // What is posted is what the lines say: a typed-over total would make
    // the account drift from its documents on every re-save.
    if (!money::SameCents(sum, total.value)) {
        save.Refuse(kind.totalDiffers);
        return std::nullopt;
    }
    // The rounded sum of the lines is what gets posted, not the typed total.
    const double amount = money::RoundCents(sum);
    // Refund lines lower a document's total; a total below zero would move
    // money the wrong way under the document's own kind.
    if (amount < 0) {
        save.Refuse(MoneyTexts::TotalNegative(money::MoneyText(amount)));
        return std::nullopt;
    }

    const QString& header = kind.kind.headerTable;
    if (!save.Begin(kind.writeHeader))
        return std::nullopt;
    if (!storedNumber.isEmpty()) {
        if (!save.CheckStored(kind.kind, storedNumber, document.loadedStamp))
            return std::nullopt;
        // The account is read from the stored header rather than from the document, because the
        // reversal must hit the account the last save posted to.
        const QVariant storedAccount =
            db.Scalar(QStringLiteral("select 帐户ID from %1 where 单号=?").arg(header), {storedNumber});
        // The stored lines are what the last save posted; they are taken back as they are.
        const double posted = StoredMoneyTotal(db, storedNumber);
        // Income reverses +posted and expense -posted, matching the posting signs. The stored
        // lines are then deleted so that the new set replaces them.
        if (!posting::ReverseCash(save, storedAccount.toInt(), kind.moneyIn ? posted : -posted) ||
            !save.Execute(QStringLiteral("delete from 收支明细表 where 单号=?"), {storedNumber},
                          MoneyTexts::WriteMoneyLines))
            return std::nullopt;
    }

    QString number = document.number;
    // Unlike a transfer, a stored document also goes through FreeNumber, given its storedNumber,
    // so a changed date can renumber it.
    if (!save.FreeNumber(header, number, document.date, storedNumber))
        return std::nullopt;
    const QVariantList values{number, document.date, document.handlerId, document.method, document.accountId,
                              document.remark};
    if (!save.WriteHeader(header,
                          {QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("员工ID"), kind.methodColumn,
                           QStringLiteral("帐户ID"), QStringLiteral("备注")},
                          values, storedNumber, kind.writeHeader))
        return std::nullopt;
    // Each line is inserted on its own, and any failed insert stops the save before posting and
    // commit.
    for (const CheckedLine& l : *lines)
        if (!save.Execute(QStringLiteral("insert into 收支明细表 (单号, 收支ID, 摘要, 金额) values (?, ?, ?, ?)"),
                          {number, l.categoryId, l.remark, l.amount}, MoneyTexts::WriteMoneyLines))
            return std::nullopt;
    // Example: an expense of 60.00 posts -60.00 to its account, while an income of 60.00 posts
    // +60.00.
    if (!posting::PostCash(save, document.accountId, kind.moneyIn ? amount : -amount))
        return std::nullopt;
    if (!save.Commit(kind.writeHeader))
        return std::nullopt;
    return number;
}

std::optional<MoneyDocument> LoadMoneyDocument(data::Database& db, const MoneyDocumentKind& kind,
                                               const QString& number)
{
    std::optional<MoneyDocument> document;
    // The method column and the table come from the kind, so one loader serves both income and
    // expense.
    db.ForEachRow(QStringLiteral("select 单号, 日期, 员工ID, %1, 帐户ID, 备注 from %2 where 单号=?")
                      .arg(kind.methodColumn, kind.kind.headerTable),
                  {number}, [&document](const data::StatementRow& r) {
                      MoneyDocument d;
                      d.number = r.Text(0);
                      d.date = QDate::fromString(r.Text(1).left(10), Qt::ISODate);
                      d.handlerId = int(r.Int(2));
                      d.method = int(r.Int(3));
                      d.accountId = int(r.Int(4));
                      d.remark = r.Text(5);
                      document = d;
                  });
    if (!document)
        return std::nullopt;
    double sum = 0;
    int row = 0;
    // The left join keeps lines whose category was deleted. Their name comes back empty and their
    // key is set to 0, so the next save demands a category.
    db.ForEachRow(QStringLiteral("select l.收支ID, c.收支名称, l.摘要, l.金额 from 收支明细表 l "
                                 "left join 收支类别 c on c.收支ID = l.收支ID where l.单号=? order by l.ID"),
                  {number}, [&](const data::StatementRow& r) {
                      MoneyLine l;
                      l.row = ++row;
                      l.category = r.Text(1);
                      l.categoryId = l.category.isEmpty() ? 0 : int(r.Int(0));
                      l.remark = r.Text(2);
                      l.amountText = money::MoneyText(r.Double(3));
                      // The total is summed from the stored amounts, so the total box starts out
                      // equal to the lines.
                      sum += r.Double(3);
                      document->lines.push_back(l);
                  });
    document->totalText = money::MoneyText(sum);
    return document;
}

double StoredMoneyTotal(data::Database& db, const QString& number)
{
    // Rounded to cents, like the amounts the save posted, so the reversal matches them.
    return money::RoundCents(
        db.ScalarDouble(QStringLiteral("select total(金额) from 收支明细表 where 单号=?"), {number}));
}

MoneyDocument ReconciliationExpense(data::Database& db, const ExpenseRequest& request)
{
    MoneyDocument d;
    // Method 0 is cash. The number and date stay empty here.
    d.method = 0;
    d.accountId = request.accountId;
    d.totalText = money::MoneyText(request.amount);
    MoneyLine line;
    line.row = 1;
    // The key is looked up by the adjustment name among the expense types. If none is found it
    // stays 0 while the name is kept, so the save searches again by that name.
    line.categoryId = OfferedCategoryId(db, ExpenseKind(), 0, MoneyTexts::AdjustmentCategory);
    line.category = MoneyTexts::AdjustmentCategory;
    line.remark = MoneyTexts::AdjustmentRemark;
    line.amountText = d.totalText;
    d.lines.push_back(line);
    return d;
}

} // namespace finance
