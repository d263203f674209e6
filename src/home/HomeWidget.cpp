/*
 * Builds the home screen: a grid of cards, lists and two charts whose clicks all call m_open with
 * a command name, plus a timer that polls data::RowChanges over the watched tables. Refresh fills
 * the quick figures at once, then reads the twelve chart months one per event-loop turn through
 * fillNextMonth. Each month read is tagged with a generation so that a newer refresh drops an
 * older chain. showMonths draws the chart and sets m_filled. checkChanges runs on the timer, waits
 * while the database is closed or inside a transaction, and calls Refresh when the books were
 * reopened or watched rows changed.
 */
#include "home/HomeWidget.h"

#include "data/Database.h"
#include "data/Money.h"
#include "home/HomeTexts.h"
#include "reports/charts/ChartWidget.h"
#include "shell/Session.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace home {

namespace {

namespace t = texts;

// How often the screen looks whether a save changed what it shows: a look
// costs nothing, a refresh follows only a change.
constexpr int WatchIntervalMs = 800;

// Tables whose writes trigger a refresh. A figure query that reads a table missing from this list
// would not be refreshed after that table changes.
const std::set<QString> WatchedTables = {
    QStringLiteral("销售单"),   QStringLiteral("业务单货品表"), QStringLiteral("现金银行"),
    QStringLiteral("客户资料"), QStringLiteral("供应商资料"),   QStringLiteral("加工组装单"),
    QStringLiteral("货品资料"), QStringLiteral("事务管理"),     QStringLiteral("支出表"),
    QStringLiteral("收支明细表"), QStringLiteral("收支类别"), QStringLiteral("价格信息表")};

QString moneyText(double v) { return money::MoneyTextGrouped(v); }

QString salesText(const SalesFigures& f)
{
    // The first arg call fills %1 to %5 with the five strings; the second fills the remaining %6
    // with the count.
    return QStringLiteral("%1：%2\n%3：%4\n%5：%6")
        .arg(t::Sales, moneyText(f.sales), t::GrossProfit, moneyText(f.grossProfit), t::Documents)
        .arg(f.documents);
}

void fillPartners(QListWidget* list, const Owed& owed)
{
    list->clear();
    for (const PartnerAmount& p : owed.largest) {
        auto* item = new QListWidgetItem(p.name + QStringLiteral("  ") + moneyText(p.amount), list);
        // The partner's id is kept on the item. The click handler set up in list() runs only the
        // list's command.
        item->setData(Qt::UserRole, p.id);
    }
    // An empty list shows a single placeholder row.
    if (owed.largest.empty())
        list->addItem(t::None);
}

// A framed figure that opens its window on a click.
class Card : public QFrame {
public:
    Card(QWidget* parent, std::function<void()> onClick) : QFrame(parent), m_onClick(std::move(onClick))
    {
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QFrame::mouseReleaseEvent(event);
        // A click counts only if the left button is released inside the card, so pressing and
        // dragging out cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

HomeWidget::HomeWidget(shell::Session& session, Opener open, QWidget* parent)
    : QWidget(parent), m_session(session), m_open(std::move(open)), m_changes(WatchedTables)
{
    setObjectName(QStringLiteral("首页"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(8);

    grid->addWidget(figureCard("首页_今日", t::Today, t::OpenSalesReport, &m_today), 0, 0);
    grid->addWidget(figureCard("首页_本月", t::ThisMonth, t::OpenProfit, &m_month), 0, 1);
    auto* accounts = new QWidget(this);
    auto* moneyLayout = new QVBoxLayout(accounts);
    moneyLayout->setContentsMargins(0, 0, 0, 0);
    moneyLayout->addWidget(figureCard("首页_现金", t::Cash, t::OpenAccounts, &m_cash));
    moneyLayout->addWidget(figureCard("首页_银行", t::Bank, t::OpenAccounts, &m_bank));
    grid->addWidget(accounts, 0, 2);

    // Builds a total card above a list that takes the remaining height; both run the same command.
    auto owedColumn = [&](const char* name, const QString& title, const QString& command, QLabel** total,
                          QListWidget** list, const char* listName) {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(figureCard(name, title, command, total));
        *list = this->list(listName, command);
        layout->addWidget(*list, 1);
        return box;
    };
    grid->addWidget(owedColumn("首页_客户欠款", t::Customers, t::OpenCollections, &m_customers, &m_customerList,
                               "首页_客户欠款列表"),
                    1, 0);
    grid->addWidget(owedColumn("首页_欠供应商", t::Suppliers, t::OpenPayments, &m_suppliers, &m_supplierList,
                               "首页_欠供应商列表"),
                    1, 1);
    grid->addWidget(owedColumn("首页_欠加工商", t::Processors, t::OpenProcessingPayments, &m_processors,
                               &m_processorList, "首页_欠加工商列表"),
                    1, 2);

    auto titled = [&](const QString& title, QWidget* body) {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(title, box);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        layout->addWidget(label);
        layout->addWidget(body, 1);
        return box;
    };
    m_shortGoods = list("首页_缺货货品", t::OpenPurchase);
    m_tasks = list("首页_待办事务", t::OpenTasksWindow);
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(titled(t::ShortGoods, m_shortGoods), 1);
    sideLayout->addWidget(titled(t::OpenTasks, m_tasks), 1);
    // The side column takes column 3 and spans both the cards row and the lists row.
    grid->addWidget(side, 0, 3, 2, 1);

    m_monthsChart = new reports::ChartWidget(this);
    m_monthsChart->setObjectName(QStringLiteral("首页_月销售图"));
    m_expensesChart = new reports::ChartWidget(this);
    m_expensesChart->setObjectName(QStringLiteral("首页_本月开支图"));
    connect(m_monthsChart, &reports::ChartWidget::Clicked, this, [this] { m_open(t::OpenProfit); });
    connect(m_expensesChart, &reports::ChartWidget::Clicked, this, [this] { m_open(t::OpenExpenses); });
    grid->addWidget(m_monthsChart, 2, 0, 1, 2);
    grid->addWidget(m_expensesChart, 2, 2, 1, 2);
    // Extra height goes to the charts row (3 parts) and the lists row (1 part); the cards row
    // keeps its natural height.
    grid->setRowStretch(0, 0);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 3);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);

    // The timer is not started here; Refresh starts it only once it has found the database open.
    m_watch = new QTimer(this);
    m_watch->setInterval(WatchIntervalMs);
    connect(m_watch, &QTimer::timeout, this, &HomeWidget::checkChanges);
    // The screen is up at once; its figures follow when the events of
    // showing it are done.
    QTimer::singleShot(0, this, &HomeWidget::Refresh);
}

QWidget* HomeWidget::figureCard(const char* name, const QString& title, const QString& command, QLabel** value)
{
    auto* card = new Card(this, [this, command] { m_open(command); });
    card->setObjectName(QString::fromUtf8(name));
    auto* layout = new QVBoxLayout(card);
    auto* heading = new QLabel(title, card);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    *value = new QLabel(t::Loading, card);
    (*value)->setObjectName(QString::fromUtf8(name) + QStringLiteral("_数"));
    // The labels let mouse events pass through, so a click on the text reaches the Card.
    for (QLabel* l : {heading, *value})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(heading);
    layout->addWidget(*value);
    return card;
}

QListWidget* HomeWidget::list(const char* name, const QString& command)
{
    auto* l = new QListWidget(this);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumHeight(60);
    connect(l, &QListWidget::itemClicked, this, [this, command] { m_open(command); });
    return l;
}

void HomeWidget::Refresh()
{
    // With the books closed, the labels keep their loading text or their last figures, and polling
    // does not start.
    if (!m_session.Db().IsOpen())
        return;
    // Binds the watcher to the current database and marks what has been seen so far, so that
    // checkChanges reacts only to later writes.
    m_changes.Follow(m_session.Db());
    m_changes.TakeAll();
    m_filled = false;
    fillQuick();
    m_newMonths.clear();
    m_monthBack = ChartMonths - 1;
    // A month read still pending from an older refresh sees a different generation and stops.
    const int generation = ++m_generation;
    // The first month is read on the next event-loop turn, after the quick figures are already on
    // screen.
    QTimer::singleShot(0, this, [this, generation] { fillNextMonth(generation); });
    m_watch->start();
}

void HomeWidget::fillQuick()
{
    const auto figures = ComputeHomeFigures(m_session.Db(), m_session.WorkDate);
    if (!figures)
        return;
    // ComputeHomeFigures leaves months empty, so the chart's previous months are kept until the
    // new ones are complete.
    std::vector<MonthFigures> months = std::move(m_figures.months);
    m_figures = *figures;
    m_figures.months = std::move(months);
    m_today->setText(salesText(m_figures.today));
    m_month->setText(salesText(m_figures.month));
    m_cash->setText(moneyText(m_figures.cash));
    m_bank->setText(moneyText(m_figures.bank));
    m_customers->setText(moneyText(m_figures.customers.total));
    m_suppliers->setText(moneyText(m_figures.suppliers.total));
    m_processors->setText(moneyText(m_figures.processors.total));
    fillPartners(m_customerList, m_figures.customers);
    fillPartners(m_supplierList, m_figures.suppliers);
    fillPartners(m_processorList, m_figures.processors);
    m_shortGoods->clear();
    for (const ShortGoods& g : m_figures.shortGoods)
        m_shortGoods->addItem(g.code + QStringLiteral("  ") + g.name + QStringLiteral("  ")
                              + t::Stock.arg(money::QuantityText(g.stock)));
    if (m_figures.shortGoods.empty())
        m_shortGoods->addItem(t::None);
    m_tasks->clear();
    for (const OpenTask& task : m_figures.openTasks)
        m_tasks->addItem(task.text);
    if (m_figures.openTasks.empty())
        m_tasks->addItem(t::None);
    std::vector<std::pair<QString, double>> shares;
    for (const NamedAmount& e : m_figures.expenses)
        shares.emplace_back(e.name, e.amount);
    m_expensesChart->ShowShares(t::ExpensesChart, shares, 7, t::Others, t::NoExpenses);
}

void HomeWidget::fillNextMonth(int generation)
{
    // A stale generation or closed books ends the chain, and m_filled stays false.
    if (generation != m_generation || !m_session.Db().IsOpen())
        return;
    const auto month = ComputeMonthFigure(m_session.Db(), m_session.WorkDate, m_monthBack);
    // A failed month stops the chain, leaving the old months shown until the next Refresh.
    if (!month)
        return;
    m_newMonths.push_back(*month);
    // Post-decrement: at 11 this reads the oldest month and continues with 10. At 0 it reads this
    // month, the test fails, and the chain ends after 12 reads.
    if (m_monthBack-- > 0) {
        QTimer::singleShot(0, this, [this, generation] { fillNextMonth(generation); });
        return;
    }
    m_figures.months = std::move(m_newMonths);
    // Clearing after the move leaves the buffer in a known empty state for the next refresh.
    m_newMonths.clear();
    showMonths();
}

void HomeWidget::showMonths()
{
    QStringList labels;
    reports::ChartSeries sales{t::Sales, {}}, profit{t::GrossProfit, {}};
    for (const MonthFigures& m : m_figures.months) {
        // The label is the month's number followed by 月.
        labels << m.month.toString(QStringLiteral("M月"));
        sales.values.push_back(m.sales);
        profit.values.push_back(m.grossProfit);
    }
    m_monthsChart->ShowBars(t::MonthsChart, labels, {sales, profit});
    m_filled = true;
}

void HomeWidget::checkChanges()
{
    // Reading is skipped inside a transaction so half-written figures are never shown; the next
    // tick tries again.
    if (!m_session.Db().IsOpen() || m_session.Db().InTransaction())
        return;
    // Books opened anew (restore, new books) or rows written since the last
    // look: read the figures again.
    if (!m_changes.Follow(m_session.Db()) || m_changes.Any())
        Refresh();
}

} // namespace home
