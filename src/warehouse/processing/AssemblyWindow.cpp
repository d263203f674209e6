/*
 * Drives the assembly window. Choosing the method or processor refills the requisition list from
 * ListOpenRequisitions. m_listed keeps the rows as listed, and ListRows lays the cells' current
 * values over them. User edits in the list are checked, fill in 原料结余 and 加工费, and refresh the
 * header's fee total. 计算成本 prices the first output line and remembers that price per base unit, so
 * a later unit change rescales it. Saving passes the header, ListRows() and the output lines to
 * SaveAssembly. documentShown locks a stored assembly. m_writing counts the window's own cell
 * writes so their signals are ignored.
 */
#include "warehouse/processing/AssemblyWindow.h"

#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentTexts.h"
#include "data/Bounds.h"
#include "shell/Session.h"
#include "trade/StockPosting.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace warehouse::processing {

namespace {

// The order matches kListHeaders and the widths given to SetupGridColumns. IssuedColumn through
// FeeColumn must stay contiguous, since that range is right-aligned.
enum ListColumn { DateColumn, NumberColumn, IssuedColumn, UnprocessedColumn, ProcessedColumn, LeftColumn,
                  UnitFeeColumn, FeeColumn, TickColumn };

// Scoped counter: while any Writing lives, m_writing is nonzero and listCellChanged ignores the
// itemChanged signals the window's own writes raise. Nesting works because each instance adds one.
struct Writing {
    explicit Writing(int& n) : n(n) { ++n; }
    ~Writing() { --n; }
    int& n;
};

// Indexed by ListColumn. A refused cell's message also names its column from here.
const QStringList kListHeaders{QStringLiteral("日期"),     QStringLiteral("单号"),     QStringLiteral("领料量"),
                               QStringLiteral("未加工量"), QStringLiteral("本次加工"), QStringLiteral("原料结余"),
                               QStringLiteral("加工单价"), QStringLiteral("加工费"),   QStringLiteral("加工")};

// A grid under its caption.
QWidget* captioned(const QString& caption, QWidget* grid, QWidget* parent)
{
    // The box carries no margins, so the caption and grid line up with the splitter's edges. The
    // grid takes all spare height.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(grid, 1);
    return box;
}

} // namespace

// StartNew comes last, so the widgets and the shared picker's link to m_output exist before a new
// document is shown.
AssemblyWindow::AssemblyWindow(shell::Session& session, QWidget* parent)
    : documents::DocumentWindow(session, data::Kind(data::Prefix::Assembly), documents::BrowseRules{}, parent),
      m_catalogue(session.Db())
{
    build();
    trade::GoodsPickerWindow& picker = trade::GoodsPickerWindow::Shared(session, parent);
    picker.Attach(this, m_output, false);
    StartNew();
}

void AssemblyWindow::build()
{
    Loading loading(*this);
    data::Database& db = session().Db();
    m_edit = new QCheckBox(Texts::EditSwitch, this);
    m_edit->setObjectName(QStringLiteral("选择框_编辑"));
    TopBar()->insertWidget(2, m_edit);
    m_edit->hide(); // switches nothing here: what a stored assembly allows is set when it is shown

    // Each combo marks the document modified only on `activated`, which Qt emits for user choices
    // and not for setCurrentIndex. Loading and clearing therefore leave the document unmodified.
    const auto combo = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setMinimumWidth(140);
        connect(c, &QComboBox::activated, this, [this] { SetModified(); });
        return c;
    };
    m_method = combo(QStringLiteral("组合框_加工方式"));
    // The item order must equal the OwnWorkshop and Outsourced values, because the code compares
    // currentIndex() with them and sets them as indexes.
    m_method->addItems({Texts::OwnWorkshop, Texts::Outsourced});
    m_processor = combo(QStringLiteral("组合框_加工商"));
    ui::FillComboFromSource(db, QStringLiteral("供应商资料"), m_processor, false);
    m_warehouse = combo(QStringLiteral("组合框_加工入库"));
    ui::FillComboFromTable(db, QStringLiteral("仓库资料"), m_warehouse);
    m_fee = new QLineEdit(this);
    m_fee->setObjectName(QStringLiteral("编辑框_加工费"));
    // Read-only: showFee derives this value from the ticked rows.
    m_fee->setReadOnly(true);
    m_fee->setAlignment(Qt::AlignRight);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("加工方式："), this), 0, 0);
    head->addWidget(m_method, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("加 工 商："), this), 0, 2);
    head->addWidget(m_processor, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("加工入库："), this), 1, 0);
    head->addWidget(m_warehouse, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("加 工 费："), this), 1, 2);
    head->addWidget(m_fee, 1, 3);
    head->setColumnStretch(3, 1);
    Body()->addLayout(head);

    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("业务表格_领料单列表"));
    // Nine widths, one for each ListColumn.
    ui::SetupGridColumns(m_list, {70, 100, 60, 60, 60, 60, 60, 60, 35}, kListHeaders);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_output = new ui::LineGrid(ui::LineGrid::Purchase, m_catalogue, this);
    m_output->setObjectName(QStringLiteral("业务表格_加工出品"));
    m_materials = new ui::LineGrid(ui::LineGrid::QuantityOnly, m_catalogue, this);
    m_materials->setObjectName(QStringLiteral("业务表格_原材料"));
    // Shows only the issued lines of the requisition under the cursor; nothing here is edited.
    m_materials->SetReadOnly(true);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(captioned(Texts::RequisitionList, m_list, split));
    split->addWidget(captioned(Texts::OutputList, m_output, split));
    split->addWidget(captioned(Texts::MaterialList, m_materials, split));
    Body()->addWidget(split, 1);

    m_computeCost = AddButton(QStringLiteral("按钮_计算成本"), Texts::ComputeCost);
    connect(m_computeCost, &QPushButton::clicked, this, &AssemblyWindow::ComputeCost);
    connect(m_method, &QComboBox::activated, this, [this] { methodChosen(); });
    connect(m_processor, &QComboBox::activated, this, [this] { fillList(); });
    // itemChanged also fires for the window's own setText and setItem calls. Those are wrapped in
    // Writing so that listCellChanged skips them.
    connect(m_list, &QTableWidget::itemChanged, this, &AssemblyWindow::listCellChanged);
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showMaterials(row); });
    // A change of goods or unit in the output may need the remembered computed price rescaled.
    connect(m_output, &ui::LineGrid::Modified, this, [this] {
        SetModified();
        keepComputedPrice();
    });
    resize(820, 720);
}

// ---- the requisition list ----

void AssemblyWindow::methodChosen()
{
    // Own work clears the processor, so fillList queries without a processor.
    const bool outsourced = m_method->currentIndex() == Outsourced;
    m_processor->setEnabled(outsourced);
    if (!outsourced)
        m_processor->setCurrentIndex(-1);
    // The list offers only what the chosen method (and processor) may consume.
    fillList();
}

void AssemblyWindow::fillList()
{
    // Any index other than Outsourced, including -1 when nothing is selected, counts as own work.
    const int method = m_method->currentIndex() == Outsourced ? Outsourced : OwnWorkshop;
    const int processor = ui::SelectedComboKey(m_processor);
    // Outsourced work with no processor chosen lists nothing, rather than querying for processor
    // 0.
    showList(method == Outsourced && processor == 0 ? ConsumptionRows{}
                                                    : ListOpenRequisitions(session().Db(), method, processor));
}

void AssemblyWindow::showList(const ConsumptionRows& rows)
{
    // Every setItem below raises itemChanged; Writing keeps listCellChanged from treating these as
    // user edits.
    Writing writing(m_writing);
    m_listed = rows;
    m_list->clearContents();
    m_list->setRowCount(int(rows.size()));
    // Only 本次加工, 加工单价 and 加工费 can be typed, and only the tick can be checked. The remaining
    // columns show stored figures.
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (int r = 0; r < int(rows.size()); ++r) {
        const ConsumptionRow& c = rows[size_t(r)];
        const auto put = [&](int column, const QString& text, Qt::ItemFlags flags) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(flags);
            if (column >= IssuedColumn && column <= FeeColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(r, column, item);
            return item;
        };
        put(DateColumn, c.date.toString(QStringLiteral("yyyy-MM-dd")), fixed);
        put(NumberColumn, c.requisition, fixed);
        // Quantities with every stored digit: what is left is typed back as shown.
        put(IssuedColumn, money::QuantityText(c.issued), fixed);
        put(UnprocessedColumn, money::QuantityText(c.unprocessed), fixed);
        // Left blank on an unticked row with nothing processed, so that typing into it is what
        // ticks the row.
        put(ProcessedColumn, c.ticked || c.processed != 0 ? money::QuantityText(c.processed) : QString(),
            fixed | Qt::ItemIsEditable);
        // Shown only for ticked rows: for example, 未加工量 10 with 本次加工 4 shows 6.
        put(LeftColumn, c.ticked ? money::QuantityText(c.unprocessed - c.processed) : QString(), fixed);
        put(UnitFeeColumn, c.unitFee != 0 ? money::PriceText(c.unitFee) : QString(), fixed | Qt::ItemIsEditable);
        put(FeeColumn, c.fee != 0 ? money::MoneyText(c.fee) : QString(), fixed | Qt::ItemIsEditable);
        put(TickColumn, QString(), fixed | Qt::ItemIsUserCheckable)->setCheckState(c.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Resetting to -1 makes the next showMaterials call reload even when the cursor stays on the
    // same row number.
    m_materialsRow = -1;
    m_materials->Clear();
    showFee();
}

double AssemblyWindow::cellNumber(int row, int column) const
{
    const QTableWidgetItem* item = m_list->item(row, column);
    // A missing item reads as blank, and therefore as 0.
    const QString text = item ? item->text().trimmed() : QString();
    // An entry that is no number is kept as such: the rules refuse it.
    return text.isEmpty() ? 0.0 : money::ParseAmount(text).value_or(qQNaN());
}

void AssemblyWindow::setCell(int row, int column, const QString& text)
{
    Writing writing(m_writing);
    // Writes to a cell that does not exist are dropped.
    if (QTableWidgetItem* item = m_list->item(row, column))
        item->setText(text);
}

ConsumptionRows AssemblyWindow::ListRows() const
{
    // Starts from the listed rows so that date, number, 领料量 and 未加工量 come from the database. Only
    // the typed figures and the tick are read from the cells. The loop stops at the shorter of the
    // two.
    ConsumptionRows rows = m_listed;
    for (int r = 0; r < int(rows.size()) && r < m_list->rowCount(); ++r) {
        ConsumptionRow& c = rows[size_t(r)];
        c.processed = cellNumber(r, ProcessedColumn);
        c.unitFee = cellNumber(r, UnitFeeColumn);
        c.fee = cellNumber(r, FeeColumn);
        const QTableWidgetItem* tick = m_list->item(r, TickColumn);
        c.ticked = tick && tick->checkState() == Qt::Checked;
    }
    return rows;
}

void AssemblyWindow::showRowFigures(int row)
{
    // Callers pass only rows below m_listed.size(), which is what ListRows returns.
    const ConsumptionRow c = ListRows()[size_t(row)];
    // A 本次加工 that is not a number leaves the derived figures as they were.
    if (!std::isfinite(c.processed))
        return;
    setCell(row, LeftColumn, money::QuantityText(c.unprocessed - c.processed));
    // 加工费 = 本次加工 × 加工单价 once a fee per unit is given; else the fee is typed.
    const QTableWidgetItem* unitFee = m_list->item(row, UnitFeeColumn);
    // Example: 本次加工 4 with 加工单价 2.5 writes a fee of 10. A blank 加工单价 leaves whatever fee was
    // typed.
    if (unitFee && !unitFee->text().trimmed().isEmpty() && std::isfinite(c.unitFee))
        setCell(row, FeeColumn, money::MoneyText(money::LineAmount(c.processed, c.unitFee)));
}

bool AssemblyWindow::acceptTyped(int row, int column)
{
    QTableWidgetItem* item = m_list->item(row, column);
    const QString text = item ? item->text().trimmed() : QString();
    if (text.isEmpty())
        return true;
    const std::optional<double> v = money::ParseAmount(text);
    // 本次加工 is held to the quantity bounds; 加工单价 and 加工费 are held to the price bounds.
    if (v && (column == ProcessedColumn ? bounds::QuantityInBounds(*v) : bounds::PriceInBounds(*v)))
        return true;
    // Clearing goes through setCell, so it does not re-enter listCellChanged.
    setCell(row, column, QString());
    // Said once the cell's editor has closed, not from inside its commit.
    QMetaObject::invokeMethod(
        this,
        [this, message = Texts::ListCellRefused(row + 1, kListHeaders[column], text)] {
            session().Messages().Show(message);
        },
        Qt::QueuedConnection);
    return false;
}

void AssemblyWindow::setTicked(int row, bool ticked)
{
    Writing writing(m_writing);
    if (QTableWidgetItem* tick = m_list->item(row, TickColumn))
        tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void AssemblyWindow::listCellChanged(QTableWidgetItem* item)
{
    // Skips the window's own writes, loading, and any row beyond the listed requisitions.
    if (m_writing || IsLoading() || !item || item->row() >= int(m_listed.size()))
        return;
    SetModified();
    const int row = item->row();
    if (item->column() != TickColumn && !acceptTyped(row, item->column())) {
        // A refused entry has just been blanked, so the fee total is refreshed before leaving.
        showFee();
        return;
    }
    switch (item->column()) {
    case TickColumn:
        // Ticking a row proposes processing all that is left of it.
        if (item->checkState() == Qt::Checked && std::fabs(cellNumber(row, ProcessedColumn)) <= bounds::ZeroQuantity) {
            setCell(row, ProcessedColumn, money::QuantityText(m_listed[size_t(row)].unprocessed));
            showRowFigures(row);
        }
        break;
    case ProcessedColumn:
        // Typing what is processed now chooses the row; emptying it leaves the row out.
        setTicked(row, !item->text().trimmed().isEmpty());
        showRowFigures(row);
        break;
    case UnitFeeColumn:
        showRowFigures(row);
        break;
    default:
        break;
    }
    showFee();
}

void AssemblyWindow::showFee()
{
    // What the assembly will owe: the fees of the ticked rows, as the save sums them.
    const ConsumptionRows rows = ListRows();
    ConsumptionRows owed;
    for (int r = 0; r < int(rows.size()); ++r) {
        const QTableWidgetItem* item = m_list->item(r, FeeColumn);
        // A row counts only if it is ticked and its fee cell holds a number. A blank or
        // non-numeric fee would otherwise enter the sum as 0 or NaN.
        if (rows[size_t(r)].ticked && item && !item->text().trimmed().isEmpty() && std::isfinite(rows[size_t(r)].fee))
            owed.push_back(rows[size_t(r)]);
    }
    // Shows blank rather than 0.00 when nothing owes a fee.
    m_fee->setText(owed.empty() ? QString() : money::MoneyText(AssemblyFee(owed)));
}

void AssemblyWindow::showMaterials(int row)
{
    // Cursor moves within the same row do not reload the lines from the database.
    if (row == m_materialsRow)
        return;
    m_materialsRow = row;
    // Row -1, meaning no current cell, clears the grid.
    if (row < 0 || row >= int(m_listed.size()))
        m_materials->Clear();
    else
        m_materials->SetLines(movements::LoadMovementLines(session().Db(), m_listed[size_t(row)].requisition));
}

// ---- 计算成本 ----

void AssemblyWindow::ComputeCost()
{
    // Row 1 is the first output line; only that line is priced. CostSources reads 成本 for the
    // ticked rows of ListRows().
    const CostResult result =
        AssemblyUnitPrice(CostSources(session().Db(), ListRows()), m_output->CellText(1, ui::LineGrid::CodeColumn),
                          m_output->Quantity(1));
    if (!result.ok) {
        session().Messages().Show(result.refusal);
        return;
    }
    m_output->SetCellText(1, ui::LineGrid::PriceColumn, money::PriceText(result.unitPrice));
    const QString code = m_output->CellText(1, ui::LineGrid::CodeColumn).trimmed();
    const QString unit = m_output->CellText(1, ui::LineGrid::UnitColumn);
    // The base quantity of one unit. Example: a unit price of 120 for a unit worth 12 base units
    // is remembered as 10 per base unit.
    const double ratio = trade::BaseQuantity(session().Db(), m_catalogue.GoodsKey(code), unit, 1.0);
    m_computed.reset();
    // With no usable ratio, nothing is remembered, and later unit changes keep whatever price the
    // grid proposes.
    if (ratio > 0)
        m_computed = ComputedPrice{code, unit, result.unitPrice / ratio};
    SetModified();
}

void AssemblyWindow::keepComputedPrice()
{
    // Another unit of the priced goods keeps its computed cost, in that unit:
    // not the unit's purchase price the grid proposes.
    if (!m_computed)
        return;
    const QString code = m_output->CellText(1, ui::LineGrid::CodeColumn).trimmed();
    const QString unit = m_output->CellText(1, ui::LineGrid::UnitColumn);
    // Different goods on the first line discard the remembered price for good.
    if (code != m_computed->code) {
        m_computed.reset();
        return;
    }
    if (unit == m_computed->unit)
        return;
    // Example: 10 per base unit, switched to a unit of 6 base units, writes a price of 60. A ratio
    // of 0 or less leaves the grid's price.
    const double ratio = trade::BaseQuantity(session().Db(), m_catalogue.GoodsKey(code), unit, 1.0);
    if (ratio <= 0)
        return;
    m_computed->unit = unit;
    m_output->SetCellText(1, ui::LineGrid::PriceColumn, money::PriceText(m_computed->perBase * ratio));
}

// ---- documents ----

void AssemblyWindow::clearDocument()
{
    m_method->setCurrentIndex(OwnWorkshop);
    m_processor->setCurrentIndex(-1);
    m_processor->setEnabled(false);
    const int warehouse = session().DefaultWarehouseIndex;
    // A default index beyond the warehouse list selects nothing, rather than an invalid index.
    m_warehouse->setCurrentIndex(warehouse < m_warehouse->count() ? warehouse : -1);
    SelectDefaultSalesperson();
    Remark()->clear();
    m_output->Clear();
    m_computed.reset();
    // Lists the open requisitions of own work, since the method was just reset.
    fillList();
}

bool AssemblyWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    const std::optional<AssemblyHeader> h = LoadAssemblyHeader(db, number);
    if (!h)
        return false;
    SetDocumentDate(h->date);
    m_method->setCurrentIndex(h->method == Outsourced ? Outsourced : OwnWorkshop);
    // The processor is shown only for outsourced work; the key is looked up in the combo's items.
    m_processor->setCurrentIndex(h->method == Outsourced ? ui::FindComboItemKey(h->processorId, m_processor) : -1);
    m_warehouse->setCurrentIndex(ui::FindComboItemKey(h->warehouseId, m_warehouse));
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    Remark()->setText(h->remark);
    // Rows from LoadConsumption come ticked, with the figures they were consumed at.
    showList(LoadConsumption(db, number));
    m_output->SetLines(trade::LoadGoodsLines(db, number));
    return true;
}

void AssemblyWindow::documentShown()
{
    // A stored assembly has consumed, received and charged: it is shown as it was saved.
    const bool editable = Position() < 0;
    // Null entries are skipped, for instance when no 编辑框_单号 child exists.
    for (QWidget* w : {static_cast<QWidget*>(m_method), static_cast<QWidget*>(m_warehouse),
                       static_cast<QWidget*>(m_computeCost), static_cast<QWidget*>(Remark()),
                       static_cast<QWidget*>(Salesperson()), static_cast<QWidget*>(DateBox()),
                       static_cast<QWidget*>(findChild<QLineEdit*>(QStringLiteral("编辑框_单号")))})
        if (w)
            w->setEnabled(editable);
    m_processor->setEnabled(editable && m_method->currentIndex() == Outsourced);
    // Edit triggers do not govern check boxes, so the tick flags below are switched separately.
    m_list->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (QTableWidgetItem* tick = m_list->item(r, TickColumn))
            tick->setFlags(editable ? tick->flags() | Qt::ItemIsUserCheckable : tick->flags() & ~Qt::ItemIsUserCheckable);
    m_output->SetReadOnly(!editable);
}

std::optional<QString> AssemblyWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    AssemblyHeader h;
    h.number = number;
    h.date = DocumentDate();
    // The raw index is passed; SaveAssembly sets the fee and open amount.
    h.method = m_method->currentIndex();
    h.processorId = ui::SelectedComboKey(m_processor);
    h.warehouseId = ui::SelectedComboKey(m_warehouse);
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    h.remark = Remark()->text();
    if (!SaveAssembly(session(), h, ListRows(), m_output->Lines(), storedNumber))
        return std::nullopt;
    // The number SaveAssembly left in the header, which may differ from the one offered.
    return h.number;
}

} // namespace warehouse::processing
