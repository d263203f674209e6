#pragma once

#include "ui/print/PrintTable.h"

#include <QString>

class QWidget;

namespace ui {

class ReportTableModel;

// The printed form of a report table: the title in large 楷体, an optional
// subtitle line (warehouse, period, ...), the column titles and every row of
// the model, the total row included, in bordered cells with the model's
// column widths and alignments.
PrintTable ReportPrintTable(const ReportTableModel& model, const QString& title, const QString& subtitle = {});

// "打印" of a report window: the print preview of that table, from which the
// user prints.
void PrintReport(const ReportTableModel& model, QWidget* parent, const QString& title, const QString& subtitle = {});

} // namespace ui
