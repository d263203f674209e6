/*
 * Shows the profit statement as a numbered table with an optional chart. Compute clears the table,
 * asks ComputeProfit for the chosen type and dates, writes the widened dates back into the date
 * boxes, and fills the rows and a total. updateChart then draws either a per-month series read
 * from the database or the rows now in the table. Only opening, choosing a type and refresh
 * recompute; editing a date alone does not.
 */
#include "reports/profit/ProfitStatementWindow.h"

#include "reports/ReportTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace t = ReportTexts;

ProfitStatementWindow::ProfitStatementWindow(shell::Session& session, QWidget* parent)
    : ReportWindow(session, t::ProfitCaption, parent)
{
    using ui::ColumnKind;
    // The columns are row number, item, income, expense and profit; updateChart reads income and
    // expense from columns 2 and 3.
    m_model = new ui::ReportTableModel({{t::ProfitTitles[0], ColumnKind::Integer, 50, false},
                                        {t::ProfitTitles[1], ColumnKind::Text, 150},
                                        {t::ProfitTitles[2], ColumnKind::Money, 100},
                                        {t::ProfitTitles[3], ColumnKind::Money, 100},
                                        {t::ProfitTitles[4], ColumnKind::Money, 100}},
                                       this);
    m_type = comboBox("组合框_类型", t::ProfitTypes);
    // Opens on the month of the work date: the statement a shopkeeper reads most.
    m_type->setCurrentIndex(int(ProfitPeriod::Monthly));
    m_start = dateBox("日期框_开始日期", session.WorkDate);
    m_end = dateBox("日期框_结束日期", session.WorkDate);
    QPushButton* refresh = button("按钮_刷新", t::Refresh);
    m_grid = reportView("业务表格", m_model);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(t::ProfitTypeLabel, this));
    top->addWidget(m_type);
    top->addWidget(new QLabel(t::ProfitStartLabel, this));
    top->addWidget(m_start);
    top->addWidget(new QLabel(t::ProfitEndLabel, this));
    top->addWidget(m_end);
    top->addWidget(refresh);
    // updateChart is passed so the chart can be redrawn from the current table.
    QWidget* table = withChart(m_grid, top, [this] { updateChart(); });
    top->addStretch();
    ui::AddReportActions(m_grid, top, session.Messages(), [this] { return Heading(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table);
    resize(760, 480);

    // Choosing a type recomputes at once, and focus moves to the table.
    connect(m_type, &QComboBox::activated, this, [this] {
        m_grid->setFocus();
        Compute();
    });
    connect(refresh, &QPushButton::clicked, this, &ProfitStatementWindow::Compute);
    Compute();
}

ui::ReportHeading ProfitStatementWindow::Heading() const
{
    return {t::ProfitCaption + QStringLiteral("（") + m_type->currentText() + QStringLiteral("）"),
            ui::PeriodText(m_start->date(), m_end->date()), chartPicture()};
}

void ProfitStatementWindow::Compute()
{
    m_model->Clear();
    m_model->RemoveTotalRow();
    // If the dates are rejected, the table stays empty.
    const auto period = checkedPeriod(m_start, m_end);
    if (!period)
        return;
    const auto statement = ComputeProfit(session().Db(), ProfitPeriod(m_type->currentIndex()), *period);
    if (!statement)
        return;
    // The boxes show the days actually covered; a monthly 2024-03-10 to 2024-03-20 becomes
    // 2024-03-01 to 2024-03-31.
    m_start->setDate(statement->period.start);
    m_end->setDate(statement->period.end);
    std::vector<ui::ReportRow> rows;
    qint64 number = 0;
    for (const ProfitLine& line : statement->lines)
        rows.push_back({++number, line.item, Cell(line.income), Cell(line.expense), line.Profit()});
    m_model->SetRows(std::move(rows));
    m_model->SetTotalRow(t::Total, 1);
    updateChart();
}

void ProfitStatementWindow::updateChart()
{
    if (chosenChart() == ChartChoice::None) {
        // With no chart chosen, an empty title, series and point list are passed.
        showChart({}, {}, {});
        return;
    }
    std::vector<ChartPoint> points;
    if (chosenChart() == ChartChoice::ByMonth) {
        // A failed monthly query leaves the points empty.
        if (const auto months = ProfitByMonth(session().Db(), {m_start->date(), m_end->date()}))
            points = *months;
    } else {
        for (int r = 0; r < m_model->DataRowCount(); ++r) {
            const double income = m_model->NumberAt(r, 2), expense = m_model->NumberAt(r, 3);
            // Each row becomes income, expense and their difference, e.g. 500 and 320 give 180.
            points.push_back({m_model->TextAt(r, 1), {income, expense, income - expense}});
        }
        points = TopPoints(std::move(points), 0);
    }
    showChart(t::ProfitCaption, t::ProfitSeries, points);
}

} // namespace reports
