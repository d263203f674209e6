#pragma once

#include "ui/print/PrintTable.h"

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace ui {

class ReportTableModel;
struct ReportSheet;

// The printed form of a report table: the title in large 楷体, an optional
// subtitle line (warehouse, period, ...), the column titles and every row of
// the model, the total row included, in bordered cells with the model's
// column widths and alignments.
PrintTable ReportPrintTable(const ReportTableModel& model, const QString& title, const QString& subtitle = {});

// "打印" of a report window: the print preview of that table, from which the
// user prints.
void PrintReport(const ReportTableModel& model, QWidget* parent, const QString& title, const QString& subtitle = {});

// The printed pages of a report or list: the title in large 楷体, the
// company, the period and the day printed above the table; the header row
// again on every page; columns shared out over the page width after the
// window's widths (long names wrap, they are never cut); the total row bold;
// the picture of the figures below the table; "第 n 页，共 m 页" at the foot
// of each page. Drawn as text (QTextDocument), so a PDF of it reads back.
void PaintSheet(const ReportSheet& sheet, QPagedPaintDevice& device);
// Wide tables are printed across the page.
bool SheetIsWide(const ReportSheet& sheet);
// Writes the pages to a PDF file (A4, across when wide).
bool SheetToPdf(const ReportSheet& sheet, const QString& path);
// "打印": the print preview of the pages, from which the user prints.
void PreviewSheet(const ReportSheet& sheet, QWidget* parent);

} // namespace ui
