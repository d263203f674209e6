/*
 * Builds a read-only report window. The stock lines become model rows whose field order matches
 * columns(), and the model adds a total row. The view takes its widths from the model, then widens
 * the numeric columns to fit their contents. Printing and the report actions all work on that one
 * model and view.
 */
#include "finance/stockvalue/StockValueWindow.h"

#include "finance/stockvalue/StockValue.h"
#include "finance/stockvalue/StockValueTexts.h"
#include "shell/Session.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportPrint.h"
#include "ui/report/ReportTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

namespace {

namespace t = stockvaluetexts;

std::vector<ui::ReportColumn> columns()
{
    using ui::ColumnKind;
    // The column order must match the order of the row fields pushed in the constructor: code,
    // name, unit, quantity, price, value.
    return {{t::Columns[0], ColumnKind::Text, 70},          {t::Columns[1], ColumnKind::Text, 150},
            {t::Columns[2], ColumnKind::Text, 70},          {t::Columns[3], ColumnKind::Quantity, 60, false},
            {t::Columns[4], ColumnKind::Price, 80, false}, {t::Columns[5], ColumnKind::Money, 80}};
}

} // namespace

StockValueWindow::StockValueWindow(shell::Session& session, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::Caption);

    m_model = new ui::ReportTableModel(columns(), this);
    std::vector<ui::ReportRow> rows;
    for (const StockValueLine& l : StockValueLines(session.Db()))
        rows.push_back({l.code, l.name, l.unit, l.quantity, l.price, l.value});
    m_model->SetRows(std::move(rows));
    m_model->SetTotalRow(t::Total);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("业务表格"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setWordWrap(false);
    m_model->ApplyWidths(m_grid);
    // Numbers are shown whole: a column widens rather than cut a digit off.
    for (int c = 3; c < m_model->columnCount(); ++c) {
        // Columns from index 3 on are the numeric ones. resizeColumnToContents can also shrink a
        // column, so the width from ApplyWidths is kept as a floor: set to 60 with contents
        // needing 48, it stays 60; needing 75, it becomes 75.
        const int least = m_grid->columnWidth(c);
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(c, std::max(least, m_grid->columnWidth(c)));
    }

    auto* print = new QPushButton(t::Print, this);
    print->setObjectName(QStringLiteral("按钮_打印"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    ui::AddReportActions(m_grid, buttons, session.Messages(), t::Caption, ui::ExportAction);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // The window width is the sum of the final column widths plus a margin of 80, so every column
    // shows without scrolling at the start.
    int width = 80;
    for (int c = 0; c < m_model->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    resize(width, 480);

    connect(print, &QPushButton::clicked, this, &StockValueWindow::OnPrint);
}

void StockValueWindow::OnPrint() { ui::PrintReport(*m_model, this, t::Caption); }

} // namespace finance
