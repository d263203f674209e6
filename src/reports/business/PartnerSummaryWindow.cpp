/*
 * Shows the per-partner summary of a period for one side, keeps the period and partner ids of what
 * it last showed, and opens one partner's detail from them. The constructor builds the columns,
 * period controls and grid, then refreshes once. Refresh queries PartnerSummary, fills the model
 * and redraws the chart. Both the detail window and the chart read m_shown, not the current date
 * boxes. m_partners stays parallel to the model's data rows, so ShowDetail can map a grid row to a
 * partner id.
 */
#include "reports/business/PartnerSummaryWindow.h"

#include "reports/ReportTexts.h"
#include "reports/business/PartnerDetailWindow.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace t = ReportTexts;

PartnerSummaryWindow::PartnerSummaryWindow(shell::Session& session, PartnerSide side, QWidget* parent)
    : ReportWindow(session, side == PartnerSide::Sales ? t::SalesSummaryCaption : t::PurchaseSummaryCaption, parent),
      m_side(side)
{
    const bool sales = side == PartnerSide::Sales;
    const QStringList& titles = sales ? t::SalesSummaryTitles : t::PurchaseSummaryTitles;
    // Refresh fills seven cells per row in this column order: name, cash, credit, business,
    // advance, settled and balance. Only the name is text.
    std::vector<ui::ReportColumn> columns{{titles[0], ui::ColumnKind::Text, 130}};
    for (int c = 1; c < titles.size(); ++c)
        columns.push_back({titles[c], ui::ColumnKind::Money, 80});
    m_model = new ui::ReportTableModel(std::move(columns), this);

    m_periods = comboBox("组合框_时间段", sales ? t::SalesPeriods : t::PurchasePeriods);
    m_end = dateBox("日期框_结束日期", session.WorkDate);
    m_start = dateBox("日期框_开始日期", session.WorkDate);
    // This runs after both date boxes exist because choosePeriod reads the end date and moves only
    // the start. The end stays at the work date.
    choosePeriod(0);
    QPushButton* refresh = button("按钮_刷新", t::Refresh);
    QPushButton* detail = button("按钮_明细", t::Detail);
    m_grid = reportView(sales ? "报表_应收" : "报表_应付", m_model);

    auto* layout = new QVBoxLayout(this);
    QHBoxLayout* top = periodRow(m_periods, m_start, m_end, {refresh, detail});
    QWidget* table = withChart(m_grid, top, [this] { updateChart(); });
    ui::AddReportActions(m_grid, top, session.Messages(), [this] {
        return ui::ReportHeading{windowTitle(), ui::PeriodText(m_shown.start, m_shown.end), chartPicture()};
    });
    layout->addLayout(top);
    layout->addWidget(table);
    resize(900, 480);

    connect(m_periods, &QComboBox::activated, this, &PartnerSummaryWindow::choosePeriod);
    connect(refresh, &QPushButton::clicked, this, &PartnerSummaryWindow::Refresh);
    connect(detail, &QPushButton::clicked, this, &PartnerSummaryWindow::ShowDetail);
    connect(m_grid, &QTableView::doubleClicked, this, &PartnerSummaryWindow::ShowDetail);
    Refresh();
}

void PartnerSummaryWindow::choosePeriod(int index)
{
    // The named period is computed back from the current end date. A name that PeriodNamed does
    // not recognise leaves both dates unchanged.
    if (const auto period = data::PeriodNamed(m_periods->itemText(index), m_end->date()))
        m_start->setDate(period->start);
}

void PartnerSummaryWindow::Refresh()
{
    const auto period = checkedPeriod(m_start, m_end);
    // On a rejected period or a failed query, the previous rows, m_shown and m_partners all stay
    // as they were.
    if (!period)
        return;
    const auto rows = PartnerSummary(session().Db(), m_side, *period);
    if (!rows)
        return;
    m_shown = *period;
    m_partners.clear();
    std::vector<ui::ReportRow> cells;
    cells.reserve(rows->size());
    for (const PartnerSummaryRow& r : *rows) {
        // The business cell is empty only when both cash and credit are empty. For example, cash
        // 100 with no credit gives 100.
        const QVariant business = r.cash || r.credit ? QVariant(r.Business()) : QVariant();
        cells.push_back({r.name, Cell(r.cash), Cell(r.credit), business, Cell(r.advance), Cell(r.settled), r.balance});
        // The total row set below gets no entry here, so a row index at or past m_partners.size()
        // is not a partner.
        m_partners.push_back(r.partnerId);
    }
    m_model->SetRows(std::move(cells));
    m_model->SetTotalRow(t::Total);
    updateChart();
}

void PartnerSummaryWindow::updateChart()
{
    if (chosenChart() == ChartChoice::None) {
        showChart({}, {}, {});
        return;
    }
    std::vector<ChartPoint> points;
    // The monthly bars are queried afresh for the shown period. If that query fails, the points
    // stay empty, but the titled chart is still shown.
    if (chosenChart() == ChartChoice::ByMonth) {
        if (const auto months = BusinessByMonth(session().Db(), m_side, m_shown))
            points = *months;
    } else {
        // Per partner: its business of the period and its settlements.
        for (int r = 0; r < m_model->DataRowCount(); ++r)
            points.push_back({m_model->TextAt(r, 0), {m_model->NumberAt(r, 3), m_model->NumberAt(r, 4) + m_model->NumberAt(r, 5)}});
        // Series 0 is the business column (3) and series 1 is advance plus settled (4 + 5).
        // Partners with both at zero are dropped, and at most TopItems of the largest businesses
        // are kept.
        points = TopPoints(std::move(points), 0);
    }
    showChart(windowTitle(), m_side == PartnerSide::Sales ? t::SalesSeries : t::PurchaseSeries, points);
}

void PartnerSummaryWindow::ShowDetail()
{
    // With no current index, row is -1 and falls into the choose-a-partner message below.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    // The total row is no partner: as with no row chosen.
    if (row < 0 || row >= int(m_partners.size())) {
        session().Messages().Show(m_side == PartnerSide::Sales ? t::ChooseCustomer : t::ChooseSupplier);
        return;
    }
    const QString name = m_model->TextAt(row, 0);
    // The static_cast gives both branches of the conditional one pointer type. The detail gets
    // this window as parent and the period of the last refresh.
    PartnerDetailWindow* detail = m_side == PartnerSide::Sales
                                      ? static_cast<PartnerDetailWindow*>(new SalesDetailReportWindow(
                                            session(), m_partners[size_t(row)], m_shown, this, name))
                                      : new PurchaseDetailReportWindow(session(), m_partners[size_t(row)], m_shown, this,
                                                                       name);
    detail->open();
}

} // namespace reports
