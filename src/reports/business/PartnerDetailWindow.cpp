/*
 * Builds the detail dialog for one partner and period. It loads the rows once in the constructor,
 * numbers them, and shows them in a read-only table with print and export actions. The caption
 * picks the sales or purchase title by side, and the dialog deletes itself on close.
 */
#include "reports/business/PartnerDetailWindow.h"

#include "reports/ReportTexts.h"
#include "shell/Session.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace t = ReportTexts;

PartnerDetailWindow::PartnerDetailWindow(shell::Session& session, PartnerSide side, int partnerId,
                                         const data::Period& period, QWidget* parent, const QString& partnerName)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(side == PartnerSide::Sales ? t::SalesDetailCaption : t::PurchaseDetailCaption);
    using ui::ColumnKind;
    m_model = new ui::ReportTableModel({{t::DetailTitles[0], ColumnKind::Integer, 45, false},
                                        {t::DetailTitles[1], ColumnKind::Date, 120},
                                        {t::DetailTitles[2], ColumnKind::Text, 90},
                                        {t::DetailTitles[3], ColumnKind::Text, 90},
                                        {t::DetailTitles[4], ColumnKind::Money, 90}},
                                       this);
    std::vector<ui::ReportRow> cells;
    // Numbers start at 1 and follow the order PartnerDetail returns; a failed query leaves an
    // empty table.
    qint64 number = 0;
    if (const auto rows = PartnerDetail(session.Db(), side, partnerId, period))
        for (const PartnerDetailRow& r : *rows)
            cells.push_back({++number, r.date, r.type, r.method, r.amount});
    m_model->SetRows(std::move(cells));

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("高级表格1"));
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->verticalHeader()->hide();
    m_model->ApplyWidths(grid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    layout->addLayout(buttons);
    // With a name, the heading reads caption——name; an empty name gives the caption alone.
    const QString title =
        windowTitle() + (partnerName.isEmpty() ? QString() : QStringLiteral("——") + partnerName);
    const QString shown = ui::PeriodText(period.start, period.end);
    // Title and period text are captured by value, so every printout of this dialog shows the
    // period it was opened with.
    ui::AddReportActions(grid, buttons, session.Messages(), [title, shown] { return ui::ReportHeading{title, shown, {}}; });
    resize(500, 400);
}

} // namespace reports
