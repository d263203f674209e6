#pragma once

#include "ui/report/ColumnKind.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace ui {

struct SheetColumn {
    QString title;
    ColumnKind kind = ColumnKind::Text;
    int width = 80; // in grid pixels, as the window shows it
};

// A report or list as it is printed, exported and copied: its heading, its
// typed columns and the values of its rows (doubles for money and
// quantities, qint64 for whole numbers, QDate for dates, QString for text;
// an invalid QVariant is an empty cell). Built from what a window shows, so
// the paper, the workbook and the screen agree.
struct ReportSheet {
    QString title;    // 利润表
    QString company;  // the shop's name (选项 → 公司名称); may be empty
    QString period;   // "2024-03-01 至 2024-03-31"; empty for a list without a period
    QDate printed;    // the day it was printed or exported
    std::vector<SheetColumn> columns;
    std::vector<std::vector<QVariant>> rows;
    bool lastRowIsTotal = false; // the last row is the 合计 row
    double titlePoints = 0;      // the printed title's size; 0: the usual
    // A picture of the report's figures (PNG), printed and exported below
    // the table; empty when the report shows none.
    QByteArray chartPng;

    int TotalWidth() const;
    // The value of a cell; invalid outside the table.
    QVariant Value(int row, int column) const;
};

// "2024-03-01 至 2024-03-31".
QString PeriodText(const QDate& start, const QDate& end);

// The file name a report is offered under: its title and the day, with
// characters no file name may hold left out.
QString SheetFileName(const ReportSheet& sheet, const QString& extension);

// Writes the sheet as an .xlsx workbook: the title, the company and the
// period above a bold header row that stays in view (frozen), numbers as
// numbers in their formats (money "#,##0.00"), dates as dates, the total row
// bold, column widths after the window's, landscape when wide, and the
// picture below the table. False with `error` set when the file cannot be
// written.
bool WriteSheetXlsx(const ReportSheet& sheet, const QString& path, QString* error = nullptr);

} // namespace ui
