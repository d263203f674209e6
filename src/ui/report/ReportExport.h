#pragma once

#include "ui/report/ReportSheet.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemView;
class QBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

class Messages;
class ReportTableModel;

// What a report's paper and workbook carry above and below its table.
struct ReportHeading {
    QString title;
    QString period;      // PeriodText(start, end); empty for a list
    QByteArray chartPng; // the report's picture, when it shows one
};
using HeadingSource = std::function<ReportHeading()>;

// The shop's name printed above every report, asked for at each print or
// export (the user may change it in 选项 meanwhile). Set once at start-up.
void SetReportCompany(std::function<QString()> source);
QString ReportCompany();

// The sheet of what a view shows: its visible columns (widths as shown) and
// rows. A view over the report table model (directly or through proxies)
// gives its typed values; any other list is read as shown: a right-aligned
// column of numbers becomes numbers (money when every one has two decimals),
// a column of yyyy-MM-dd texts dates, and a last row labelled 合计 the total.
ReportSheet SheetOfView(const QAbstractItemView* view, const ReportHeading& heading);
ReportSheet SheetOfModel(const ReportTableModel& model, const ReportHeading& heading);

// The selected cells as tab-separated text, a line per row, as they show;
// unselected cells inside the selection's span are empty.
QString SelectedCellsText(const QAbstractItemView* view);

// The buttons AddReportActions adds.
enum ReportAction { PrintAction = 1, ExportAction = 2 };

// Gives a window's report or list the three ways out: 打印 (print preview),
// 导出 (an .xlsx workbook) as buttons appended to `buttons` (named 按钮_打印
// and 按钮_导出; `actions` leaves out one a window already has), and Ctrl+C
// of the selected cells. The heading is asked for at each use.
void AddReportActions(QAbstractItemView* view, QBoxLayout* buttons, Messages& messages, HeadingSource heading,
                      int actions = PrintAction | ExportAction);
// The same with a fixed title and no period.
void AddReportActions(QAbstractItemView* view, QBoxLayout* buttons, Messages& messages, const QString& title,
                      int actions = PrintAction | ExportAction);

// The sheet the 打印 and 导出 of a view given AddReportActions print and
// export now; nullopt for a view without them.
std::optional<ReportSheet> SheetFor(const QAbstractItemView* view);

// "导出": asks where to save (proposing the documents folder and the
// sheet's file name), writes the workbook and says where it went. The path
// of the written file; empty when cancelled or failed (the failure shown).
QString ExportSheet(const ReportSheet& sheet, QWidget* parent, Messages& messages);

// Where "导出" saves: the Qt file dialog unless a test sets another
// (nullptr: back to the dialog). Returns the chosen path, empty to cancel.
using SavePathChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;
void SetSavePathChooser(SavePathChooser chooser);

} // namespace ui
