#pragma once

#include "reports/ReportWindow.h"
#include "reports/business/PartnerReports.h"
#include "ui/report/ReportExport.h"

class QAbstractItemModel;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace reports {

// "购销货品详单": every goods line sold to one customer or bought from one
// supplier in a period, with a 查验 column the user ticks while comparing
// with the partner's own statement (never stored).
class GoodsDetailReportWindow : public ReportWindow {
    Q_OBJECT
public:
    GoodsDetailReportWindow(shell::Session& session, QWidget* parent = nullptr);

    ui::ReportTableModel* Model() const { return m_model; }
    // The grid's model: the report with the ticks of 查验.
    QAbstractItemModel* GridModel() const;
    // The partner, period and balance heading the printed statement.
    ui::ReportHeading Heading() const;
    void ChooseAccountType(int index);
    void ChoosePartner(int index);
    void OnRefresh();

private:
    PartnerSide side() const;
    void fillPartners();
    void refresh();

    QComboBox* m_type;
    QComboBox* m_partner;
    QLineEdit* m_balance;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QTableView* m_grid;
    ui::ReportTableModel* m_model;
    int m_shownType = 0;
};

} // namespace reports
