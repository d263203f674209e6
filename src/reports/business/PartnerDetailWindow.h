#pragma once

#include "reports/business/PartnerReports.h"

#include <QDialog>

namespace shell {
class Session;
}
namespace ui {
class ReportTableModel;
}

namespace reports {

// The documents of one partner in the period of its summary: deliveries
// (receipts), then collections (payments). No total row.
class PartnerDetailWindow : public QDialog {
    Q_OBJECT
public:
    // The partner's name heads the printed and exported detail.
    PartnerDetailWindow(shell::Session& session, PartnerSide side, int partnerId, const data::Period& period,
                        QWidget* parent, const QString& partnerName = {});

    ui::ReportTableModel* Model() const { return m_model; }

private:
    ui::ReportTableModel* m_model;
};

// "销售业务明细报表".
class SalesDetailReportWindow : public PartnerDetailWindow {
    Q_OBJECT
public:
    SalesDetailReportWindow(shell::Session& session, int customerId, const data::Period& period, QWidget* parent,
                            const QString& customerName = {})
        : PartnerDetailWindow(session, PartnerSide::Sales, customerId, period, parent, customerName)
    {
    }
};

// "采购业务明细报表".
class PurchaseDetailReportWindow : public PartnerDetailWindow {
    Q_OBJECT
public:
    PurchaseDetailReportWindow(shell::Session& session, int supplierId, const data::Period& period, QWidget* parent,
                               const QString& supplierName = {})
        : PartnerDetailWindow(session, PartnerSide::Purchase, supplierId, period, parent, supplierName)
    {
    }
};

} // namespace reports
