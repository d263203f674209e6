#pragma once

#include "ui/print/PrintTable.h"

#include <QStringList>

namespace warehouse::repairs {

// The printed label: the "发至：" line large, the fields below it.
ui::PrintTable LabelPrintTable(const QStringList& lines);

} // namespace warehouse::repairs
