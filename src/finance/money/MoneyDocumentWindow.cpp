/*
 * Builds the shared window for other income and expense documents on top of DocumentWindow. It
 * holds an amount box, method and account combos, the handler combo, and a MoneyLineGrid whose
 * categories come from a hidden tree of 收支类别. The base class drives the overridden loadDocument,
 * clearDocument and saveDocument, which move a MoneyDocument between the widgets and the
 * IncomeExpense rules. Grid signals mark the window modified and keep the amount box at the sum of
 * the lines. OtherIncomeWindow and ExpenseWindow only supply their kind and layout texts;
 * ExpenseWindow can also open a prefilled reconciliation expense.
 */
#include "finance/money/MoneyDocumentWindow.h"

#include "data/Money.h"
#include "finance/money/MoneyLineGrid.h"
#include "finance/money/HandlerComboWidget.h"
#include "finance/money/MoneyTexts.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "trade/MoneyPosting.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace finance {

namespace {

// The item order fixes the stored method value: index 0 is cash and index 1 is bank transfer.
// loadDocument and saveDocument store and restore exactly this index.
QStringList methodItems() { return {MoneyTexts::Cash, MoneyTexts::BankTransfer}; }

} // namespace

MoneyDocumentWindow::MoneyDocumentWindow(shell::Session& session, const MoneyDocumentKind& kind,
                                         const MoneyWindowLayout& layout, QWidget* parent)
    : documents::DocumentWindow(session, kind.kind, documents::BrowseRules{}, parent), m_kind(kind)
{
    // This object spans the whole construction, so the default choices below are made under the
    // window's loading state.
    Loading loading(*this);
    build(layout);
    // A new document is paid in cash into the method's default account by the run's salesperson.
    m_method->setCurrentIndex(0);
    // methodChosen is called directly because setCurrentIndex does not emit activated, the only
    // signal connected to it.
    methodChosen(0);
    SelectDefaultSalesperson();
}

void MoneyDocumentWindow::build(const MoneyWindowLayout& layout)
{
    auto* form = new QGridLayout;
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("编辑框_金额"));
    m_method = new QComboBox(this);
    m_method->setObjectName(layout.methodCombo);
    m_method->addItems(methodItems());
    m_account = new QComboBox(this);
    m_account->setObjectName(layout.accountCombo);
    // Account items are filled with keys, which selectKey matches against a document's accountId
    // and SelectedComboKey reads back on save.
    ui::FillComboFromTable(session().Db(), QStringLiteral("现金银行"), m_account);
    form->addWidget(new QLabel(MoneyTexts::AmountLabel, this), 0, 0);
    form->addWidget(m_amount, 0, 1);
    form->addWidget(new QLabel(layout.methodLabel, this), 0, 2);
    form->addWidget(m_method, 0, 3);
    form->addWidget(new QLabel(layout.accountLabel, this), 0, 4);
    form->addWidget(m_account, 0, 5);
    form->setColumnStretch(5, 1);
    Body()->addLayout(form);

    m_grid = new MoneyLineGrid(m_kind.categoryTitle, this);
    m_grid->setMinimumSize(420, 220);
    // The category tree stands behind the grid: it orders and indents the drop-down list.
    m_categoryTree = new QTreeWidget(this);
    m_categoryTree->setObjectName(QStringLiteral("树型框1"));
    m_categoryTree->hide();
    // fillCategories hands its list to m_grid, so it must run after the grid is created.
    fillCategories();
    Body()->addWidget(m_grid, 1);

    RenameSalesperson(QStringLiteral("组合框_经办人"), MoneyTexts::HandlerLabel);
    KeepHandlerToDocument(Salesperson(), this, [this] { SetModified(); });
    // The tags 1, 2 and 3 on method, handler and account are the range that saveDocument passes to
    // CheckRequiredChoices.
    ui::SetTag(m_method, 1);
    ui::SetTag(Salesperson(), 2);
    ui::SetTag(m_account, 3);

    connect(m_method, &QComboBox::activated, this, [this](int i) { methodChosen(i); });
    connect(m_account, &QComboBox::activated, this, [this] { SetModified(); });
    connect(m_grid, &MoneyLineGrid::Modified, this, [this] { SetModified(); });
    // A line amount change rewrites the box with the cent-rounded line sum; while loading, the box
    // keeps the text that load or prefill puts there.
    connect(m_grid, &MoneyLineGrid::AmountsChanged, this, [this](double sum) {
        if (!IsLoading())
            m_amount->setText(money::MoneyText(sum));
    });
}

void MoneyDocumentWindow::fillCategories()
{
    // Only categories of the kind's two category types are loaded, ordered by 父项目. The tree gives
    // each item its depth, which TreeToCombo flattens into indented text.
    ui::FillTreeFromTable(session().Db(),
                          QStringLiteral("select * from 收支类别 where 收支类别=? or 收支类别=? order by 父项目 asc"),
                          "收支ID", "收支名称", "父项目", m_categoryTree, true,
                          {m_kind.categoryTypes[0], m_kind.categoryTypes[1]});
    // This combo lives only for this call; it exists to reuse TreeToCombo. Its text and key pairs
    // become the grid's category list in tree order.
    QComboBox list;
    ui::TreeToCombo(m_categoryTree, &list);
    MoneyLineGrid::Categories categories;
    for (int i = 0; i < list.count(); ++i)
        categories.emplace_back(list.itemText(i), list.itemData(i).toInt());
    m_grid->SetCategories(std::move(categories));
}

void MoneyDocumentWindow::methodChosen(int index)
{
    // A negative index leaves the account and the modified state untouched.
    if (index < 0)
        return;
    // The default account for the method's text is looked up by name. An empty name, or one the
    // combo lacks (findText gives -1), leaves no account selected.
    const QString account = trade::DefaultAccountName(session().Db(), m_method->itemText(index));
    m_account->setCurrentIndex(account.isEmpty() ? -1 : m_account->findText(account));
    SetModified();
}

void MoneyDocumentWindow::selectKey(QComboBox* combo, int key)
{
    combo->setCurrentIndex(ui::FindComboItemKey(key, combo));
}

bool MoneyDocumentWindow::loadDocument(const QString& number)
{
    const std::optional<MoneyDocument> d = LoadMoneyDocument(session().Db(), m_kind, number);
    if (!d)
        return false;
    SetDocumentDate(d->date);
    // A stored method outside the item range shows no method rather than a wrong one.
    m_method->setCurrentIndex(d->method >= 0 && d->method < m_method->count() ? d->method : -1);
    selectKey(m_account, d->accountId);
    selectKey(Salesperson(), d->handlerId);
    Remark()->setText(d->remark);
    m_grid->SetLines(d->lines);
    // The stored total text is shown as saved, not recomputed from the lines; SetLines emits no
    // AmountsChanged that could overwrite it.
    m_amount->setText(d->totalText);
    return true;
}

void MoneyDocumentWindow::clearDocument()
{
    // Method, account and handler keep their choice for the next document.
    m_grid->Clear();
    m_amount->clear();
    Remark()->clear();
}

std::optional<QString> MoneyDocumentWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // A true result from CheckRequiredChoices stops the save and returns nullopt, so nothing is
    // written.
    if (ui::CheckRequiredChoices(1, 3, this, session().Messages()))
        return std::nullopt;
    MoneyDocument d;
    d.number = number;
    d.date = DocumentDate();
    d.handlerId = ui::SelectedComboKey(Salesperson());
    d.method = m_method->currentIndex();
    d.accountId = ui::SelectedComboKey(m_account);
    d.remark = Remark()->text();
    // The total goes to the rules as the typed text, not a number, so they parse it themselves
    // alongside the line amounts.
    d.totalText = m_amount->text();
    d.lines = m_grid->Lines();
    d.loadedStamp = LoadedStamp();
    return SaveMoneyDocument(session(), m_kind, d, storedNumber);
}

void MoneyDocumentWindow::prefill(const MoneyDocument& document)
{
    // StartNew runs before the values are set, so they land on the fresh document.
    StartNew();
    {
        Loading loading(*this);
        m_method->setCurrentIndex(document.method);
        selectKey(m_account, document.accountId);
        m_grid->SetLines(document.lines);
        m_amount->setText(document.totalText);
    }
    // Closing asks to save: the booking is stored only when the user saves it.
    SetModified();
}

// ---- the two windows ----

OtherIncomeWindow::OtherIncomeWindow(shell::Session& session, QWidget* parent)
    : MoneyDocumentWindow(session, IncomeKind(),
                          {QStringLiteral("组合框_收款方式"), MoneyTexts::IncomeMethodLabel,
                           QStringLiteral("组合框_收款帐户"), MoneyTexts::IncomeAccountLabel},
                          parent)
{
    // Each window opens on a new document.
    StartNew();
}

ExpenseWindow::ExpenseWindow(shell::Session& session, QWidget* parent)
    : MoneyDocumentWindow(session, ExpenseKind(),
                          {QStringLiteral("组合框_付款方式"), MoneyTexts::ExpenseMethodLabel,
                           QStringLiteral("组合框_付款帐户"), MoneyTexts::ExpenseAccountLabel},
                          parent)
{
    StartNew();
}

ExpenseWindow* ExpenseWindow::OpenAdjustment(shell::Session& session, QWidget* parent, const ExpenseRequest& request)
{
    // When permission is refused, the method returns nullptr before any window exists, so callers
    // must check the result.
    if (!shell::CheckPermissions(session, shell::CommandPermissions(ExpenseKind().kind.menuCommand)))
        return nullptr;
    auto* w = new ExpenseWindow(session, parent);
    w->prefill(ReconciliationExpense(session.Db(), request));
    w->show();
    return w;
}

} // namespace finance
