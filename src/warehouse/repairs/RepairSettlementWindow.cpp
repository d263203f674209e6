/*
 * The on-screen document window shared by repair returns and customer pickups. A SettlementKind
 * supplies captions and columns, and layoutOf supplies the widget names. Choosing a partner fills
 * the grid with that partner's open shipments. Ticking a row or typing a settled quantity updates
 * the received total, and the auto button spreads a typed total over the rows. GridRows reads the
 * grid back into allocation rows for SaveRepairSettlement, and loadDocument fills it from the
 * stored allocations. The m_writing counter keeps cellChanged from reacting while the window
 * writes cells itself.
 */
#include "warehouse/repairs/RepairSettlementWindow.h"

#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentOpeners.h"
#include "documents/DocumentTexts.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace warehouse::repairs {

namespace {

// The column order must match the widths and titles that build passes to SetupGridColumns.
enum Column { DateColumn, ShipmentColumn, DueColumn, SettledColumn, TickColumn, RemarkColumn };
// The grid always shows at least six rows. The blank rows take no input and are never read back.
constexpr int kMinShipmentRows = 6;

// What the two windows differ in on screen.
struct Layout {
    QString partnerCombo;
    QString partnerLabel;
    QString dueBox;
    QString receivedBox;
    QString autoButton;
    QString autoText;
    QString tickTitle;
};

// Only the RepairReturn allocation gets the return layout; any other kind gets the pickup layout.
Layout layoutOf(const SettlementKind& kind)
{
    if (kind.allocation == trade::RepairReturn)
        return {QStringLiteral("组合框_供应商"), QStringLiteral("供 应 商："), QStringLiteral("编辑框_应收数量"),
                QStringLiteral("编辑框_实收数量"), QStringLiteral("按钮_自动收货"), Texts::AutoReturn, Texts::TickReturn};
    return {QStringLiteral("组合框_客户"), QStringLiteral("客    户："), QStringLiteral("编辑框_应取数量"),
            QStringLiteral("编辑框_实取数量"), QStringLiteral("按钮_自动取货"), Texts::AutoPickup, Texts::TickPickup};
}

QString quantityText(double q) { return money::QuantityText(q, 1); }

// An RAII counter rather than a flag: showRows raises it to 1 and each nested showRow to 2 and
// back to 1. When an inner scope ends, the outer scope's guard is therefore still in force;
// cellChanged ignores changes whenever the counter is nonzero.
struct Writing {
    explicit Writing(int& n) : n(n) { ++n; }
    ~Writing() { --n; }
    int& n;
};

} // namespace

RepairSettlementWindow::RepairSettlementWindow(shell::Session& session, const SettlementKind& kind, QWidget* parent)
    : documents::DocumentWindow(session, data::Kind(kind.prefix), documents::BrowseRules{}, parent), m_kind(kind)
{
    build();
    StartNew();
}

void RepairSettlementWindow::build()
{
    Loading loading(*this);
    const Layout layout = layoutOf(m_kind);
    m_partner = new QComboBox(this);
    m_partner->setObjectName(layout.partnerCombo);
    m_partner->setMinimumWidth(180);
    // saveDocument checks the required choices and fields by these tag numbers: 1 and 2 for the
    // combos, 3 and 4 for the boxes.
    ui::SetTag(m_partner, 1);
    ui::SetTag(Salesperson(), 2);
    ui::FillComboFromSource(session().Db(), m_kind.partnerTable, m_partner, false);
    const auto box = [this](const QString& name, int tag) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->setAlignment(Qt::AlignRight);
        ui::SetTag(b, tag);
        return b;
    };
    m_due = box(layout.dueBox, 3);
    // The due box only shows the sum of the listed shipments' open quantities, as set by
    // partnerChosen and loadDocument.
    m_due->setReadOnly(true);
    m_received = box(layout.receivedBox, 4);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(layout.partnerLabel, this), 0, 0);
    head->addWidget(m_partner, 0, 1);
    head->addWidget(new QLabel(m_kind.dueCaption + QStringLiteral("："), this), 0, 2);
    head->addWidget(m_due, 0, 3);
    head->addWidget(new QLabel(m_kind.receivedCaption + QStringLiteral("："), this), 0, 4);
    head->addWidget(m_received, 0, 5);
    head->setColumnStretch(1, 1);
    Body()->addLayout(head);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    ui::SetupGridColumns(m_grid, {100, 100, 80, 80, 60, 180},
                         {Texts::ShipDate, Texts::ShipNumber, m_kind.dueCaption, m_kind.receivedCaption,
                          layout.tickTitle, Texts::Remark});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Body()->addWidget(m_grid, 1);

    QPushButton* autoButton = AddButton(layout.autoButton, layout.autoText);
    QPushButton* view = AddButton(QStringLiteral("按钮_查看单据"), Texts::ViewShipment);
    connect(autoButton, &QPushButton::clicked, this, &RepairSettlementWindow::distribute);
    connect(view, &QPushButton::clicked, this, &RepairSettlementWindow::viewShipment);
    // activated fires only when the user makes a choice, not on setCurrentIndex. Loading a
    // document therefore keeps its stored rows instead of listing the open shipments.
    connect(m_partner, &QComboBox::activated, this, [this] { partnerChosen(); });
    connect(m_received, &QLineEdit::textEdited, this, [this] { SetModified(); });
    // itemChanged also fires for cells the window writes itself, hence the m_writing guard in
    // cellChanged.
    connect(m_grid, &QTableWidget::itemChanged, this, &RepairSettlementWindow::cellChanged);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == DateColumn || column == ShipmentColumn)
            viewShipment();
    });
    showRows({});
    resize(760, 520);
}

// ---- grid ----

void RepairSettlementWindow::showRows(const std::vector<trade::AllocationRow>& rows)
{
    Writing writing(m_writing);
    m_grid->clearContents();
    // Example: with 2 rows the grid gets 6 rows, and rows 3 to 6 are shown as empty
    // AllocationRows.
    m_grid->setRowCount(std::max(int(rows.size()), kMinShipmentRows));
    for (int r = 0; r < m_grid->rowCount(); ++r)
        showRow(r, r < int(rows.size()) ? rows[size_t(r)] : trade::AllocationRow{});
}

void RepairSettlementWindow::showRow(int row, const trade::AllocationRow& r)
{
    Writing writing(m_writing);
    const bool shipment = !r.document.isEmpty();
    // The shipment's own columns are fixed; a row without one takes no input.
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Qt::ItemFlags input = shipment ? fixed | Qt::ItemIsEditable : fixed;
    const auto put = [&](int column, const QString& text, Qt::ItemFlags flags, bool number = false) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(flags);
        if (number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, column, item);
        return item;
    };
    put(DateColumn, shipment ? r.date.toString(QStringLiteral("yyyy-MM-dd")) : QString(), fixed);
    put(ShipmentColumn, r.document, fixed);
    put(DueColumn, shipment ? quantityText(r.due) : QString(), fixed, true);
    // Ticked or nonzero rows show a number, so a ticked row settling 0 shows "0", while an
    // unticked row settling 0 stays blank.
    put(SettledColumn, shipment && (r.ticked || r.settled != 0) ? quantityText(r.settled) : QString(), input, true);
    QTableWidgetItem* tick = put(TickColumn, QString(), shipment ? fixed | Qt::ItemIsUserCheckable : fixed);
    if (shipment)
        tick->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
    put(RemarkColumn, r.remark, input);
}

void RepairSettlementWindow::showSettled(int row, const trade::AllocationRow& r)
{
    Writing writing(m_writing);
    if (QTableWidgetItem* settled = m_grid->item(row, SettledColumn))
        settled->setText(r.ticked || r.settled != 0 ? quantityText(r.settled) : QString());
    if (QTableWidgetItem* tick = m_grid->item(row, TickColumn))
        tick->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
}

std::vector<trade::AllocationRow> RepairSettlementWindow::GridRows() const
{
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        return item ? item->text().trimmed() : QString();
    };
    std::vector<trade::AllocationRow> rows;
    // Reading stops at the first row with no shipment number. Blank filler rows are never
    // returned, and neither is anything after a gap.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        trade::AllocationRow row;
        row.document = text(r, ShipmentColumn);
        if (row.document.isEmpty())
            break;
        row.date = QDate::fromString(text(r, DateColumn), QStringLiteral("yyyy-MM-dd"));
        row.due = money::ParseAmount(text(r, DueColumn)).value_or(0);
        // A quantity that is no number is kept as such: the rules refuse it.
        const QString settled = text(r, SettledColumn);
        // An empty cell settles 0. Text that is no number becomes NaN, which checkInput refuses.
        row.settled = settled.isEmpty() ? 0 : money::ParseAmount(settled).value_or(qQNaN());
        const QTableWidgetItem* tick = m_grid->item(r, TickColumn);
        row.ticked = tick && tick->checkState() == Qt::Checked;
        row.remark = text(r, RemarkColumn);
        rows.push_back(row);
    }
    return rows;
}

void RepairSettlementWindow::showReceivedTotal()
{
    // The total is NaN if a ticked row holds text that is no number.
    const double total = SettledTotal(GridRows());
    // A cell that is no number leaves the total as it was; the save names it.
    if (std::isfinite(total))
        m_received->setText(quantityText(total));
}

void RepairSettlementWindow::cellChanged(QTableWidgetItem* item)
{
    if (m_writing || IsLoading() || !item)
        return;
    SetModified();
    const int row = item->row();
    std::vector<trade::AllocationRow> rows = GridRows();
    // Edits in blank filler rows mark the document modified but change nothing else.
    if (row >= int(rows.size()))
        return;
    trade::AllocationRow& r = rows[size_t(row)];
    if (item->column() == SettledColumn) {
        // A quantity typed takes the row in; emptying the cell takes it out.
        Writing writing(m_writing);
        if (QTableWidgetItem* tick = m_grid->item(row, TickColumn))
            tick->setCheckState(item->text().trimmed().isEmpty() ? Qt::Unchecked : Qt::Checked);
    } else if (item->column() == TickColumn) {
        // A ticked row receives all it has due, an unticked one nothing.
        r.settled = r.ticked ? r.due : 0;
        showSettled(row, r);
    } else {
        return;
    }
    showReceivedTotal();
}

// ---- actions ----

void RepairSettlementWindow::partnerChosen()
{
    std::vector<trade::AllocationRow> rows;
    double due = 0;
    // The rows start unticked with nothing settled; the due box gets the sum of their open
    // quantities.
    for (const OpenShipment& s : ListOpenShipments(session().Db(), m_kind, ui::SelectedComboKey(m_partner))) {
        trade::AllocationRow r;
        r.date = s.date;
        r.document = s.number;
        r.due = s.due;
        rows.push_back(r);
        due += s.due;
    }
    showRows(rows);
    m_due->setText(quantityText(due));
    SetModified();
}

void RepairSettlementWindow::distribute()
{
    std::vector<trade::AllocationRow> rows = GridRows();
    std::optional<double> total;
    // An empty box leaves the total as nullopt, and DistributeReceived then settles every row's
    // whole due.
    if (!m_received->text().trimmed().isEmpty()) {
        total = money::ParseAmount(m_received->text());
        // A total that is no number stops here with a message, leaving the grid unchanged.
        if (!total) {
            session().Messages().Show(Texts::NotANumber(m_kind.receivedCaption));
            return;
        }
    }
    const double received = DistributeReceived(rows, total);
    for (int r = 0; r < int(rows.size()); ++r)
        showSettled(r, rows[size_t(r)]);
    // The box shows the total DistributeReceived reports, which replaces what was typed.
    m_received->setText(quantityText(received));
    SetModified();
}

void RepairSettlementWindow::viewShipment()
{
    const int row = m_grid->currentRow();
    // Opens only a row that holds a shipment number; blank rows and no selection do nothing.
    const QTableWidgetItem* item = row < 0 ? nullptr : m_grid->item(row, ShipmentColumn);
    if (item && !item->text().trimmed().isEmpty())
        documents::OpenStoredDocument(session(), parentWidget(), item->text().trimmed());
}

// ---- documents ----

void RepairSettlementWindow::clearDocument()
{
    // Index -1 shows no partner, so a save refuses until one is chosen.
    m_partner->setCurrentIndex(-1);
    SelectDefaultSalesperson();
    showRows({});
    m_due->clear();
    m_received->clear();
}

bool RepairSettlementWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    const std::optional<SettlementHeader> h = LoadSettlementHeader(db, m_kind, number);
    if (!h)
        return false;
    SetDocumentDate(h->date);
    m_partner->setCurrentIndex(ui::FindComboItemKey(h->partnerId, m_partner));
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    Remark()->setText(h->remark);
    // The rows come from this document's stored allocations, not from the current open list, and
    // the due box sums those rows' due.
    const std::vector<trade::AllocationRow> rows = trade::LoadAllocationRows(db, m_kind.allocation, number);
    showRows(rows);
    double due = 0;
    for (const trade::AllocationRow& r : rows)
        due += r.due;
    m_due->setText(quantityText(due));
    m_received->setText(quantityText(h->received.value_or(0)));
    return true;
}

std::optional<QString> RepairSettlementWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    ui::Messages& messages = session().Messages();
    // Each check returns true when a required choice or field is empty, and the save is then
    // abandoned.
    if (ui::CheckRequiredChoices(1, 2, this, messages) || ui::CheckRequiredFields(3, 2, this, messages))
        return std::nullopt;
    SettlementHeader h;
    h.number = number;
    h.date = DocumentDate();
    h.partnerId = ui::SelectedComboKey(m_partner);
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    h.remark = Remark()->text();
    // Text that is no number becomes NaN rather than nullopt, so checkInput reports it as not a
    // number.
    h.due = money::ParseAmount(m_due->text()).value_or(qQNaN());
    h.received = money::ParseAmount(m_received->text()).value_or(qQNaN());
    // A new document carries an empty stamp, which means no version check.
    if (!storedNumber.isEmpty())
        h.loadedStamp = LoadedStamp();
    if (!SaveRepairSettlement(session(), m_kind, h, GridRows(), storedNumber))
        return std::nullopt;
    // The number returned is the one SaveRepairSettlement stored the document under.
    return h.number;
}

RepairReturnWindow::RepairReturnWindow(shell::Session& session, QWidget* parent)
    : RepairSettlementWindow(session, ReturnKind(), parent)
{
}

CustomerPickupWindow::CustomerPickupWindow(shell::Session& session, QWidget* parent)
    : RepairSettlementWindow(session, PickupKind(), parent)
{
}

} // namespace warehouse::repairs
