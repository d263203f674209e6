#pragma once

#include "reports/ReportWindow.h"
#include "reports/business/PartnerReports.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QTableView;

namespace reports {

// The per-partner summary of a period (sales: per customer, purchase: per
// supplier) with the detail of one partner on "明细" or a double-click.
class PartnerSummaryWindow : public ReportWindow {
    Q_OBJECT
public:
    PartnerSummaryWindow(shell::Session& session, PartnerSide side, QWidget* parent);

    ui::ReportTableModel* Model() const { return m_model; }
    QTableView* Grid() const { return m_grid; }
    void Refresh();
    // Opens the detail of the current row's partner, window-modal.
    void ShowDetail();

private:
    void choosePeriod(int index);
    void updateChart();

    PartnerSide m_side;
    QComboBox* m_periods;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QTableView* m_grid;
    ui::ReportTableModel* m_model;
    // What the last refresh showed: its period and the partner of each row.
    data::Period m_shown;
    std::vector<int> m_partners;
};

// "销售业务汇总报表" (报表 → 销售业务报表).
class SalesSummaryReportWindow : public PartnerSummaryWindow {
    Q_OBJECT
public:
    SalesSummaryReportWindow(shell::Session& session, QWidget* parent = nullptr)
        : PartnerSummaryWindow(session, PartnerSide::Sales, parent)
    {
    }
};

// "采购业务汇总表" (报表 → 采购业务报表).
class PurchaseSummaryReportWindow : public PartnerSummaryWindow {
    Q_OBJECT
public:
    PurchaseSummaryReportWindow(shell::Session& session, QWidget* parent = nullptr)
        : PartnerSummaryWindow(session, PartnerSide::Purchase, parent)
    {
    }
};

} // namespace reports
