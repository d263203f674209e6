/*
 * Window for entering and editing processing requisitions. build lays out the warehouse, method
 * and processor combos, a quantity-only line grid and a read-only issued-quantity box.
 * DocumentWindow then drives it through clearDocument, loadDocument and saveDocument. Each user
 * choice in a combo, and each grid edit, marks the document modified; grid edits and 刷新 also
 * recompute the issued preview through PreviewIssuedQuantity. The processor combo is enabled only
 * while 外包加工 is chosen, and saving hands the header built from the widgets, with the grid's lines,
 * to SaveProcessingRequisition, then shows the issued quantity that the save computed.
 */
#include "warehouse/processing/ProcessingRequisitionWindow.h"

#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentTexts.h"
#include "shell/Session.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace warehouse::processing {

ProcessingRequisitionWindow::ProcessingRequisitionWindow(shell::Session& session, QWidget* parent)
    : documents::DocumentWindow(session, data::Kind(data::Prefix::ProcessingRequisition), documents::BrowseRules{.cancelQuestion = documents::Texts::AskSaveChanged}, parent),
      m_catalogue(session.Db())
{
    // The grid must exist before the goods picker attaches to it, and StartNew comes last so that
    // clearDocument finds every widget already built.
    build();
    trade::GoodsPickerWindow& picker = trade::GoodsPickerWindow::Shared(session, parent);
    picker.Attach(this, m_grid, false);
    StartNew();
}

void ProcessingRequisitionWindow::build()
{
    Loading loading(*this);
    // Combos mark the document modified on activated, which Qt emits only for a user's choice, so
    // filling or loading them by code leaves the document unmodified; the tag is what
    // saveDocument's required-choice check goes by.
    const auto combo = [this](const QString& name, int tag) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setMinimumWidth(140);
        ui::SetTag(c, tag);
        connect(c, &QComboBox::activated, this, [this] { SetModified(); });
        return c;
    };
    m_warehouse = combo(QStringLiteral("组合框_仓库"), 1);
    ui::SetTag(Salesperson(), 2);
    m_method = combo(QStringLiteral("组合框_加工方式"), 3);
    // Item order matches ProcessingMethod, so the combo index is stored directly as the method: 0
    // is own workshop and 1 is outsourced.
    m_method->addItems({Texts::OwnWorkshop, Texts::Outsourced});
    m_processor = combo(QStringLiteral("组合框_加工商"), 4);
    data::Database& db = session().Db();
    ui::FillComboFromTable(db, QStringLiteral("仓库资料"), m_warehouse);
    ui::FillComboFromSource(db, QStringLiteral("供应商资料"), m_processor, false);
    m_issued = new QLineEdit(this);
    m_issued->setObjectName(QStringLiteral("编辑框_领料计量"));
    m_issued->setReadOnly(true);
    m_issued->setAlignment(Qt::AlignRight);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("仓库："), this));
    head->addWidget(m_warehouse);
    head->addWidget(new QLabel(QStringLiteral("加工方式："), this));
    head->addWidget(m_method);
    head->addWidget(new QLabel(QStringLiteral("加工商："), this));
    head->addWidget(m_processor, 1);
    head->addWidget(new QLabel(Texts::IssuedLabel, this));
    head->addWidget(m_issued);
    Body()->addLayout(head);

    m_grid = new ui::LineGrid(ui::LineGrid::QuantityOnly, m_catalogue, this);
    m_grid->setObjectName(QStringLiteral("业务表格"));
    // A line is started only directly below a filled one: the rules would
    // refuse a line below a gap.
    m_grid->SetMayEditHook([this](int row, int) { return row <= 1 || !m_grid->CellText(row - 1, 0).isEmpty(); });
    connect(m_grid, &ui::LineGrid::Modified, this, [this] {
        SetModified();
        showIssued();
    });
    Body()->addWidget(m_grid, 1);

    QPushButton* refresh = AddButton(QStringLiteral("按钮_刷新"), QStringLiteral("刷新"));
    connect(refresh, &QPushButton::clicked, this, &ProcessingRequisitionWindow::showIssued);
    // Only a user's choice of method toggles the processor combo; loadDocument and clearDocument
    // set its enabled state themselves.
    connect(m_method, &QComboBox::activated, this, [this] { methodShown(); });
    resize(820, 520);
}

void ProcessingRequisitionWindow::methodShown()
{
    const bool outsourced = m_method->currentIndex() == Outsourced;
    m_processor->setEnabled(outsourced);
    // Leaving 外包加工 clears the processor, so saveDocument does not pick up a key left over from an
    // earlier choice.
    if (!outsourced)
        m_processor->setCurrentIndex(-1);
}

void ProcessingRequisitionWindow::showIssued()
{
    // The box is left blank rather than showing a number when PreviewIssuedQuantity finds a line
    // it cannot post.
    const std::optional<double> issued = PreviewIssuedQuantity(session().Db(), m_grid->Lines());
    m_issued->setText(issued ? money::QuantityText(*issued) : QString());
}

void ProcessingRequisitionWindow::clearDocument()
{
    const int warehouse = session().DefaultWarehouseIndex;
    // The default warehouse index is used only when the combo has that many items; for example,
    // index 5 with 3 warehouses leaves no warehouse selected.
    m_warehouse->setCurrentIndex(warehouse < m_warehouse->count() ? warehouse : -1);
    SelectDefaultSalesperson();
    m_method->setCurrentIndex(-1);
    m_processor->setCurrentIndex(-1);
    m_processor->setEnabled(false);
    m_issued->clear();
    Remark()->clear();
    m_grid->Clear();
}

bool ProcessingRequisitionWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    const std::optional<RequisitionHeader> h = LoadRequisitionHeader(db, number);
    if (!h)
        return false;
    SetDocumentDate(h->date);
    m_warehouse->setCurrentIndex(ui::FindComboItemKey(h->warehouseId, m_warehouse));
    // Any stored method other than Outsourced, including -1, is shown as 自行加工.
    m_method->setCurrentIndex(h->method == Outsourced ? Outsourced : OwnWorkshop);
    m_processor->setCurrentIndex(ui::FindComboItemKey(h->processorId, m_processor));
    m_processor->setEnabled(h->method == Outsourced);
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    Remark()->setText(h->remark);
    // The stored 领料量 is shown, not a fresh preview computed from the loaded lines.
    m_issued->setText(money::QuantityText(h->issued));
    m_grid->SetLines(movements::LoadMovementLines(db, number));
    return true;
}

std::optional<QString> ProcessingRequisitionWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // Stops before anything is written when a required choice is missing, by the tags set in
    // build: 1 warehouse, 2 salesperson, 3 method.
    if (ui::CheckRequiredChoices(1, 3, this, session().Messages()))
        return std::nullopt;
    RequisitionHeader h;
    h.number = number;
    h.date = DocumentDate();
    h.warehouseId = ui::SelectedComboKey(m_warehouse);
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    h.method = m_method->currentIndex();
    h.processorId = ui::SelectedComboKey(m_processor);
    h.remark = Remark()->text();
    // Only a stored requisition carries the stamp it was loaded with, so a new one is saved
    // without the version check.
    if (!storedNumber.isEmpty())
        h.loadedStamp = LoadedStamp();
    if (!SaveProcessingRequisition(session(), h, m_grid->Lines(), storedNumber))
        return std::nullopt;
    // The save fills in h.issued and h.number, so the number returned is the one the requisition
    // was stored under.
    m_issued->setText(money::QuantityText(h.issued));
    return h.number;
}

} // namespace warehouse::processing
