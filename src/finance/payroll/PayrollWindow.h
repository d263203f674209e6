#pragma once

#include "finance/payroll/PaySheet.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace shell {
class Session;
}
namespace ui {
class ReportTableModel;
}

namespace finance {

// "工资表": the pay sheet of a month, one row per employee added by
// "增加工资" (rows of earlier months stay), the automatic items computed, the
// other item cells typed by the user, and the totals by "重新计算". Nothing
// of it is stored.
class PayrollWindow : public QWidget {
    Q_OBJECT
public:
    explicit PayrollWindow(shell::Session& session, QWidget* parent = nullptr);

    ui::ReportTableModel* Model() const { return m_model; }
    const PayMonth& Month() const { return m_month; }

    void OnPreviousMonth();
    void OnNextMonth();
    void OnAddPay();
    void OnRecalculate();

private:
    void showMonth();

    shell::Session& m_session;
    std::vector<PayColumn> m_columns;
    PayMonth m_month;
    QLabel* m_monthLabel;
    QTableView* m_grid;
    ui::ReportTableModel* m_model;
};

} // namespace finance
