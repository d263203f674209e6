#pragma once

#include "ui/print/PrintTable.h"
#include "warehouse/stocktake/StocktakeSheet.h"

#include <QDate>

class QWidget;

namespace warehouse::stocktake {

// The printed count sheet: title "月末盘点", the warehouse and date, and
// every row with the columns of the grid.
ui::PrintTable StocktakePrintTable(const StocktakeSheet& sheet, const QString& warehouse, const QDate& date);

// "打印": the print preview of that sheet, from which the user prints.
void PrintStocktake(const StocktakeSheet& sheet, const QString& warehouse, const QDate& date, QWidget* parent);

} // namespace warehouse::stocktake
