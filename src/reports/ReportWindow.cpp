/*
 * Implements the frame shared by the report windows: a top-level child window that deletes itself
 * on close and closes on Esc. Its factories create controls parented to the window and named with
 * the system's control names. The chart helpers share state. withChart creates the choice box and
 * the chart. Until it runs, chosenChart reports None, showChart does nothing and chartPicture
 * returns empty bytes.
 */
#include "reports/ReportWindow.h"

#include "reports/ReportTexts.h"
#include "reports/charts/ChartWidget.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

namespace reports {

ReportWindow::ReportWindow(shell::Session& session, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    // Windows are created with new and freed by Qt on close, so no pointer to a window may be kept
    // past its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
}

void ReportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Other keys go on to QWidget, so normal key handling still applies.
    QWidget::keyPressEvent(event);
}

QDateEdit* ReportWindow::dateBox(const char* name, const QDate& date)
{
    auto* box = new QDateEdit(date, this);
    box->setObjectName(QString::fromUtf8(name));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

QPushButton* ReportWindow::button(const char* name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QComboBox* ReportWindow::comboBox(const char* name, const QStringList& items)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromUtf8(name));
    box->addItems(items);
    return box;
}

QTableView* ReportWindow::reportView(const char* name, ui::ReportTableModel* model)
{
    auto* view = new QTableView(this);
    view->setObjectName(QString::fromUtf8(name));
    view->setModel(model);
    // Cells are chosen as in a spreadsheet, for Ctrl+C; the current cell's
    // row is the row a window acts on.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22);
    view->setWordWrap(false);
    // Called after setModel, so the view already shows the model's columns when the widths are
    // applied.
    model->ApplyWidths(view);
    return view;
}

QHBoxLayout* ReportWindow::periodRow(QComboBox* periods, QDateEdit* start, QDateEdit* end,
                                     std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ReportTexts::PeriodLabel, this));
    row->addWidget(periods);
    row->addWidget(new QLabel(ReportTexts::StartDate, this));
    row->addWidget(start);
    row->addWidget(new QLabel(ReportTexts::EndDate, this));
    row->addWidget(end);
    for (QWidget* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

std::optional<data::Period> ReportWindow::checkedPeriod(const QDateEdit* start, const QDateEdit* end)
{
    const data::Period period{start->date(), end->date()};
    // Only an end strictly before the start is refused; a one-day period has start equal to end.
    if (period.end < period.start) {
        m_session.Messages().Show(ReportTexts::EndBeforeStart);
        return std::nullopt;
    }
    return period;
}

QWidget* ReportWindow::withChart(QTableView* grid, QHBoxLayout* row, std::function<void()> update)
{
    m_chartChoice = comboBox("组合框_图表", ReportTexts::ChartChoices);
    row->addWidget(new QLabel(ReportTexts::ChartLabel, this));
    row->addWidget(m_chartChoice);
    m_chart = new ChartWidget(this);
    m_chart->setObjectName(QStringLiteral("图表"));
    m_chart->hide();
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(grid);
    split->addWidget(m_chart);
    // With stretch 3 to 2, extra width is shared three fifths to the table and two fifths to the
    // chart.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // activated fires only on a user's choice. 不显示图表 hides the chart; any other choice shows it
    // and calls update to redraw it from the current rows. With an empty update, the shown chart
    // keeps its old bars until the next showChart.
    connect(m_chartChoice, &QComboBox::activated, this, [this, update] {
        m_chart->setHidden(chosenChart() == ChartChoice::None);
        if (chosenChart() != ChartChoice::None && update)
            update();
    });
    return split;
}

ChartChoice ReportWindow::chosenChart() const
{
    return m_chartChoice ? ChartChoice(m_chartChoice->currentIndex()) : ChartChoice::None;
}

void ReportWindow::showChart(const QString& title, const QStringList& series, const std::vector<ChartPoint>& points)
{
    if (!m_chart)
        return;
    const ChartChoice choice = chosenChart();
    // Visibility is set again on each call. It thus follows the current choice even when the box
    // was changed from code, which does not emit activated.
    m_chart->setHidden(choice == ChartChoice::None);
    if (choice == ChartChoice::None)
        return;
    // Example: with the title 利润表 and 按月 chosen, the chart's title becomes 利润表（按月）.
    m_chart->ShowPoints((choice == ChartChoice::ByMonth ? ReportTexts::ByMonthTitle : ReportTexts::TopTitle).arg(title),
                        series, points);
}

QByteArray ReportWindow::chartPicture() const
{
    // Empty bytes while the chart is off, so printing and export add no picture.
    return m_chart && chosenChart() != ChartChoice::None ? m_chart->Png() : QByteArray();
}

// nullopt becomes an invalid QVariant, so the cell shows blank rather than 0.
QVariant Cell(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

} // namespace reports
