/*
 * Shows the per-warehouse stock list and drives the export and import of counting sheets. The
 * window owns a WarehouseStockQuery; title clicks and the all-goods button change it, and Refill
 * reloads the model from its SQL. Export collects the texts the model holds and passes them to
 * CountingSheet; import and the template button both use countedLayout, which names the sheet, its
 * columns and an empty counting sheet as template. A successful import refills the list; a
 * cancelled or refused one leaves it as it was.
 */
#include "masterdata/warehouses/WarehouseStockWindow.h"

#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/goods/StockSheetDialogs.h"
#include "masterdata/sheets/Export.h"
#include "masterdata/sheets/SheetTexts.h"
#include "masterdata/warehouses/WarehouseTexts.h"
#include "shell/Session.h"
#include "shell/maintenance/ProgressWindow.h"
#include "ui/Messages.h"
#include "ui/QueryTableModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace masterdata {

namespace t = warehousetexts;

WarehouseStockWindow::WarehouseStockWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    // Closing destroys the window and its child widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::StockCaption);
    m_model = new ui::QueryTableModel(this);
    m_model->SetHeaders(WarehouseStockQuery::Titles());
    // One alignment per column in Titles order: warehouse and unit centred, code and name left,
    // quantity right.
    m_model->SetAlignments({Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                            Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter});
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(22);
    m_list->setWordWrap(false);
    const int widths[] = {100, 100, 150, 70, 70};
    // The width starts at 25 and adds each column: 25 + 100 + 100 + 150 + 70 + 70 = 515; resize
    // below adds 8 + 24, giving 547.
    int total = 25;
    for (int c = 0; c < WarehouseStockQuery::ColumnCount; ++c) {
        m_list->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    m_list->horizontalHeader()->setSectionsClickable(true);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    QPushButton* exportButton = button("按钮_导出库存量", QStringLiteral("导出库存量"));
    QPushButton* importButton = button("按钮_导入库存量", QStringLiteral("导入库存量"));
    QPushButton* templateButton = button("按钮_导入模板", goodstexts::SaveTemplate);
    templateButton->setToolTip(t::CountedLayout);
    m_allGoods = button("按钮_显示所有货品", t::ShowAll);
    QPushButton* removeButton = button("按钮_删除所选货品", QStringLiteral("删除所选货品"));
    removeButton->setEnabled(false); // it has no action
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {exportButton, importButton, templateButton, m_allGoods, removeButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(total + 8 + 24, 460);

    connect(exportButton, &QPushButton::clicked, this, &WarehouseStockWindow::OnExport);
    connect(importButton, &QPushButton::clicked, this, &WarehouseStockWindow::OnImport);
    connect(templateButton, &QPushButton::clicked, this,
            [this] { SaveStockTemplate(this, m_session.Messages(), countedLayout()); });
    connect(m_allGoods, &QPushButton::clicked, this, &WarehouseStockWindow::OnToggleAllGoods);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &WarehouseStockWindow::OnTitleClicked);
    Refill();
}

void WarehouseStockWindow::Refill()
{
    // Reloads from the query's current SQL, so order and all-goods changes take effect only
    // through here.
    m_model->Load(m_session.Db(), m_query.Sql(), WarehouseStockQuery::ColumnCount, WarehouseStockQuery::Quantity + 1);
}

void WarehouseStockWindow::OnTitleClicked(int column)
{
    // Refills even when Click returns false, so a click on the unit title just reloads with the
    // current order.
    m_query.Click(column);
    Refill();
}

void WarehouseStockWindow::OnToggleAllGoods()
{
    // The button names the other view: once all goods are shown it offers 显示分仓货品.
    m_allGoods->setText(m_query.ToggleAllGoods() ? t::ShowPerWarehouse : t::ShowAll);
    Refill();
}

void WarehouseStockWindow::OnExport()
{
    // Yes adds zero-stock rows for goods that have no row in a warehouse.
    const bool withMissing = m_session.Messages().Ask(t::AskExportAll, t::AskExportAllTitle);
    QList<QStringList> rows;
    rows.reserve(m_model->rowCount());
    // Exports what the model holds, so the sheet follows the list's current order and all-goods
    // choice.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < WarehouseStockQuery::ColumnCount; ++c)
            row << m_model->TextAt(r, c);
        rows << row;
    }
    // The file name carries the session's work date as yyyyMMdd.
    const QString name = QStringLiteral("分仓库存_%1.xlsx").arg(m_session.WorkDate.toString(QStringLiteral("yyyyMMdd")));
    sheets::SaveAndOpen(this, m_session.Messages(), name, {CountingSheet(m_session.Db(), rows, withMissing)});
}

StockSheetLayout WarehouseStockWindow::countedLayout()
{
    const QStringList titles = WarehouseStockQuery::Titles();
    // The column indexes 0, 1, 4 and 5 are the ones ImportCountedStock reads; the template is
    // CountingSheet with no rows, so it holds only the title row.
    return {t::ImportTitle, t::CountedSheet, t::CountedLayout, t::CountedTemplateName,
            CountingSheet(m_session.Db(), {}, false),
            {{0, QStringLiteral("仓库"), titles[0]}, {1, QStringLiteral("编码"), titles[1]},
             {4, QStringLiteral("库存"), titles[4]}, {5, t::CountedColumn, t::CountedColumn}}};
}

void WarehouseStockWindow::OnImport()
{
    {
        // The inner block destroys the progress window before the refill, so it is gone while the
        // wait cursor shows.
        shell::ProgressWindow progress(this, sheets::texts::ReadingTitle);
        sheets::SheetTable sheet;
        if (!ChooseStockSheet(this, m_session.Messages(), countedLayout(), sheet, &progress))
            return;
        if (!ImportCountedStock(m_session.Db(), m_session.Messages(), sheet, nullptr, &progress))
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Refill();
    QApplication::restoreOverrideCursor();
}

} // namespace masterdata
