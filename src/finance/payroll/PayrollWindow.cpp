/*
 * Builds the pay sheet window: a month bar with previous and next buttons, 增加工资 and 重新计算, and a
 * table whose columns come from the salary items read once, when the window is built. 增加工资 appends
 * the computed rows of the month shown. 重新计算 rewrites every row's totals from its cells. Typed
 * item cells live only in the model, so closing the window asks before dropping them.
 */
#include "finance/payroll/PayrollWindow.h"

#include "finance/payroll/PaySheetModel.h"
#include "finance/payroll/PayrollTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportTableModel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

namespace t = payrolltexts;

namespace {

// 日期 and 员工姓名 are text columns, followed by one money column per pay column. The last flag is set
// only for addition and deduction columns, the ones the user types; the totals and 实发 get it
// unset.
std::vector<ui::ReportColumn> gridColumns(const std::vector<PayColumn>& columns)
{
    std::vector<ui::ReportColumn> grid = {{t::DateColumn, ui::ColumnKind::Text, 80},
                                          {t::NameColumn, ui::ColumnKind::Text, 80}};
    for (const PayColumn& c : columns) {
        const bool typed = c.kind == PayColumnKind::Addition || c.kind == PayColumnKind::Deduction;
        grid.push_back({c.title, ui::ColumnKind::Money, 80, true, typed});
    }
    return grid;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

} // namespace

// The salary items are read only here, so item changes saved in 工资算法 later do not reach an open
// sheet. The first month shown is the session's work date.
PayrollWindow::PayrollWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_columns(PaySheetColumns(LoadSalaryItems(session.Db()))),
      m_month(session.WorkDate)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::PaySheetCaption);

    m_monthLabel = new QLabel(this);
    m_monthLabel->setObjectName(QStringLiteral("标签_日期"));
    m_monthLabel->setMinimumWidth(90);
    m_monthLabel->setAlignment(Qt::AlignCenter);
    QPushButton* previous = button("按钮_前一月", t::PreviousMonth, this);
    QPushButton* next = button("按钮_后一月", t::NextMonth, this);
    for (QPushButton* b : {previous, next})
        b->setFixedWidth(32);
    QPushButton* add = button("按钮_增加工资", t::AddPay, this);
    QPushButton* recalculate = button("按钮_重新计算", t::Recalculate, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(t::MonthLabel, this));
    top->addWidget(previous);
    top->addWidget(m_monthLabel);
    top->addWidget(next);
    top->addStretch();
    top->addWidget(add);
    top->addWidget(recalculate);

    m_model = new PaySheetModel(gridColumns(m_columns), session.Messages(), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // Any key press starts editing, so typing into a selected cell replaces it without a double
    // click.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_model->ApplyWidths(m_grid);

    // The heading is built when an action runs, so it names the month shown at that moment.
    ui::AddReportActions(m_grid, top, session.Messages(),
                         [this] { return ui::ReportHeading{t::PaySheetCaption, m_month.Label(), {}}; });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    // The width is 60 plus the sum of the column widths, kept between 520 and 1200. For example,
    // eight item and total columns plus 日期 and 员工姓名 give 60 + 10 × 80 = 860.
    int width = 60;
    for (const ui::ReportColumn& c : m_model->Columns())
        width += c.width;
    resize(std::clamp(width, 520, 1200), 420);

    connect(previous, &QPushButton::clicked, this, &PayrollWindow::OnPreviousMonth);
    connect(next, &QPushButton::clicked, this, &PayrollWindow::OnNextMonth);
    connect(add, &QPushButton::clicked, this, &PayrollWindow::OnAddPay);
    connect(recalculate, &QPushButton::clicked, this, &PayrollWindow::OnRecalculate);
    showMonth();
}

void PayrollWindow::showMonth() { m_monthLabel->setText(m_month.Label()); }

// Changing the month only relabels the window; rows already listed stay, so the sheet can hold
// several months.
void PayrollWindow::OnPreviousMonth()
{
    m_month = m_month.Previous();
    showMonth();
}

void PayrollWindow::OnNextMonth()
{
    m_month = m_month.Next();
    showMonth();
}

void PayrollWindow::OnAddPay()
{
    // A month listed twice would be paid twice.
    if (m_model->ListsMonth(m_month.Label())) {
        m_session.Messages().Show(t::MonthListed(m_month.Label()));
        return;
    }
    // Declining the question appends nothing.
    if (!m_session.Messages().Ask(t::AddPayQuestion(m_month.Label()), t::AddPayTitle))
        return;
    // The rows are computed with the same pay columns that built the grid, so each value lands
    // under its own title.
    const std::vector<PayRow> rows = ComputePayRows(m_session.Db(), m_columns, m_month);
    m_model->AppendRows(rows);
    // A month with no employed staff can still leave the sheet without data rows, and then no
    // total row is set.
    if (m_model->DataRowCount() > 0)
        m_model->SetTotalRow(t::TotalLabel);
}

void PayrollWindow::OnRecalculate()
{
    // The totals are computed on a copy of the rows, which is put back in one SetRows call.
    std::vector<ui::ReportRow> rows = m_model->Rows();
    for (ui::ReportRow& row : rows)
        RecalculatePayRow(m_columns, row);
    m_model->SetRows(std::move(rows));
}

void PayrollWindow::closeEvent(QCloseEvent* event)
{
    // Nothing of the sheet is stored: typed figures are lost only when the user says so.
    if (m_model->HasTypedFigures() &&
        m_session.Messages().Choose({t::DropTypedQuestion, t::DropTypedTitle, ui::Buttons::YesNo, ui::Answer::No}) !=
            ui::Answer::Yes) {
        // The default answer is No, so any answer other than Yes keeps the window open with its
        // figures.
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace finance
