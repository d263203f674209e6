/*
 * Shows one day's reconciliation in a grid. Rows come from LoadReconciliation for a stored day or
 * from BalancesAt for a new one. Typing in the expression column updates m_rows and marks the day
 * modified. Every move away from the day (前单, 后单, choosing a date, closing) first calls
 * SaveIfModified, and a failed save keeps the day on screen. m_quiet counts the window's own
 * updates, so the itemChanged and dateChanged signals they raise are ignored. m_shownStamp is
 * taken when a day is shown and passed with each save, so a day saved in another window meanwhile
 * is not overwritten.
 */
#include "finance/reconciliation/DailyReconciliationWindow.h"

#include "data/Money.h"
#include "finance/reconciliation/AdjustmentWindowOpeners.h"
#include "finance/reconciliation/ReconciliationTexts.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/GridColumns.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace finance {

namespace {

// An uncounted amount gives an empty cell, so an account not counted shows neither a counted
// figure nor a difference rather than 0.
QString amountText(const std::optional<double>& v) { return v ? money::MoneyText(*v) : QString(); }

} // namespace

DailyReconciliationWindow::DailyReconciliationWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    // closeEvent can ignore a close when the save fails, and then the window is neither closed nor
    // deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ReconciliationTexts::Caption);
    // build must come first: showNew writes into the date editor, the grid, the buttons and the
    // state label that build creates.
    build();
    // Today's stored figures when today was reconciled already, else a new day on the current balances.
    showNew(m_session.WorkDate);
}

void DailyReconciliationWindow::build()
{
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    m_previous = button(QStringLiteral("按钮_前单"), QStringLiteral("前单"));
    m_next = button(QStringLiteral("按钮_后单"), QStringLiteral("后单"));
    m_refresh = button(QStringLiteral("按钮_刷新"), ReconciliationTexts::Refresh);
    m_date = new QDateEdit(m_session.WorkDate, this);
    m_date->setObjectName(QStringLiteral("日期框"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_previous);
    top->addWidget(m_next);
    top->addWidget(m_refresh);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("标签_状态"));
    top->addWidget(m_state);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("日期："), this));
    top->addWidget(m_date);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    // The widths and titles follow the Column enum order, which writeRow and setCell also use.
    ui::SetupGridColumns(m_grid, {115, 70, 200, 60, 70},
                         {ReconciliationTexts::AccountTitle, ReconciliationTexts::BookTitle,
                          ReconciliationTexts::ExpressionTitle, ReconciliationTexts::CountedTitle,
                          ReconciliationTexts::DifferenceTitle});
    // The expression column takes the spare width, since it holds the longest text the user types.
    m_grid->horizontalHeader()->setSectionResizeMode(ExpressionColumn, QHeaderView::Stretch);
    m_grid->setMinimumSize(560, 240);

    m_balancing = new QComboBox(this);
    m_balancing->setObjectName(QStringLiteral("组合框_自动找平帐户"));
    m_related = new QComboBox(this);
    m_related->setObjectName(QStringLiteral("组合框_关联调整帐户"));
    ui::FillComboFromTable(m_session.Db(), QStringLiteral("现金银行"), m_balancing);
    ui::FillComboFromTable(m_session.Db(), QStringLiteral("现金银行"), m_related);
    // An empty first item: no related account.
    m_related->insertItem(0, QString(), 0);
    // Key 0 is what PlanAdjustment takes as no related account, so selecting the empty item makes
    // that the default.
    m_related->setCurrentIndex(0);
    m_adjust = button(QStringLiteral("按钮_调整"), ReconciliationTexts::Adjust);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(ReconciliationTexts::BalancingLabel, this));
    bottom->addWidget(m_balancing, 1);
    bottom->addWidget(new QLabel(ReconciliationTexts::RelatedLabel, this));
    bottom->addWidget(m_related, 1);
    bottom->addWidget(m_adjust);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_previous, &QPushButton::clicked, this, [this] { Previous(); });
    connect(m_next, &QPushButton::clicked, this, [this] { Next(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(m_adjust, &QPushButton::clicked, this, [this] { Adjust(); });
    connect(m_date, &QDateEdit::dateChanged, this, [this] { dateChosen(); });
    // itemChanged also fires for every setItem the window makes itself, which is why writeRow and
    // showRows raise m_quiet.
    connect(m_grid, &QTableWidget::itemChanged, this, &DailyReconciliationWindow::onItemChanged);
}

// The quiet count keeps the dateChanged signal from reaching dateChosen, which would otherwise
// save and reload. m_day is set only after the editor shows the date.
void DailyReconciliationWindow::setDate(const QDate& date)
{
    ++m_quiet;
    m_date->setDate(date);
    --m_quiet;
    m_day = date;
}

void DailyReconciliationWindow::showDay(const QDate& date)
{
    setDate(date);
    m_rows = LoadReconciliation(m_session.Db(), date);
    // The stamp is taken at load and goes with the next save, so changes stored elsewhere after
    // this point are detected.
    m_shownStamp = ReconciliationStamp(m_session.Db(), date);
    m_stored = true;
    m_modified = false;
    showRows();
}

// A stored day is shown as stored: a new block over it would replace its counts.
void DailyReconciliationWindow::showNew(const QDate& date)
{
    if (HasReconciliation(m_session.Db(), date)) {
        showDay(date);
        return;
    }
    setDate(date);
    // No counted rows are passed in, so every account starts uncounted on a new day.
    m_rows = BalancesAt(m_session.Db(), date);
    // A day not yet stored has a stamp too, so a save of the same new day from another window is
    // still noticed.
    m_shownStamp = ReconciliationStamp(m_session.Db(), date);
    m_stored = false;
    m_modified = false;
    showRows();
}

void DailyReconciliationWindow::showRows()
{
    ++m_quiet;
    m_grid->clearContents();
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r)
        writeRow(r);
    --m_quiet;
    // Both buttons are recomputed from the database each time the rows are drawn, so they follow
    // days stored since.
    m_previous->setEnabled(ReconciliationDateBefore(m_session.Db(), m_day).has_value());
    m_next->setEnabled(nextDay().has_value());
    m_state->setText(m_stored ? ReconciliationTexts::StoredDay : ReconciliationTexts::NewDay);
}

// The day "后单" shows: the next stored day, else the work date (stored or
// new) when the shown day lies before it; nothing past the work date.
std::optional<QDate> DailyReconciliationWindow::nextDay() const
{
    if (const std::optional<QDate> after = ReconciliationDateAfter(m_session.Db(), m_day))
        return after;
    // For example, with the work date shown and no stored day after it, nullopt is returned and 后单
    // is disabled.
    if (m_day < m_session.WorkDate)
        return m_session.WorkDate;
    return std::nullopt;
}

void DailyReconciliationWindow::setCell(int r, int c, const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (c != AccountColumn && c != ExpressionColumn)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(r, c, item);
}

void DailyReconciliationWindow::writeRow(int r)
{
    // Raised here as well, because onItemChanged calls writeRow directly. Nested inside showRows,
    // the count goes to 2 and back to 1.
    ++m_quiet;
    const ReconciliationRow& row = m_rows[size_t(r)];
    setCell(r, AccountColumn, row.accountName);
    setCell(r, BookColumn, money::MoneyText(row.bookBalance));
    setCell(r, ExpressionColumn, row.expression, true);
    setCell(r, CountedColumn, amountText(row.counted));
    setCell(r, DifferenceColumn, amountText(row.Difference()));
    --m_quiet;
}

void DailyReconciliationWindow::onItemChanged(QTableWidgetItem* item)
{
    // The row check keeps an item outside m_rows from indexing past the vector.
    if (m_quiet > 0 || item->column() != ExpressionColumn || item->row() >= int(m_rows.size()))
        return;
    m_rows[size_t(item->row())].SetExpression(item->text());
    // Redrawing the row brings the counted and difference cells in line with the new expression.
    writeRow(item->row());
    m_modified = true;
}

bool DailyReconciliationWindow::SaveIfModified()
{
    // Nothing to write counts as success, so navigation and closing go on.
    if (!m_modified)
        return true;
    // With the stamp passed, a day stored differently since it was shown is refused. On success
    // the stamp is replaced by the day's new one.
    if (!SaveReconciliation(m_session, m_day, m_rows, &m_shownStamp)) {
        // Saved in another window meanwhile: what is stored now is shown,
        // to be counted again over it.
        if (m_shownStamp != ReconciliationStamp(m_session.Db(), m_day))
            showDay(m_day);
        // False is returned even after the reload. When the stamp still matches (the write failed
        // for another reason), the typed counts stay shown and modified.
        return false;
    }
    m_modified = false;
    // From here the day counts as stored, so a later refresh that changes balances marks it
    // modified again.
    m_stored = true;
    return true;
}

void DailyReconciliationWindow::Previous()
{
    if (!SaveIfModified())
        return;
    const std::optional<QDate> before = ReconciliationDateBefore(m_session.Db(), m_day);
    // The database can have changed since showRows enabled the button, so the button is disabled
    // here rather than showing nothing.
    if (!before) {
        m_previous->setEnabled(false);
        return;
    }
    showDay(*before);
}

void DailyReconciliationWindow::Next()
{
    // Counted figures typed for the shown day are kept before another is shown.
    if (!SaveIfModified())
        return;
    const std::optional<QDate> next = nextDay();
    if (next)
        showNew(*next);
    else
        m_next->setEnabled(false);
}

void DailyReconciliationWindow::dateChosen()
{
    if (m_quiet > 0)
        return;
    // The chosen date is read before saving, because a failed save sets the editor back to m_day.
    const QDate chosen = m_date->date();
    if (!SaveIfModified()) {
        setDate(m_day);
        return;
    }
    showNew(chosen);
}

void DailyReconciliationWindow::refreshBalances()
{
    // The shown rows are passed as the counts, so each account keeps its expression by key even
    // when accounts were added or removed.
    const ReconciliationRows fresh = BalancesAt(m_session.Db(), m_day, m_rows);
    bool changed = fresh.size() != m_rows.size();
    for (size_t i = 0; !changed && i < fresh.size(); ++i)
        changed = fresh[i].accountId != m_rows[i].accountId || !money::SameCents(fresh[i].bookBalance, m_rows[i].bookBalance);
    if (!changed)
        return;
    m_rows = fresh;
    // A stored day now holds other figures; a new one is stored only once something was counted.
    m_modified = m_modified || m_stored;
    showRows();
}

void DailyReconciliationWindow::Refresh() { refreshBalances(); }

void DailyReconciliationWindow::Adjust()
{
    const std::optional<AdjustmentPlan> plan = PlanAdjustment(
        m_rows, ui::SelectedComboKey(m_balancing), ui::SelectedComboKey(m_related), m_session.Messages());
    if (!plan)
        return;
    QWidget* owner = parentWidget() ? parentWidget() : this;
    // Only an opened adjustment sets the flag, and nothing clears it, so every later activation
    // while the work date is shown refreshes.
    if (OpenAdjustment(m_session, owner, *plan))
        m_refreshOnReturn = true;
}

void DailyReconciliationWindow::changeEvent(QEvent* event)
{
    // The base handler runs first, so isActiveWindow already reflects the activation change.
    QWidget::changeEvent(event);
    // Back from a window opened to book a difference: today's book balances
    // follow the accounts, so a booking saved there shows as settled. A past
    // day keeps the balances it was reconciled with.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_refreshOnReturn &&
        m_day == m_session.WorkDate)
        refreshBalances();
}

void DailyReconciliationWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closing goes through closeEvent, so Escape also saves first.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DailyReconciliationWindow::closeEvent(QCloseEvent* event)
{
    // The day's figures are kept without a question, as on "前单".
    if (!SaveIfModified()) {
        // The window stays open on a failed save, with either the reloaded stored day or the
        // unsaved figures in view.
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace finance
