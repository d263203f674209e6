/*
 * Builds a window that lists DeletionLog's rows in a read-only table, one row per deleted document
 * in the order given, with the amount right-aligned and the columns sized to their text.
 */
#include "documents/DeletionLogWindow.h"

#include "documents/DocumentDeletion.h"
#include "ui/GroupedNumbers.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace documents {

DeletionLogWindow::DeletionLogWindow(data::Database& db, QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window frees itself on close, so whoever opens it need not keep or delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("删除记录"));
    auto* table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("列表框_删除记录"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    const QStringList titles = {QStringLiteral("单号"), QStringLiteral("单据类型"), QStringLiteral("日期"),
                                QStringLiteral("往来单位"), QStringLiteral("金额"), QStringLiteral("操作员"),
                                QStringLiteral("删除时间")};
    table->setColumnCount(int(titles.size()));
    table->setHorizontalHeaderLabels(titles);
    // The log is read once here; deletions made while the window is open appear only when it is
    // opened again.
    const std::vector<DeletedDocument> log = DeletionLog(db);
    table->setRowCount(int(log.size()));
    for (int r = 0; r < int(log.size()); ++r) {
        const DeletedDocument& d = log[size_t(r)];
        // A date that did not parse is invalid and gives an empty cell.
        const QStringList cells = {d.number,      d.kind,         d.date.toString(Qt::ISODate),
                                   d.partner,     ui::GroupedMoneyText(d.total), d.operatorName, d.deletedAt};
        for (int c = 0; c < cells.size(); ++c) {
            auto* it = new QTableWidgetItem(cells[c]);
            // Column 4 is 金额 in the titles above.
            if (c == 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, it);
        }
    }
    table->resizeColumnsToContents();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    resize(760, 360);
}

} // namespace documents
