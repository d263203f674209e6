/*
 * Builds the 购销货品详单 window. It lists the goods lines of one customer or supplier over a period and
 * shows that partner's balance. The user can tick a 查验 box on each line. The rows live in a
 * ReportTableModel. A TickColumnModel proxy sits between that model and the view; it keeps the
 * ticks as a set of row numbers, cleared whenever the report model resets. Choosing the account
 * type refills the partner list and empties the table. Choosing a partner moves the start date to
 * the partner's oldest open document and refreshes. The refresh button refreshes once a partner is
 * chosen.
 */
#include "reports/business/GoodsDetailReportWindow.h"

#include "data/Money.h"
#include "reports/ReportTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace reports {

namespace t = ReportTexts;

namespace {

// Index of 查验 in the column list below and in GoodsDetailTitles; the proxy makes only this column
// tickable.
constexpr int CheckColumn = 7;

// The report with a tickable 查验 cell on every data row; the ticks live
// only as long as the rows shown.
class TickColumnModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setSourceModel(QAbstractItemModel* source) override
    {
        QIdentityProxyModel::setSourceModel(source);
        // Ticks are kept by row number. Without clearing them on reset, they would land on
        // unrelated lines after the rows are replaced.
        connect(source, &QAbstractItemModel::modelReset, this, [this] { m_ticked.clear(); });
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        if (isTickCell(index))
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::CheckStateRole && isTickCell(index))
            return m_ticked.count(index.row()) ? Qt::Checked : Qt::Unchecked;
        return QIdentityProxyModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !isTickCell(index))
            return QIdentityProxyModel::setData(index, value, role);
        // Any value other than Checked, including PartiallyChecked, clears the tick.
        if (value.toInt() == Qt::Checked)
            m_ticked.insert(index.row());
        else
            m_ticked.erase(index.row());
        // The source data does not change, so the view repaints the box only because of this
        // signal.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

private:
    bool isTickCell(const QModelIndex& index) const
    {
        // The cast relies on the source being a ReportTableModel, which is the one source this
        // window sets.
        const auto* report = static_cast<const ui::ReportTableModel*>(sourceModel());
        // Rows from DataRowCount on are not data rows and get no box.
        return index.isValid() && index.column() == CheckColumn && index.row() < report->DataRowCount();
    }

    std::set<int> m_ticked;
};

} // namespace

GoodsDetailReportWindow::GoodsDetailReportWindow(shell::Session& session, QWidget* parent)
    : ReportWindow(session, t::GoodsDetailCaption, parent)
{
    using ui::ColumnKind;
    const QStringList& titles = t::GoodsDetailTitles;
    // The order here must follow GoodsDetailTitles and the cells built in refresh, with the empty
    // 查验 column last at index 7.
    m_model = new ui::ReportTableModel({{titles[0], ColumnKind::Date, 95},
                                        {titles[1], ColumnKind::Text, 105},
                                        {titles[2], ColumnKind::Text, 37},
                                        {titles[3], ColumnKind::Quantity, 50, false},
                                        {titles[4], ColumnKind::Money, 55, false},
                                        {titles[5], ColumnKind::Money, 70},
                                        {titles[6], ColumnKind::Text, 80},
                                        {titles[7], ColumnKind::Text, 45}},
                                       this);
    auto* ticks = new TickColumnModel(this);
    ticks->setSourceModel(m_model);

    m_type = comboBox("组合框_对帐类型", t::AccountTypes);
    m_partner = comboBox("组合框_客户", {});
    m_balance = new QLineEdit(this);
    m_balance->setObjectName(QStringLiteral("编辑框_应收款"));
    m_balance->setReadOnly(true);
    m_balance->setAlignment(Qt::AlignRight);
    m_end = dateBox("日期框_结束日期", session.WorkDate);
    // By default the period starts one month before the session's work date and ends on it.
    m_start = dateBox("日期框_开始日期", session.WorkDate.addMonths(-1));
    QPushButton* refreshButton = button("按钮_刷新", t::Refresh);
    m_grid = reportView("高级表格1", m_model);
    // reportView sets the report model so its widths apply. The view is then switched to the
    // proxy, which shows the same columns plus the ticks.
    m_grid->setModel(ticks);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(t::AccountTypeLabel, this));
    top->addWidget(m_type);
    top->addWidget(new QLabel(t::PartnerLabel, this));
    top->addWidget(m_partner, 1);
    top->addWidget(new QLabel(t::BalanceLabel, this));
    top->addWidget(m_balance);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(t::StartDate, this));
    dates->addWidget(m_start);
    dates->addWidget(new QLabel(t::EndDate, this));
    dates->addWidget(m_end);
    dates->addWidget(refreshButton);
    dates->addStretch();
    // The heading comes from a callback, so print and export pick up the partner, period and
    // balance at the moment of the action.
    ui::AddReportActions(m_grid, dates, session.Messages(), [this] { return Heading(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dates);
    layout->addWidget(m_grid);
    resize(620, 480);

    // m_type starts at index 0 and m_shownType at 0, so the first fill loads the sales partners.
    fillPartners();
    connect(m_type, &QComboBox::activated, this, &GoodsDetailReportWindow::ChooseAccountType);
    connect(m_partner, &QComboBox::activated, this, &GoodsDetailReportWindow::ChoosePartner);
    connect(refreshButton, &QPushButton::clicked, this, &GoodsDetailReportWindow::OnRefresh);
}

ui::ReportHeading GoodsDetailReportWindow::Heading() const
{
    // The statement handed to the partner: whose it is, the period, and
    // what is owed now.
    QString title = t::GoodsDetailCaption;
    // Index -1, left by fillPartners, means no partner; the title then carries no name.
    if (m_partner->currentIndex() >= 0)
        title += QStringLiteral("——") + m_partner->currentText();
    QString period = ui::PeriodText(m_start->date(), m_end->date());
    if (!m_balance->text().isEmpty())
        period += QStringLiteral("    ") + t::BalanceLabel + m_balance->text();
    return {title, period, {}};
}

QAbstractItemModel* GoodsDetailReportWindow::GridModel() const { return m_grid->model(); }

PartnerSide GoodsDetailReportWindow::side() const
{
    // Any index but 1, including -1, counts as sales.
    return m_type->currentIndex() == 1 ? PartnerSide::Purchase : PartnerSide::Sales;
}

void GoodsDetailReportWindow::fillPartners()
{
    m_partner->clear();
    for (const PartnerChoice& p : Partners(session().Db(), side()))
        m_partner->addItem(p.name, p.id);
    // No partner is preselected, so the table stays empty until one is chosen. The previous
    // partner's balance and rows are cleared with the list.
    m_partner->setCurrentIndex(-1);
    m_balance->clear();
    m_model->Clear();
    m_model->RemoveTotalRow();
}

void GoodsDetailReportWindow::ChooseAccountType(int index)
{
    // Set explicitly, so a call from code also moves the box as a user's choice would.
    m_type->setCurrentIndex(index);
    // Picking the shown type again keeps the partner and rows; only a real change refills the
    // list.
    if (index == m_shownType)
        return;
    m_shownType = index;
    fillPartners();
}

void GoodsDetailReportWindow::ChoosePartner(int index)
{
    m_partner->setCurrentIndex(index);
    if (index < 0)
        return;
    // Checking starts at the oldest document still open; with none open
    // the dates stay as they are.
    if (const auto first = FirstOpenDocumentDate(session().Db(), side(), m_partner->itemData(index).toInt()))
        m_start->setDate(*first);
    refresh();
}

void GoodsDetailReportWindow::OnRefresh()
{
    // A refresh needs a partner; -1 means none has been chosen since the last fill.
    if (m_partner->currentIndex() < 0) {
        session().Messages().Show(t::ChoosePartner);
        return;
    }
    refresh();
}

void GoodsDetailReportWindow::refresh()
{
    const auto period = checkedPeriod(m_start, m_end);
    // A bad period leaves the old rows and balance as they were; checkedPeriod has already shown
    // the message.
    if (!period)
        return;
    const int partner = m_partner->currentData().toInt();
    // PartnerBalance takes no period, so the balance shown does not depend on the dates chosen.
    m_balance->setText(money::MoneyTextGrouped(PartnerBalance(session().Db(), side(), partner)));
    std::vector<ui::ReportRow> cells;
    // A failed query gives nullopt, and the table is emptied rather than left showing old rows.
    if (const auto rows = GoodsDetail(session().Db(), side(), partner, *period))
        for (const GoodsDetailRow& r : *rows)
            cells.push_back({r.date, r.goods, r.unit, r.quantity, r.price, r.amount, r.remark, QVariant()});
    m_model->SetRows(std::move(cells));
    m_model->SetTotalRow(t::Total, 1);
}

} // namespace reports
