/*
 * Sets a grid's column count, centred header titles and widths from parallel lists.
 */
#include "ui/GridColumns.h"

#include <QTableWidget>

namespace ui {

void SetupGridColumns(QTableWidget* grid, const QList<int>& widths, const QStringList& titles)
{
    if (!grid)
        return;
    grid->setColumnCount(int(titles.size()));
    for (int i = 0; i < titles.size(); ++i) {
        auto* header = new QTableWidgetItem(titles.at(i));
        header->setTextAlignment(Qt::AlignCenter);
        grid->setHorizontalHeaderItem(i, header);
        // Widths beyond the titles are ignored; columns without a width keep their default.
        if (i < widths.size())
            grid->setColumnWidth(i, widths.at(i));
    }
}

} // namespace ui
