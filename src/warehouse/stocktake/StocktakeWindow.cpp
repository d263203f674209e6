/*
 * Builds and runs the month-end count window: a warehouse combo and a default-method combo above a
 * grid that shows a StocktakeModel through a StocktakeFilterModel, which narrows rows by find text
 * and a counted-only switch. load() fills the model for one warehouse, records m_loadedWarehouse
 * and clears m_modified; model edits set m_modified, and changing warehouse, reloading or closing
 * ask before typed counts are dropped. Adjust hands each method's differences to a movement
 * window, tracks those windows in m_pending and keeps "调整" off until each is stored or destroyed;
 * a stored one reloads the book figures and carries the typed counts over.
 */
#include "warehouse/stocktake/StocktakeWindow.h"

#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/grid/ComboDelegate.h"
#include "ui/report/ReportExport.h"
#include "warehouse/movements/MovementWindow.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/stocktake/StocktakeFilterModel.h"
#include "warehouse/stocktake/StocktakeModel.h"
#include "warehouse/stocktake/StocktakePrint.h"
#include "warehouse/stocktake/StocktakeTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace warehouse::stocktake {

StocktakeWindow::StocktakeWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Texts::Caption);
    build();
    // A default index past the combo's items becomes -1, no selection, instead of an out-of-range
    // index; the first load then uses the key SelectedComboKey gives for that state.
    const int index = session.DefaultWarehouseIndex;
    m_warehouse->setCurrentIndex(index < m_warehouse->count() ? index : -1);
    load(ui::SelectedComboKey(m_warehouse));
}

void StocktakeWindow::build()
{
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("组合框_盘点仓库"));
    m_warehouse->setMinimumWidth(160);
    ui::FillComboFromTable(m_session.Db(), QStringLiteral("仓库资料"), m_warehouse);
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("组合框_默认方式"));
    m_method->addItems(Texts::Methods);
    // Index 0 is 领料 in Texts::Methods, so a new sheet's rows start with the requisition method.
    m_method->setCurrentIndex(0);
    QPushButton* change = button(QStringLiteral("按钮_更改"), Texts::Change);
    QPushButton* print = button(QStringLiteral("按钮_打印"), Texts::Print);
    m_adjust = button(QStringLiteral("按钮_调整"), Texts::Adjust);
    QPushButton* refresh = button(QStringLiteral("按钮_刷新库存"), Texts::Refresh);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("编辑框_查找"));
    m_find->setClearButtonEnabled(true);
    m_countedOnly = new QCheckBox(Texts::CountedOnly, this);
    m_countedOnly->setObjectName(QStringLiteral("选择框_只显示已盘点"));

    m_model = new StocktakeModel(this);
    m_shown = new StocktakeFilterModel(m_model, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("业务表格"));
    m_grid->setModel(m_shown);
    // 调整方式 is chosen from a drop-down of the two methods.
    m_grid->setItemDelegateForColumn(StocktakeModel::Method,
                                     new ui::ComboDelegate(
                                         m_grid, QString(),
                                         [](const QModelIndex&) {
                                             // The index is ignored: every row offers the same two
                                             // methods in Texts::Methods order, and WriteText
                                             // stores the chosen text in the cell.
                                             QList<ui::ComboDelegate::Item> items;
                                             for (const QString& method : Texts::Methods)
                                                 items.push_back({method, {}});
                                             return items;
                                         },
                                         &ui::ComboDelegate::WriteText));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing a digit on a selected cell start editing it, so counts can be
    // keyed in without double-clicking.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Fixed row heights keep a sheet of many thousand goods quick to show.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // One width per column, in the order of Texts::Columns; the loop reads widths[c] for each c
    // below ColumnCount, so ColumnCount must not exceed these ten. Integer scaling by 5/4 makes 70
    // into 87 and 35 into 43.
    const int widths[] = {70, 140, 60, 35, 60, 60, 60, 60, 60, 60};
    for (int c = 0; c < StocktakeModel::ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c] * 5 / 4);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(Texts::WarehouseLabel, this));
    top->addWidget(m_warehouse);
    top->addSpacing(16);
    top->addWidget(new QLabel(Texts::MethodLabel, this));
    top->addWidget(m_method);
    top->addWidget(change);
    top->addStretch();
    top->addWidget(refresh);
    top->addWidget(print);
    top->addWidget(m_adjust);
    ui::AddReportActions(m_grid, top, m_session.Messages(), Texts::Caption, ui::ExportAction);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(Texts::FindLabel, this));
    findRow->addWidget(m_find, 1);
    findRow->addWidget(m_countedOnly);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(findRow);
    layout->addWidget(m_grid, 1);
    resize(880, 560);

    // activated is emitted only for a choice by the user, so the setCurrentIndex calls in the
    // constructor and in warehouseChosen do not re-enter warehouseChosen.
    connect(m_warehouse, &QComboBox::activated, this, &StocktakeWindow::warehouseChosen);
    connect(change, &QPushButton::clicked, this, &StocktakeWindow::ChangeMethod);
    connect(print, &QPushButton::clicked, this, &StocktakeWindow::Print);
    connect(m_adjust, &QPushButton::clicked, this, &StocktakeWindow::Adjust);
    connect(refresh, &QPushButton::clicked, this, &StocktakeWindow::Reload);
    connect(m_model, &StocktakeModel::Edited, this, [this] { m_modified = true; });
    // Said once the cell's editor has closed, not from inside its commit.
    connect(m_model, &StocktakeModel::Refused, this,
            [this](const QString& text) { m_session.Messages().Show(text); }, Qt::QueuedConnection);
    connect(m_find, &QLineEdit::textChanged, m_shown, &StocktakeFilterModel::SetFindText);
    connect(m_countedOnly, &QCheckBox::toggled, m_shown, &StocktakeFilterModel::SetCountedOnly);
}

void StocktakeWindow::load(int warehouseId)
{
    // The method combo's current text becomes the method of every row read.
    m_model->SetSheet(LoadStocktakeSheet(m_session.Db(), warehouseId, m_method->currentText()));
    m_loadedWarehouse = warehouseId;
    m_modified = false;
}

bool StocktakeWindow::mayDropCounts()
{
    if (!m_modified)
        return true;
    // No is the default answer, so a plain Enter keeps the typed counts.
    return m_session.Messages().Choose({Texts::AskReload, Texts::AskTitle, ui::Buttons::YesNo, ui::Answer::No})
        == ui::Answer::Yes;
}

void StocktakeWindow::warehouseChosen(int index)
{
    const int key = m_warehouse->itemData(index).toInt();
    // Choosing the warehouse already shown does nothing and asks nothing.
    if (key == m_loadedWarehouse)
        return;
    if (!mayDropCounts()) {
        // The sheet stays that of its warehouse, and so does the choice.
        m_warehouse->setCurrentIndex(ui::FindComboItemKey(m_loadedWarehouse, m_warehouse));
        return;
    }
    load(key);
}

void StocktakeWindow::Reload()
{
    if (mayDropCounts())
        load(ui::SelectedComboKey(m_warehouse));
}

void StocktakeWindow::ChangeMethod()
{
    m_model->SetMethodOfAll(m_method->currentText());
}

void StocktakeWindow::Adjust()
{
    // Adjust is public and can be called while the button is off; while documents it opened are
    // still pending it does nothing.
    if (!m_pending.isEmpty())
        return;
    const StocktakeSheet& sheet = m_model->Sheet();
    const std::pair<QString, const movements::MovementKind*> methods[] = {
        {Texts::ByRequisition, &movements::RequisitionKind()},
        {Texts::ByTransfer, &movements::TransferKind()},
    };
    bool any = false;
    for (const auto& [method, kind] : methods) {
        // Rows whose difference is within ZeroQuantity give no line, so a method whose counted
        // rows all match opens no document.
        trade::GoodsLines lines = StocktakeAdjustmentLines(sheet, method);
        if (lines.empty())
            continue;
        any = true;
        // The documents take stock out of m_loadedWarehouse, not the combo's choice, and are
        // parented to this window's parent, so closing and deleting this window leaves them open.
        movements::MovementWindow* w =
            movements::MovementWindow::OpenForStocktake(m_session, parentWidget(), *kind, {m_loadedWarehouse, lines});
        // A refused window is not tracked, but `any` is already set, so the "nothing to adjust"
        // message is not shown.
        if (!w)
            continue;
        m_pending << w;
        connect(w, &movements::MovementWindow::Stored, this, [this, w] { adjustmentStored(w); });
        connect(w, &QObject::destroyed, this, [this, w] { adjustmentGone(w); });
    }
    if (!any) {
        m_session.Messages().Show(Texts::NothingToAdjust);
        return;
    }
    // The differences are now handed out, so closing or reloading no longer asks.
    m_modified = false;
    // Stays enabled when every OpenForStocktake call returned null, since nothing is pending.
    m_adjust->setEnabled(m_pending.isEmpty());
}

void StocktakeWindow::adjustmentStored(QObject* window)
{
    // The books moved by the saved differences: the sheet shows them, and
    // the counts now match wherever they were booked.
    m_model->SetSheet(CarryCounts(m_model->Sheet(),
                                  LoadStocktakeSheet(m_session.Db(), m_loadedWarehouse, m_method->currentText())));
    // The stored window leaves m_pending at once; its later destroyed signal finds nothing to
    // remove, which removeAll allows.
    adjustmentGone(window);
}

void StocktakeWindow::adjustmentGone(QObject* window)
{
    m_pending.removeAll(window);
    m_adjust->setEnabled(m_pending.isEmpty());
}

void StocktakeWindow::Print()
{
    // The printed name is that of the loaded warehouse, even when the combo shows another.
    const QString warehouse = m_warehouse->itemText(ui::FindComboItemKey(m_loadedWarehouse, m_warehouse));
    PrintStocktake(m_model->Sheet(), warehouse, m_session.WorkDate, this);
}

void StocktakeWindow::closeEvent(QCloseEvent* event)
{
    // With unsaved counts the user must confirm; any answer but Yes ignores the event and the
    // window stays. An accepted close deletes the window (WA_DeleteOnClose), and Qt drops the
    // connections from pending documents to it.
    if (m_modified
        && m_session.Messages().Choose({Texts::AskClose, Texts::AskTitle, ui::Buttons::YesNo, ui::Answer::No})
            != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace warehouse::stocktake
