/*
 * Builds and runs the repair-shipment window on top of DocumentWindow, which calls clearDocument,
 * loadDocument and saveDocument. The head holds four tagged choices plus a waybill field, and
 * below it a quantity-only goods grid served by the session's shared goods picker. Loading copies
 * a stored ShipmentHeader and its movement lines into these widgets. Saving collects them back
 * into a ShipmentHeader and hands it, with the grid lines, to SaveRepairShipment. Each of the
 * choice lists is filled again whenever the window becomes active, so the window keeps offering
 * partners that were added while it was in the background.
 */
#include "warehouse/repairs/RepairShipWindow.h"

#include "data/DocumentKinds.h"
#include "documents/DocumentTexts.h"
#include "shell/Session.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace warehouse::repairs {

RepairShipWindow::RepairShipWindow(shell::Session& session, QWidget* parent)
    : documents::DocumentWindow(session, data::Kind(data::Prefix::RepairShipment), documents::BrowseRules{}, parent),
      m_catalogue(session.Db())
{
    build();
    // A single picker serves the whole session; Attach hands it this window's grid to fill.
    trade::GoodsPickerWindow& picker = trade::GoodsPickerWindow::Shared(session, parent);
    picker.Attach(this, m_grid, false);
    // StartNew runs only after build, so every widget already exists when the window opens a blank
    // shipment.
    StartNew();
}

// Makes a combo filled from `table` and tags it, so the required-choice check in saveDocument can
// find it by tag. Picking an entry marks the document modified.
QComboBox* RepairShipWindow::addChoice(const QString& objectName, const QString& table, int tag)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setMinimumWidth(180);
    ui::SetTag(combo, tag);
    ui::FillComboFromSource(session().Db(), table, combo, false);
    connect(combo, &QComboBox::activated, this, [this] { SetModified(); });
    return combo;
}

void RepairShipWindow::build()
{
    // The guard stays alive to the end of build, so all of the filling and setup below runs in the
    // window's loading state.
    Loading loading(*this);
    m_edit = new QCheckBox(QStringLiteral("编辑"), this);
    m_edit->setObjectName(QStringLiteral("选择框_编辑"));
    TopBar()->insertWidget(2, m_edit);
    m_edit->hide(); // switches nothing here: a shipment is edited as it is shown

    m_customer = addChoice(QStringLiteral("组合框_客户"), QStringLiteral("客户资料"), 1);
    m_supplier = addChoice(QStringLiteral("组合框_供应商"), QStringLiteral("供应商资料"), 2);
    m_logistics = addChoice(QStringLiteral("组合框_物流公司"), QStringLiteral("物流公司"), 3);
    // The salesperson combo comes from the base window; it is tagged 4 to sit next to the three
    // combos tagged 1 to 3.
    ui::SetTag(Salesperson(), 4);
    m_waybill = new QLineEdit(this);
    m_waybill->setObjectName(QStringLiteral("编辑框_号码"));
    connect(m_waybill, &QLineEdit::textEdited, this, [this] { SetModified(); });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("客    户："), this), 0, 0);
    head->addWidget(m_customer, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("供 应 商："), this), 0, 2);
    head->addWidget(m_supplier, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("物流公司："), this), 1, 0);
    head->addWidget(m_logistics, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("号    码："), this), 1, 2);
    head->addWidget(m_waybill, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    Body()->addLayout(head);

    // The grid takes quantities only and looks up goods through m_catalogue, which is built on the
    // session database in the constructor.
    m_grid = new ui::LineGrid(ui::LineGrid::QuantityOnly, m_catalogue, this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    // A line is started only directly below a filled one: the rules would
    // refuse a line below a gap.
    m_grid->SetMayEditHook([this](int row, int) { return row <= 1 || !m_grid->CellText(row - 1, 0).isEmpty(); });
    connect(m_grid, &ui::LineGrid::Modified, this, [this] { SetModified(); });
    Body()->addWidget(m_grid, 1);
    resize(760, 520);
}

void RepairShipWindow::changeEvent(QEvent* event)
{
    // The base class handles the event first; the refill below reacts only when the change made
    // this window the active one.
    documents::DocumentWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refillChoices();
}

void RepairShipWindow::refillChoices()
{
    // The guard covers the whole refill, so changing items and index here is treated as loading.
    Loading loading(*this);
    const std::pair<QComboBox*, QString> choices[] = {
        {m_customer, QStringLiteral("客户资料")},
        {m_supplier, QStringLiteral("供应商资料")},
        {m_logistics, QStringLiteral("物流公司")},
    };
    for (const auto& [combo, table] : choices) {
        // The selected key is read before the list is refilled, because refilling resets the
        // combo. A key of 0 or less means nothing was chosen, and the combo is then left empty
        // (-1) again.
        const int chosen = ui::SelectedComboKey(combo);
        ui::FillComboFromSource(session().Db(), table, combo, false);
        combo->setCurrentIndex(chosen > 0 ? ui::FindComboItemKey(chosen, combo) : -1);
    }
}

void RepairShipWindow::clearDocument()
{
    for (QComboBox* combo : {m_customer, m_supplier, m_logistics})
        combo->setCurrentIndex(-1);
    // The salesperson is not cleared to empty like the three combos above; the default one is
    // selected again instead.
    SelectDefaultSalesperson();
    m_waybill->clear();
    Remark()->clear();
    m_grid->Clear();
}

bool RepairShipWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    const std::optional<ShipmentHeader> h = LoadShipmentHeader(db, number);
    // No header row under this number: the window is told the load failed.
    if (!h)
        return false;
    SetDocumentDate(h->date);
    m_customer->setCurrentIndex(ui::FindComboItemKey(h->customerId, m_customer));
    m_supplier->setCurrentIndex(ui::FindComboItemKey(h->supplierId, m_supplier));
    m_logistics->setCurrentIndex(ui::FindComboItemKey(h->logisticsId, m_logistics));
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    m_waybill->setText(h->waybill);
    Remark()->setText(h->remark);
    // The grid lines are the movement lines stored under the same document number as the header.
    m_grid->SetLines(movements::LoadMovementLines(db, number));
    return true;
}

std::optional<QString> RepairShipWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // The check covers the widgets tagged 1 to 4 in build (customer, supplier, logistics company,
    // salesperson). When it reports something, nothing is saved.
    if (ui::CheckRequiredChoices(1, 4, this, session().Messages()))
        return std::nullopt;
    ShipmentHeader h;
    h.number = number;
    h.date = DocumentDate();
    h.customerId = ui::SelectedComboKey(m_customer);
    h.supplierId = ui::SelectedComboKey(m_supplier);
    h.logisticsId = ui::SelectedComboKey(m_logistics);
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    h.waybill = m_waybill->text();
    h.remark = Remark()->text();
    // The stamp is passed on only when an already stored shipment is saved again; for a new one it
    // stays empty, and SaveRepairShipment then checks nothing.
    if (!storedNumber.isEmpty())
        h.loadedStamp = LoadedStamp();
    if (!SaveRepairShipment(session(), h, m_grid->Lines(), storedNumber))
        return std::nullopt;
    // SaveRepairShipment may store under a different number than the one asked for, and it writes
    // that number back into h; the window gets that number.
    return h.number;
}

} // namespace warehouse::repairs
