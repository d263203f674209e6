#pragma once

#include "trade/GoodsLine.h"
#include "ui/print/PrintTable.h"

namespace trade::quotation {

// The printed quotation: a title, the plan's name, the lines as the grid
// shows them and the total.
ui::PrintTable QuotationTable(const QString& planName, const GoodsLines& lines, double total);

} // namespace trade::quotation
