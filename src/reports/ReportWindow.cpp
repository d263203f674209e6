#include "reports/ReportWindow.h"

#include "reports/ReportTexts.h"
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
#include <QTableView>

namespace reports {

ReportWindow::ReportWindow(shell::Session& session, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
}

void ReportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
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
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22);
    view->setWordWrap(false);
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
    if (period.end < period.start) {
        m_session.Messages().Show(ReportTexts::EndBeforeStart);
        return std::nullopt;
    }
    return period;
}

QVariant Cell(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

} // namespace reports
