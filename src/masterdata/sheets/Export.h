#pragma once

#include "masterdata/sheets/Workbook.h"

class QWidget;

namespace ui {
class Messages;
}

namespace sheets {

// Asks where to save (proposing `proposedName` in the user's documents),
// writes the workbook and opens it with the desktop's spreadsheet program;
// when no program opens it, says where the file is. The path written, or
// empty text when cancelled or when writing failed (reported).
QString SaveAndOpen(QWidget* parent, ui::Messages& messages, const QString& proposedName,
                    const QList<SheetData>& sheets);

} // namespace sheets
