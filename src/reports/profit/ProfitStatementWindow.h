#pragma once

#include "reports/ReportWindow.h"
#include "reports/profit/ProfitStatement.h"
#include "ui/report/ReportExport.h"

class QComboBox;
class QDateEdit;
class QTableView;

namespace reports {

// "利润表": the profit of a day span, of whole months or of whole years,
// computed afresh on opening, on choosing a type and on "刷新".
class ProfitStatementWindow : public ReportWindow {
    Q_OBJECT
public:
    ProfitStatementWindow(shell::Session& session, QWidget* parent = nullptr);

    ui::ReportTableModel* Model() const { return m_model; }
    void Compute();
    // The title and period printed and exported with the statement.
    ui::ReportHeading Heading() const;

private:
    void updateChart();

    QComboBox* m_type;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QTableView* m_grid;
    ui::ReportTableModel* m_model;
};

} // namespace reports
