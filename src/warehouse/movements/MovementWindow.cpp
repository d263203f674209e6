/*
 * One window class serves requisitions, returns and transfers, set up by its MovementKind. A
 * transfer shows out and in warehouse choices; the other two show one warehouse and a 刷新 button.
 * loadDocument fills the window from a stored header and lines, and shownHeader collects the
 * fields back into a MovementHeader. saveDocument checks required choices and remaining stock,
 * then calls SaveMovement. m_stored holds the header last loaded or saved, and it names the
 * warehouse of the lines a save replaces. The static create, OpenStored and OpenForStocktake pick
 * the subclass for a kind.
 */
#include "warehouse/movements/MovementWindow.h"

#include "data/DocumentKinds.h"
#include "documents/DocumentTexts.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "trade/StockWarning.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/movements/MovementTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace warehouse::movements {

namespace {

// The requisition and return ask their own question on "取消".
documents::BrowseRules browseRules(const MovementKind& kind)
{
    // A transfer gets the default rules, without the extra question on 取消.
    if (kind.IsTransfer())
        return {};
    return {.cancelQuestion = documents::Texts::AskSaveChanged};
}

// An index past the end of the list, such as a default of 5 with 3 warehouses, selects nothing.
void selectIndex(QComboBox* combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); }

} // namespace

MovementWindow::MovementWindow(shell::Session& session, const MovementKind& kind, QWidget* parent)
    : documents::DocumentWindow(session, *kind.info, browseRules(kind), parent), m_kind(kind),
      m_catalogue(session.Db())
{
    // The grid is built before the shared picker attaches to it.
    build();
    // The new window takes the shared picker over, for quantity-only lines.
    trade::GoodsPickerWindow& picker = trade::GoodsPickerWindow::Shared(session, parent);
    picker.Attach(this, m_grid, false);

    Loading loading(*this);
    SelectDefaultSalesperson();
    // A new transfer defaults only its in warehouse; the out warehouse stays empty for the user to
    // choose.
    if (m_kind.IsTransfer()) {
        selectIndex(m_inWarehouse, session.DefaultWarehouseIndex);
        m_outWarehouse->setCurrentIndex(-1);
    } else {
        selectIndex(m_warehouse, session.DefaultWarehouseIndex);
    }
    StartNew();
}

QComboBox* MovementWindow::addWarehouseChoice(const QString& objectName, const QString& label, int tag)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    // Tags number the required choices that saveDocument checks: 1 for the (out) warehouse, 2 for
    // the in warehouse or salesperson, 3 for a transfer's salesperson.
    ui::SetTag(combo, tag);
    ui::FillComboFromTable(session().Db(), QStringLiteral("仓库资料"), combo);
    connect(combo, &QComboBox::activated, this, [this] { SetModified(); });
    // Relies on build having added the head row, ending in a stretch, as the first item of Body;
    // each label and combo go just before that stretch.
    auto* row = qobject_cast<QHBoxLayout*>(Body()->itemAt(0)->layout());
    row->insertWidget(row->count() - 1, new QLabel(label, this));
    row->insertWidget(row->count() - 1, combo);
    return combo;
}

void MovementWindow::build()
{
    Loading loading(*this);
    auto* head = new QHBoxLayout;
    head->addStretch();
    Body()->addLayout(head);
    if (m_kind.IsTransfer()) {
        m_outWarehouse = addWarehouseChoice(QStringLiteral("组合框_调出仓库"), Texts::OutWarehouseLabel, 1);
        m_inWarehouse = addWarehouseChoice(QStringLiteral("组合框_调入仓库"), Texts::InWarehouseLabel, 2);
        ui::SetTag(Salesperson(), 3);
    } else {
        m_warehouse = addWarehouseChoice(QStringLiteral("组合框_仓库"), Texts::WarehouseLabel, 1);
        ui::SetTag(Salesperson(), 2);
    }
    // Only the combos this kind created are non-null.
    for (QComboBox* combo : {m_warehouse, m_outWarehouse, m_inWarehouse})
        if (combo)
            combo->setMinimumWidth(160);

    m_grid = new ui::LineGrid(ui::LineGrid::QuantityOnly, m_catalogue, this);
    m_grid->setObjectName(QStringLiteral("业务表格"));
    Body()->addWidget(m_grid, 1);
    // A line is started only directly below a filled one: the rules would
    // refuse a line below a gap.
    m_grid->SetMayEditHook([this](int row, int) { return row <= 1 || !m_grid->CellText(row - 1, 0).isEmpty(); });
    connect(m_grid, &ui::LineGrid::Modified, this, [this] { SetModified(); });

    // Only requisitions and returns get 刷新.
    if (!m_kind.IsTransfer()) {
        QPushButton* refresh = AddButton(QStringLiteral("按钮_刷新"), Texts::Refresh);
        connect(refresh, &QPushButton::clicked, this, &MovementWindow::refresh);
    }
    resize(760, 520);
}

void MovementWindow::clearDocument()
{
    // Dropping m_stored makes the next save count as new, with no stored lines to replace.
    m_stored.reset();
    m_grid->Clear();
}

bool MovementWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    auto h = LoadMovementHeader(db, m_kind, number);
    if (!h)
        return false;
    SetDocumentDate(h->date);
    if (m_kind.IsTransfer()) {
        m_outWarehouse->setCurrentIndex(ui::FindComboItemKey(h->outWarehouseId, m_outWarehouse));
        m_inWarehouse->setCurrentIndex(ui::FindComboItemKey(h->inWarehouseId, m_inWarehouse));
    } else {
        m_warehouse->setCurrentIndex(ui::FindComboItemKey(h->warehouseId, m_warehouse));
    }
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    Remark()->setText(h->remark);
    m_grid->SetLines(LoadMovementLines(db, number));
    // m_stored is set only once every field is filled.
    m_stored = std::move(h);
    return true;
}

MovementHeader MovementWindow::shownHeader() const
{
    MovementHeader h;
    h.number = Number();
    h.date = DocumentDate();
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    if (m_kind.IsTransfer()) {
        h.outWarehouseId = ui::SelectedComboKey(m_outWarehouse);
        h.inWarehouseId = ui::SelectedComboKey(m_inWarehouse);
    } else {
        h.warehouseId = ui::SelectedComboKey(m_warehouse);
    }
    h.remark = Remark()->text();
    return h;
}

std::optional<QString> MovementWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // Checks choices tagged 1 to 3 for a transfer and 1 to 2 otherwise, matching the tags set in
    // build.
    if (ui::CheckRequiredChoices(1, m_kind.IsTransfer() ? 3 : 2, this, session().Messages()))
        return std::nullopt;
    MovementHeader h = shownHeader();
    h.number = number;
    h.loadedStamp = LoadedStamp();
    const bool transfer = m_kind.IsTransfer();
    // Replacing a stored document tells the stock check which lines table, number and source
    // warehouse its current lines are stored under.
    const trade::ReplacedLines replaced = m_stored && !storedNumber.isEmpty()
        ? trade::ReplacedLines{QStringLiteral("出入库明细"), storedNumber, transfer ? m_stored->outWarehouseId : m_stored->warehouseId}
        : trade::ReplacedLines{};
    // Returns only add stock, so they skip the stock-left confirmation.
    if (m_kind.direction != MovementKind::In &&
        !trade::ConfirmStockLeft(session(), transfer ? h.outWarehouseId : h.warehouseId, m_grid->Lines(), replaced))
        return std::nullopt;
    if (!SaveMovement(session(), m_kind, h, m_grid->Lines(), storedNumber))
        return std::nullopt;
    // The saved header becomes m_stored, so the next save replaces lines from these warehouses.
    m_stored = h;
    emit Stored(h.number);
    return h.number;
}

void MovementWindow::refresh()
{
    // A new document, or one with no position, has nothing to reload.
    if (StoredNumber().isEmpty() || Position() < 0)
        return;
    // Yes saves first and stops if saving fails; No reloads and drops the changes; Cancel keeps
    // the window as it is.
    if (IsModified()) {
        const ui::Answer answer = session().Messages().Choose(
            {documents::Texts::AskSave, documents::Texts::AskSaveTitle, ui::Buttons::YesNoCancel, ui::Answer::Yes});
        if (answer == ui::Answer::Cancel || (answer == ui::Answer::Yes && !Save()))
            return;
    }
    if (!ShowNumber(StoredNumber()))
        session().Messages().Show(documents::Texts::DocumentGone);
}

void MovementWindow::FillStocktakeAdjustment(const StocktakeHandOff& handOff)
{
    {
        Loading loading(*this);
        // The counted warehouse is the one the goods leave: the out side of a transfer.
        QComboBox* counted = m_kind.IsTransfer() ? m_outWarehouse : m_warehouse;
        counted->setCurrentIndex(ui::FindComboItemKey(handOff.warehouseId, counted));
        // The goods come out of the counted warehouse; where a transfer takes
        // them is the user's choice.
        if (m_kind.IsTransfer())
            m_inWarehouse->setCurrentIndex(-1);
        m_grid->SetLines(handOff.lines);
    }
    // The window is marked modified after the Loading block ends, so closing it asks about the
    // filled lines.
    SetModified();
}

MovementWindow* MovementWindow::create(shell::Session& session, QWidget* parent, const MovementKind& kind)
{
    switch (kind.direction) {
    case MovementKind::Out:
        return new MaterialRequisitionWindow(session, parent);
    case MovementKind::In:
        return new MaterialReturnWindow(session, parent);
    // Between leaves the switch and gets the transfer window below.
    case MovementKind::Between:
        break;
    }
    return new WarehouseTransferWindow(session, parent);
}

MovementWindow* MovementWindow::OpenForStocktake(shell::Session& session, QWidget* parent, const MovementKind& kind,
                                                 const StocktakeHandOff& handOff)
{
    // Permission for the kind's menu command is checked before any window exists; refusal returns
    // nullptr.
    if (!shell::CheckPermissions(session, shell::CommandPermissions(kind.info->menuCommand)))
        return nullptr;
    MovementWindow* w = create(session, parent, kind);
    w->FillStocktakeAdjustment(handOff);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool MovementWindow::OpenStored(shell::Session& session, QWidget* parent, const QString& number)
{
    // A number whose prefix matches no movement kind is not opened here.
    const MovementKind* kind = MovementKindOfNumber(number);
    if (!kind)
        return false;
    return documents::ShowStoredIn(create(session, parent, *kind), number);
}

MaterialRequisitionWindow::MaterialRequisitionWindow(shell::Session& session, QWidget* parent)
    : MovementWindow(session, RequisitionKind(), parent)
{
}

MaterialReturnWindow::MaterialReturnWindow(shell::Session& session, QWidget* parent)
    : MovementWindow(session, ReturnKind(), parent)
{
}

WarehouseTransferWindow::WarehouseTransferWindow(shell::Session& session, QWidget* parent)
    : MovementWindow(session, TransferKind(), parent)
{
}

} // namespace warehouse::movements
