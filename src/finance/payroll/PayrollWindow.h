#pragma once

#include "finance/payroll/PaySheet.h"
#include "finance/payroll/PaySheetModel.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace shell {
class Session;
}


namespace finance {

// "工资表": the pay sheet of a month, one row per employee added by
// "增加工资" (rows of earlier months stay; a month already listed is
// refused), the automatic items computed, the other item cells typed by the
// user, the totals by "重新计算" and a total row. Nothing of it is stored:
// closing a sheet with typed figures asks first.
class PayrollWindow : public QWidget {
    Q_OBJECT
public:
    explicit PayrollWindow(shell::Session& session, QWidget* parent = nullptr);

    PaySheetModel* Model() const { return m_model; }
    const PayMonth& Month() const { return m_month; }

    void OnPreviousMonth();
    void OnNextMonth();
    void OnAddPay();
    void OnRecalculate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMonth();

    shell::Session& m_session;
    std::vector<PayColumn> m_columns;
    PayMonth m_month;
    QLabel* m_monthLabel;
    QTableView* m_grid;
    PaySheetModel* m_model;
};

} // namespace finance
