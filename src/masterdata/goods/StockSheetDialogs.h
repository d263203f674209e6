#pragma once

#include "masterdata/sheets/Workbook.h"

#include <QString>

class QWidget;

namespace data {
class Progress;
}
namespace shell {
class Session;
}
namespace ui {
class Messages;
}

namespace masterdata {

// What a stock import reads, told to the user, and the empty workbook that
// shows it.
struct StockSheetLayout {
    QString title;       // the file dialog's caption
    QString sheetName;
    QString layout;      // which sheet and which columns are read
    QString templateName;
    sheets::SheetData templateSheet;
    QList<sheets::ExpectedColumn> columns; // the columns read, checked by their headings
};

// Asks for a file and reads its sheet, `progress` following the reading
// (which the user may stop). A file or sheet that cannot be read, or whose
// headings do not fit the columns read (naming the column missing or
// holding another heading), is reported under "无法导入" together with the
// expected layout, and the empty template is offered. False when there is
// nothing to import.
bool ChooseStockSheet(QWidget* parent, ui::Messages& messages, const StockSheetLayout& sheetLayout,
                      sheets::SheetTable& sheet, data::Progress* progress = nullptr);

// Saves the empty template where the user chooses and opens it.
void SaveStockTemplate(QWidget* parent, ui::Messages& messages, const StockSheetLayout& sheetLayout);

// The opening-stock import ("导入EXCEL"): sheet3 into the default warehouse.
StockSheetLayout OpeningStockLayout();
// Chooses a file and imports its opening stock, `progress` following the
// reading and the rows; true when stock was stored.
bool ImportOpeningStockFromFile(QWidget* parent, shell::Session& session, data::Progress* progress = nullptr);

} // namespace masterdata
