#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;

namespace ui {

// Gives a grid one column per title, column i the width widths[i], and the
// titles as its centred header row.
void SetupGridColumns(QTableWidget* grid, const QList<int>& widths, const QStringList& titles);

} // namespace ui
