#pragma once

#include "documents/DocumentWindow.h"
#include "finance/money/IncomeExpense.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace finance {

class MoneyLineGrid;

// What the income and expense windows show differently.
struct MoneyWindowLayout {
    QString methodCombo, methodLabel;    // 组合框_收款方式 "收款方式："
    QString accountCombo, accountLabel;  // 组合框_收款帐户 "收款去向："
};

// One income or expense document: payment method, account, handler and
// the line grid; the rules of IncomeExpense.h save it.
class MoneyDocumentWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    MoneyDocumentWindow(shell::Session& session, const MoneyDocumentKind& kind, const MoneyWindowLayout& layout,
                        QWidget* parent);

    MoneyLineGrid* Grid() const { return m_grid; }

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;

    // Shows a new document prefilled from `document` (method, account,
    // total and lines), marked as changed.
    void prefill(const MoneyDocument& document);

private:
    void build(const MoneyWindowLayout& layout);
    void fillCategories();
    void methodChosen(int index);
    void selectKey(QComboBox* combo, int key);

    const MoneyDocumentKind& m_kind;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_method = nullptr;
    QComboBox* m_account = nullptr;
    QTreeWidget* m_categoryTree = nullptr;
    MoneyLineGrid* m_grid = nullptr;
};

// "其它收入".
class OtherIncomeWindow : public MoneyDocumentWindow {
    Q_OBJECT
public:
    OtherIncomeWindow(shell::Session& session, QWidget* parent);
};

// "其它支出" (menu "费用开支").
class ExpenseWindow : public MoneyDocumentWindow {
    Q_OBJECT
public:
    ExpenseWindow(shell::Session& session, QWidget* parent);
    // Opens a new expense booking a reconciliation's shortfall, after the
    // permission check of "费用开支"; nullptr when refused.
    static ExpenseWindow* OpenAdjustment(shell::Session& session, QWidget* parent, const ExpenseRequest& request);
};

} // namespace finance
