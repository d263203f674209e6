/*
 * Shows per outside processor the quantities issued, processed and outstanding for the
 * requisitions of a period, under a centred caption label. The constructor builds the quantity
 * columns, period controls and header, then refreshes once. Heading and Sheet both draw on the
 * header's text and the current date boxes. Print previews that sheet with a larger title size,
 * and the export action reads the same Heading.
 */
#include "reports/business/ProcessingRequisitionReportWindow.h"

#include "reports/ReportTexts.h"
#include "reports/business/ProcessingReport.h"
#include "shell/Session.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportPrint.h"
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

namespace {

// This report prints its title larger than the others.
constexpr double PrintedTitlePointSize = 26;

} // namespace

ProcessingRequisitionReportWindow::ProcessingRequisitionReportWindow(shell::Session& session, QWidget* parent)
    : ReportWindow(session, t::ProcessingCaption, parent)
{
    // The first column holds the processor's name. Every later title becomes a quantity column.
    std::vector<ui::ReportColumn> columns{{t::ProcessingTitles[0], ui::ColumnKind::Text, 130}};
    for (int c = 1; c < t::ProcessingTitles.size(); ++c)
        columns.push_back({t::ProcessingTitles[c], ui::ColumnKind::Quantity, 80});
    m_model = new ui::ReportTableModel(std::move(columns), this);

    m_periods = comboBox("组合框_时间段", t::ProcessingPeriods);
    m_end = dateBox("日期框_结束日期", session.WorkDate);
    m_start = dateBox("日期框_开始日期", session.WorkDate);
    // Unlike choosing just a start, this sets both ends of the named period relative to the
    // session's work date. Picking a period therefore overrides any end date typed in.
    choosePeriod(0);
    QPushButton* refresh = button("按钮_刷新", t::Refresh);
    QPushButton* print = button("按钮_打印", t::Print);
    m_header = new QLabel(t::ProcessingHeader, this);
    m_header->setObjectName(QStringLiteral("标签_表头"));
    m_header->setAlignment(Qt::AlignCenter);
    QFont big = m_header->font();
    big.setPointSize(18);
    // 18 points on screen only; printing uses PrintedTitlePointSize instead.
    m_header->setFont(big);
    QTableView* grid = reportView("报表_加工领料", m_model);

    auto* layout = new QVBoxLayout(this);
    QHBoxLayout* top = periodRow(m_periods, m_start, m_end, {refresh, print});
    // Only the export action is added here, since printing has its own button.
    ui::AddReportActions(grid, top, session.Messages(), [this] { return Heading(); }, ui::ExportAction);
    layout->addLayout(top);
    layout->addWidget(m_header);
    layout->addWidget(grid);
    resize(560, 460);

    connect(m_periods, &QComboBox::activated, this, &ProcessingRequisitionReportWindow::choosePeriod);
    connect(refresh, &QPushButton::clicked, this, &ProcessingRequisitionReportWindow::Refresh);
    connect(print, &QPushButton::clicked, this, &ProcessingRequisitionReportWindow::Print);
    Refresh();
}

void ProcessingRequisitionReportWindow::choosePeriod(int index)
{
    if (const auto period = data::PeriodNamed(m_periods->itemText(index), session().WorkDate)) {
        m_start->setDate(period->start);
        m_end->setDate(period->end);
    }
}

void ProcessingRequisitionReportWindow::Refresh()
{
    const auto period = checkedPeriod(m_start, m_end);
    if (!period)
        return;
    std::vector<ui::ReportRow> cells;
    // If the query fails, the grid is emptied rather than kept, and the total row is still set.
    if (const auto rows = ProcessingRequisitions(session().Db(), *period))
        for (const ProcessingRow& r : *rows)
            cells.push_back({r.processor, QVariant(), Cell(r.issued), Cell(r.processed), Cell(r.outstanding)});
    m_model->SetRows(std::move(cells));
    m_model->SetTotalRow(t::Total);
}

ui::PrintTable ProcessingRequisitionReportWindow::PrintedTable() const
{
    ui::PrintTable table = ui::ReportPrintTable(*m_model, m_header->text());
    // This guards an empty table, or a first row without cells, before the title cell is enlarged.
    if (table.RowCount() > 0 && !table.RowAt(0).cells.empty())
        table.RowAt(0).cells.front().pointSize = PrintedTitlePointSize;
    return table;
}

ui::ReportHeading ProcessingRequisitionReportWindow::Heading() const
{
    // This uses the dates in the boxes at call time, not the period of the last refresh.
    return {m_header->text(), ui::PeriodText(m_start->date(), m_end->date()), {}};
}

ui::ReportSheet ProcessingRequisitionReportWindow::Sheet() const
{
    ui::ReportSheet sheet = ui::SheetOfModel(*m_model, Heading());
    sheet.titlePoints = PrintedTitlePointSize;
    return sheet;
}

void ProcessingRequisitionReportWindow::Print() { ui::PreviewSheet(Sheet(), this); }

} // namespace reports
