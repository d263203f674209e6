#pragma once

#include "reports/ReportWindow.h"
#include "ui/print/PrintTable.h"
#include "ui/report/ReportExport.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace reports {

// "加工领料报表" (报表 → 加工领料表): per processor, the material issued,
// processed and still outstanding, printed with its caption as title.
class ProcessingRequisitionReportWindow : public ReportWindow {
    Q_OBJECT
public:
    ProcessingRequisitionReportWindow(shell::Session& session, QWidget* parent = nullptr);

    ui::ReportTableModel* Model() const { return m_model; }
    void Refresh();
    // The table "打印" previews: the grid under the caption of 标签_表头 in
    // 26-point 楷体.
    ui::PrintTable PrintedTable() const;
    // What "打印" and "导出" carry: the header's caption, the period, the rows.
    ui::ReportHeading Heading() const;
    ui::ReportSheet Sheet() const;
    void Print();

private:
    void choosePeriod(int index);

    QComboBox* m_periods;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QLabel* m_header;
    ui::ReportTableModel* m_model;
};

} // namespace reports
