/*
 * Builds the goods list window: a table over a GoodsListModel with buttons for new, edit, delete,
 * export, import and the import template, plus the shared report actions. On opening it reads only
 * the first screen of goods, and while the list is incomplete a zero-interval timer keeps reading
 * parts until ReadMore reports all read. Every change ends by reloading the model and, where a key
 * is known, selecting that goods again by key, because model resets drop the view's selection.
 * Header clicks go through GoodsSortToggles and read the rest of the list before sorting.
 */
#include "masterdata/goods/GoodsListWindow.h"

#include "masterdata/goods/GoodsCatalogue.h"
#include "masterdata/goods/GoodsEditWindow.h"
#include "masterdata/goods/GoodsSheets.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/goods/StockSheetDialogs.h"
#include "masterdata/sheets/Export.h"
#include "masterdata/sheets/FileDialogs.h"
#include "masterdata/sheets/SheetTexts.h"
#include "shell/Session.h"
#include "shell/maintenance/ProgressWindow.h"
#include "ui/ListFill.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace masterdata {

namespace t = goodstexts;

namespace {

// Rows read before the window shows, and per step after it.
constexpr int kFirstScreen = 200;
// Records asked for per timer step after the window is shown.
constexpr int kPart = 5000;

// Shared by every window of this class; OnNew and OnEdit open the editor through it.
GoodsListWindow::EditorOpener g_opener = &GoodsEditWindow::EditGoods;

} // namespace

void GoodsListWindow::SetEditorOpener(EditorOpener opener)
{
    // A null opener restores the default rather than leaving the pointer null.
    g_opener = opener ? opener : &GoodsEditWindow::EditGoods;
}

GoodsListWindow::GoodsListWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    // The window deletes itself when closed; the model, view and timer are its children and go
    // with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::ListCaption);
    m_model = new GoodsListModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(22);
    m_list->setWordWrap(false);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 shows no indicator, matching the model's initial key order.
    m_list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    QPushButton* add = button("按钮_新增", QStringLiteral("新增"));
    QPushButton* edit = button("按钮_修改", QStringLiteral("修改"));
    QPushButton* del = button("按钮_删除", QStringLiteral("删除"));
    QPushButton* exportButton = button("按钮_导出EXCEL", QStringLiteral("导出EXCEL"));
    QPushButton* importButton = button("按钮_导入", QStringLiteral("导入EXCEL"));
    QPushButton* templateButton = button("按钮_导入模板", t::SaveTemplate);
    templateButton->setToolTip(t::OpeningStockLayout);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, edit, del, exportButton, importButton, templateButton})
        buttons->addWidget(b);
    buttons->addStretch();
    // 导出EXCEL above writes the workbook that imports back.
    ui::AddReportActions(m_list, buttons, m_session.Messages(), windowTitle(), ui::PrintAction);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &GoodsListWindow::OnNew);
    connect(edit, &QPushButton::clicked, this, &GoodsListWindow::OnEdit);
    connect(del, &QPushButton::clicked, this, &GoodsListWindow::OnDelete);
    connect(exportButton, &QPushButton::clicked, this, &GoodsListWindow::OnExport);
    connect(importButton, &QPushButton::clicked, this, &GoodsListWindow::OnImport);
    connect(templateButton, &QPushButton::clicked, this,
            [this] { SaveStockTemplate(this, m_session.Messages(), OpeningStockLayout()); });
    connect(m_list, &QTableView::doubleClicked, this, &GoodsListWindow::OnEdit);
    // The view's own sorting is not enabled, so header clicks sort only through OnTitleClicked.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &GoodsListWindow::OnTitleClicked);

    // The goods stay read between openings: only those changed since are
    // read again. A list not read yet shows its first screen at once and
    // takes in the rest part by part while the window is up.
    m_model->ReloadFirst(m_session.Db(), kFirstScreen);
    // Columns and window size are fitted once, to the rows read so far.
    fitColumns();
    ui::FitWindowToList(this, m_list, 2 * layout->contentsMargins().left(), 560);
    if (!m_model->Complete()) {
        // With interval 0 the timer fires whenever the event loop is free, and deletes itself once
        // ReadMore returns true.
        auto* more = new QTimer(this);
        connect(more, &QTimer::timeout, this, [this, more] {
            if (m_model->ReadMore(m_session.Db(), kPart))
                more->deleteLater();
        });
        more->start(0);
    }
}

void GoodsListWindow::fitColumns()
{
    // The list's written widths, in the original units, as the narrowest.
    static const QList<int> narrowest = {80, 160, 100, 70, 60, 70, 50};
    // The first list holds one minimum width per model column, in Column order.
    ui::FitColumnsToContents(m_list, narrowest, {0, 320, 200});
}

int GoodsListWindow::SelectedKey() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Only the first selected row counts; 0 means nothing is selected.
    return rows.isEmpty() ? 0 : m_model->KeyAt(rows.first().row());
}

void GoodsListWindow::SelectKey(int key)
{
    // A key with no listed row, e.g. after deletion, clears the selection instead of leaving a
    // different row selected.
    const int row = m_model->RowOfKey(key);
    if (row < 0) {
        m_list->clearSelection();
        return;
    }
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
}

void GoodsListWindow::Refill()
{
    // Read before Reload, because the model reset inside Reload clears the view's selection.
    const int key = SelectedKey();
    m_model->Reload(m_session.Db());
    if (key != 0)
        SelectKey(key);
}

void GoodsListWindow::OnTitleClicked(int column)
{
    // Taken first: reloading resets the rows and sorting moves them, and the selection is restored
    // by key at the end.
    const int key = SelectedKey();
    // Sorting a partial list would order only the rows read, so the rest is read first.
    if (!m_model->Complete())
        m_model->Reload(m_session.Db());
    Qt::SortOrder order;
    if (m_toggles.Click(column, order)) {
        m_model->SortBy(column, order);
        m_list->horizontalHeader()->setSortIndicator(column, order);
    } else {
        // A title that does not sort refills the list in its current order and puts the indicator
        // back to the model's actual sort.
        m_model->Reload(m_session.Db());
        m_list->horizontalHeader()->setSortIndicator(m_model->SortColumn(), m_model->SortOrder());
    }
    if (key != 0)
        SelectKey(key);
}

void GoodsListWindow::OnNew()
{
    m_list->clearSelection();
    // Key 0 asks for new goods; a non-zero result is the key selected after the reload.
    const int stored = g_opener(m_session, this, 0);
    m_model->Reload(m_session.Db());
    if (stored != 0)
        SelectKey(stored);
}

void GoodsListWindow::OnEdit()
{
    const int key = SelectedKey();
    if (key == 0) {
        m_session.Messages().Show(t::ChooseGoods);
        return;
    }
    // The opener's result is ignored here; Refill selects the edited key again.
    g_opener(m_session, this, key);
    Refill();
}

void GoodsListWindow::OnDelete()
{
    const int key = SelectedKey();
    if (key == 0) {
        m_session.Messages().Show(t::ChooseGoods);
        return;
    }
    if (!m_session.Messages().Ask(t::AskDelete, t::AskDeleteTitle))
        return;
    // The list reloads only when the delete succeeds; the selection is cleared first because the
    // deleted key no longer has a row.
    GoodsCatalogue rules(m_session.Db(), m_session.Messages());
    if (rules.Delete(key)) {
        m_list->clearSelection();
        m_model->Reload(m_session.Db());
    }
}

void GoodsListWindow::OnExport()
{
    // The file name carries the session's work date as yyyyMMdd.
    const QString name = QStringLiteral("货品资料_%1.xlsx").arg(m_session.WorkDate.toString(QStringLiteral("yyyyMMdd")));
    sheets::SaveAndOpen(this, m_session.Messages(), name, GoodsWorkbook(m_session.Db()));
}

void GoodsListWindow::OnImport()
{
    bool stored;
    {
        shell::ProgressWindow progress(this, sheets::texts::ReadingTitle);
        stored = ImportOpeningStockFromFile(this, m_session, &progress);
    }
    if (stored)
        Refill();
}

} // namespace masterdata
