/*
 * Builds and runs a window that settles money against a partner's open documents. It has a form
 * for partner, type, method, account and amount, above an allocation grid. build creates the
 * controls and wires their signals, and the grid's itemChanged feeds onItemChanged, which keeps
 * the amount box in step with the settled column. The m_updating counter, raised by Guard around
 * every write made by code, makes onItemChanged ignore those writes, so only user edits mark the
 * document modified. The DocumentWindow base drives the document through clearDocument,
 * loadDocument, saveDocument and documentShown, and choosing a partner lists its open documents
 * and may offer to use an advance balance.
 */
#include "trade/payments/SettlementWindow.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentOpeners.h"
#include "documents/DocumentTexts.h"
#include "shell/Session.h"
#include "trade/TradeTexts.h"
#include "trade/payments/PaymentTexts.h"
#include "ui/ComboFill.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace trade::payments {

namespace {

// The grid always shows at least this many rows; rows below the last document stay blank and
// cannot be edited.
constexpr int kMinDocumentRows = 6;
constexpr int kDateColumn = 0, kNumberColumn = 1, kDueColumn = 2, kSettledColumn = 3, kTickColumn = 4,
              kRemarkColumn = 5;
// The settled amount a column 3 cell held when its last edit was taken in.
constexpr int kOldAmountRole = Qt::UserRole + 1;

// Raises the counter for its lifetime; nested guards stack, so m_updating stays nonzero until the
// outermost one ends, and onItemChanged returns early for every change made inside.
struct Guard {
    explicit Guard(int& n) : n(n) { ++n; }
    ~Guard() { --n; }
    int& n;
};

documents::BrowseRules browseRules()
{
    // The close box closes without a question; 取消 asks.
    return {.closeAsks = false};
}

} // namespace

SettlementWindow::SettlementWindow(shell::Session& session, const SettlementKind& kind,
                                   const SettlementLayout& layout, QWidget* parent, int position)
    : documents::DocumentWindow(session, data::Kind(kind.prefix), browseRules(), parent), m_kind(kind),
      m_layout(layout)
{
    build();
    // A negative position, or a stored document that ShowStored cannot show, opens a blank new
    // document instead.
    if (position < 0 || !ShowStored(position))
        StartNew();
}

void SettlementWindow::build()
{
    Loading loading(*this);
    // The processing payment shares its kind's caption with the purchase
    // payment; its own window says what it is.
    setWindowTitle(m_layout.caption);
    SetHeading(m_layout.heading);
    auto* form = new QGridLayout;
    auto label = [&](const QString& text, int row, int col) { form->addWidget(new QLabel(text, this), row, col); };
    auto combo = [&](const QString& name, int tag) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        ui::SetTag(c, tag);
        return c;
    };
    // Tags 1 to 5, including the salesperson, are the choices saveDocument requires through
    // CheckRequiredChoices(1, 5, …); the amount box's tag 6 is checked by CheckRequiredFields(6,
    // 1, …).
    m_partner = combo(m_layout.partnerCombo, 1);
    m_type = combo(m_layout.typeCombo, 2);
    m_type->addItems(m_layout.typeItems);
    m_method = combo(m_layout.methodCombo, 3);
    m_method->addItems({trade::Texts::Cash, trade::Texts::BankTransfer});
    m_account = combo(m_layout.accountCombo, 4);
    ui::SetTag(Salesperson(), 5);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(m_layout.amountBox);
    m_amount->setAlignment(Qt::AlignRight);
    ui::SetTag(m_amount, 6);
    m_open = new QLineEdit(this);
    m_open->setObjectName(m_layout.openBox);
    m_open->setAlignment(Qt::AlignRight);
    // Read-only: it shows the sum of the listed documents' due amounts, written by onPartnerChosen
    // and loadDocument.
    m_open->setReadOnly(true);

    label(m_layout.partnerLabel, 0, 0);
    form->addWidget(m_partner, 0, 1);
    label(m_layout.typeLabel, 0, 2);
    form->addWidget(m_type, 0, 3);
    label(m_layout.methodLabel, 1, 0);
    form->addWidget(m_method, 1, 1);
    label(m_layout.accountLabel, 1, 2);
    form->addWidget(m_account, 1, 3);
    label(m_layout.amountLabel, 2, 0);
    form->addWidget(m_amount, 2, 1);
    label(m_layout.openLabel, 2, 2);
    form->addWidget(m_open, 2, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    Body()->addLayout(form);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    // The six widths match the six columns, from kDateColumn to kRemarkColumn.
    ui::SetupGridColumns(m_grid, {100, 120, 90, 90, 60, 180}, m_layout.gridTitles);
    m_grid->verticalHeader()->setVisible(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    Body()->addWidget(m_grid, 1);

    m_auto = AddButton(m_layout.autoButton, m_layout.autoText);
    if (m_layout.hasViewButton) {
        m_view = AddButton(QStringLiteral("按钮_查看单据"), QStringLiteral("查看单据"));
        connect(m_view, &QPushButton::clicked, this, &SettlementWindow::onView);
    }

    data::Database& db = session().Db();
    ui::FillComboFromTable(db, m_kind.partnerTable, m_partner);
    ui::FillComboFromTable(db, QStringLiteral("现金银行"), m_account);
    setGridRowCount(0);
    resize(820, 580);

    connect(m_auto, &QPushButton::clicked, this, &SettlementWindow::onAuto);
    // Only the user's own choices run these; showing a stored payment sets
    // the controls without them, so it never swaps its account.
    connect(m_partner, &QComboBox::activated, this, [this] { onPartnerChosen(); });
    connect(m_type, &QComboBox::activated, this, [this] { onTypeChosen(); });
    connect(m_method, &QComboBox::activated, this, [this] {
        selectDefaultAccount();
        SetModified();
    });
    connect(m_account, &QComboBox::activated, this, [this] { SetModified(); });
    connect(m_amount, &QLineEdit::textEdited, this, [this] { SetModified(); });
    // Only text that parses is reformatted as money; unparsable text stays so that onAuto and
    // saveDocument can refuse it with a message.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<double> v = money::ParseAmount(m_amount->text()))
            m_amount->setText(money::MoneyText(*v));
    });
    connect(m_grid, &QTableWidget::itemChanged, this, &SettlementWindow::onItemChanged);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        // Double-clicking a date or number opens that document; the other columns are left to
        // editing.
        if (column == kDateColumn || column == kNumberColumn)
            onView();
    });
}

// ---- grid ----

QTableWidgetItem* SettlementWindow::cell(int r, int c) const
{
    return m_grid->item(r, c);
}

QString SettlementWindow::cellText(int r, int c) const
{
    const QTableWidgetItem* it = cell(r, c);
    return it ? it->text().trimmed() : QString();
}

void SettlementWindow::setCellText(int r, int c, const QString& text)
{
    // Guarded, so the write does not come back through onItemChanged as a user edit.
    Guard g(m_updating);
    if (QTableWidgetItem* it = cell(r, c))
        it->setText(text);
}

bool SettlementWindow::rowTicked(int r) const
{
    const QTableWidgetItem* it = cell(r, kTickColumn);
    return it && it->checkState() == Qt::Checked;
}

void SettlementWindow::setTicked(int r, bool ticked)
{
    Guard g(m_updating);
    if (QTableWidgetItem* it = cell(r, kTickColumn))
        it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void SettlementWindow::setGridRowCount(int documents)
{
    Guard g(m_updating);
    // Three documents give 6 rows, ten give 10.
    const int rows = std::max(documents, kMinDocumentRows);
    // clearContents deletes all items; writeRow below recreates every cell, so cell() never
    // returns null for a shown row.
    m_grid->clearContents();
    m_grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        writeRow(r, {});
}

void SettlementWindow::writeRow(int r, const AllocationRow& row)
{
    Guard g(m_updating);
    const bool hasDocument = !row.document.isEmpty();
    // Only a row with a document takes part; columns 0 to 2 are the document's own.
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Settled and remark cells are editable only on document rows; date, number and due never are.
    const Qt::ItemFlags editable = hasDocument ? fixed | Qt::ItemIsEditable : fixed;
    auto put = [&](int c, const QString& text, Qt::ItemFlags flags) {
        auto* it = new QTableWidgetItem(text);
        it->setFlags(flags);
        if (c == kDueColumn || c == kSettledColumn)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(r, c, it);
        return it;
    };
    put(kDateColumn, hasDocument ? row.date.toString(QStringLiteral("yyyy-MM-dd")) : QString(), fixed);
    put(kNumberColumn, row.document, fixed);
    put(kDueColumn, hasDocument ? money::MoneyText(row.due) : QString(), fixed);
    // An unticked row with nothing settled shows a blank cell rather than 0.00, while a ticked row
    // with 0 shows 0.00.
    const QString settled = !hasDocument ? QString()
                            : (row.ticked || row.settled != 0) ? money::MoneyText(row.settled)
                                                               : QString();
    QTableWidgetItem* s = put(kSettledColumn, settled, editable);
    // Seeds the amount the next edit of this cell subtracts from the box; blank rows hold 0.
    s->setData(kOldAmountRole, hasDocument ? money::RoundCents(row.settled) : 0.0);
    // Only document rows get a check box; blank rows have no check state, so rowTicked is false
    // for them.
    QTableWidgetItem* tick = put(kTickColumn, QString(),
                                 hasDocument ? fixed | Qt::ItemIsUserCheckable : fixed);
    if (hasDocument)
        tick->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
    put(kRemarkColumn, row.remark, editable);
}

void SettlementWindow::fillGrid(const std::vector<AllocationRow>& rows)
{
    Guard g(m_updating);
    setGridRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        writeRow(r, rows[size_t(r)]);
}

std::vector<AllocationRow> SettlementWindow::GridRows() const
{
    std::vector<AllocationRow> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        AllocationRow row;
        row.document = cellText(r, kNumberColumn);
        // Documents are written from the top, so the first blank number ends the list.
        if (row.document.isEmpty())
            break;
        row.date = QDate::fromString(cellText(r, kDateColumn), QStringLiteral("yyyy-MM-dd"));
        row.due = money::ParseAmount(cellText(r, kDueColumn)).value_or(0);
        // A settled cell that is no number settles nothing; the sum check then refuses it.
        row.settled = money::ParseAmount(cellText(r, kSettledColumn)).value_or(0);
        row.ticked = rowTicked(r);
        row.remark = cellText(r, kRemarkColumn);
        rows.push_back(row);
    }
    return rows;
}

// Blank or unparsable cells count as 0; the total is rounded to cents.
double SettlementWindow::columnSum(int column) const
{
    double sum = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        sum += money::ParseAmount(cellText(r, column)).value_or(0);
    return money::RoundCents(sum);
}

double SettlementWindow::amountBox() const
{
    return money::ParseAmount(m_amount->text()).value_or(0);
}

void SettlementWindow::setAmountBox(double v)
{
    m_amount->setText(money::MoneyText(v));
}

void SettlementWindow::onItemChanged(QTableWidgetItem* item)
{
    if (m_updating || IsLoading() || !item)
        return;
    SetModified();
    const int r = item->row();
    const int c = item->column();
    // A change on a blank row marks the document modified and nothing more.
    if (cellText(r, kNumberColumn).isEmpty())
        return;
    // Collection rules recompute the box as the whole settled column on every tick or amount
    // change, so the box and the column cannot drift apart.
    if (m_layout.collectionRules) {
        if (c == kTickColumn) {
            const double settled = money::ParseAmount(cellText(r, kSettledColumn)).value_or(0);
            // Ticking a row whose settled amount is under half a cent copies its due amount in;
            // any other tick change clears the cell.
            if (rowTicked(r) && std::abs(settled) < bounds::HalfCent)
                setCellText(r, kSettledColumn, cellText(r, kDueColumn));
            else
                setCellText(r, kSettledColumn, QString());
        }
        if (c == kTickColumn || c == kSettledColumn)
            setAmountBox(columnSum(kSettledColumn));
        return;
    }
    // Other rules adjust the box by the difference from the amount stored in kOldAmountRole. For
    // example, with the box at 300, a row's old amount of 100 and a newly typed 40, the box
    // becomes 300 + 40 − 100 = 240, and 40 is stored.
    QTableWidgetItem* settledItem = cell(r, kSettledColumn);
    const double old = settledItem->data(kOldAmountRole).toDouble();
    auto remember = [&](double v) {
        Guard g(m_updating);
        settledItem->setData(kOldAmountRole, v);
    };
    if (c == kTickColumn) {
        if (!rowTicked(r)) {
            // Unticking removes the row's current settled amount from the box and sets the cell to
            // 0.00.
            setAmountBox(amountBox() - money::ParseAmount(cellText(r, kSettledColumn)).value_or(0));
            setCellText(r, kSettledColumn, money::MoneyText(0));
            remember(0.0);
        } else {
            // Ticking settles the full due amount: with due 250, a box of 100 becomes 350.
            const double due = money::ParseAmount(cellText(r, kDueColumn)).value_or(0);
            setCellText(r, kSettledColumn, money::MoneyText(due));
            remember(due);
            setAmountBox(amountBox() + due);
        }
    } else if (c == kSettledColumn) {
        const QString text = cellText(r, kSettledColumn);
        // Clearing the cell unticks the row and takes the last remembered amount out of the box.
        if (text.isEmpty()) {
            setTicked(r, false);
            remember(0.0);
            setAmountBox(amountBox() - old);
        } else {
            // Text that does not parse counts as 0 but still ticks the row.
            const double now = money::ParseAmount(text).value_or(0);
            setTicked(r, true);
            remember(now);
            setAmountBox(amountBox() + now - old);
        }
    }
}

// ---- field events ----

void SettlementWindow::onPartnerChosen()
{
    const int partner = ui::SelectedComboKey(m_partner);
    const std::vector<AllocationRow> rows = ListOpenDocuments(session().Db(), m_kind, partner);
    fillGrid(rows);
    double sum = 0;
    for (const AllocationRow& r : rows)
        sum += r.due;
    m_open->setText(money::MoneyText(sum));
    // The advance question comes up only when the partner has open documents and the kind keeps a
    // prepaid column.
    if (!rows.empty() && !m_kind.prepaidColumn.isEmpty()) {
        const double prepaid = PrepaidBalance(session().Db(), m_kind, partner);
        if (std::abs(prepaid) > bounds::ZeroQuantity) {
            // 'g' with 15 digits drops trailing zeros: 1200.5 shows as "1200.5".
            const QString balance = QString::number(money::RoundCents(prepaid), 'g', 15);
            const bool payment = !m_kind.moneyIn;
            const QString question = payment ? Texts::UseAdvancePayment(balance) : Texts::UseAdvanceCollection(balance);
            const QString title = payment ? Texts::UseAdvanceTitlePayment : Texts::UseAdvanceTitleCollection;
            if (session().Messages().Ask(question, title)) {
                // setCurrentIndex does not emit activated, so the enabling that onTypeChosen would
                // do is called here directly.
                m_type->setCurrentIndex(UseAdvance);
                applyTypeEnabling();
                Remark()->setText(payment ? Texts::AdvanceRemarkPayment(balance)
                                          : Texts::AdvanceRemarkCollection(balance));
            }
        }
    }
    SetModified();
}

void SettlementWindow::onTypeChosen()
{
    applyTypeEnabling();
    SetModified();
}

void SettlementWindow::applyTypeEnabling()
{
    // Only PayInAdvance turns the grid off; paying open documents and using an advance both
    // allocate.
    const bool allocates = m_type->currentIndex() != PayInAdvance;
    m_grid->setEnabled(allocates);
    m_open->setEnabled(allocates);
    m_auto->setEnabled(allocates);
    if (m_view)
        m_view->setEnabled(allocates);
}

void SettlementWindow::selectDefaultAccount()
{
    const int index = m_method->currentIndex();
    // The index is −1 when the method combo has no selection.
    if (index < 0)
        return;
    const QString name = DefaultAccountName(session().Db(), m_method->itemText(index));
    m_account->setCurrentIndex(ui::FindComboItemIndex(name, m_account));
}

void SettlementWindow::onAuto()
{
    std::vector<AllocationRow> rows = GridRows();
    std::optional<double> amount;
    // A blank box passes no amount to AutoAllocate; text that does not parse stops with a message.
    if (!m_amount->text().trimmed().isEmpty()) {
        amount = money::ParseAmount(m_amount->text());
        if (!amount) {
            session().Messages().Show(Texts::AmountInvalid);
            return;
        }
    }
    const double box = AutoAllocate(rows, amount);
    {
        Guard g(m_updating);
        // Only the rows GridRows read are rewritten, so the blank rows below keep their fixed
        // flags.
        for (int r = 0; r < int(rows.size()); ++r)
            writeRow(r, rows[size_t(r)]);
    }
    // The box takes the total that AutoAllocate returns, not the one it was given.
    setAmountBox(box);
    SetModified();
}

void SettlementWindow::onView()
{
    // currentRow is −1 when no cell is current.
    const int r = m_grid->currentRow();
    if (r < 0)
        return;
    const QString number = cellText(r, kNumberColumn);
    if (!number.isEmpty())
        documents::OpenStoredDocument(session(), parentWidget(), number);
}

// ---- documents ----

void SettlementWindow::clearDocument()
{
    // The guard covers the whole reset; the type and method are set by code without emitting
    // activated, so the default account is chosen by hand.
    Guard g(m_updating);
    SelectDefaultSalesperson();
    m_type->setCurrentIndex(PayOpenDocuments);
    m_method->setCurrentIndex(m_layout.defaultMethod);
    selectDefaultAccount();
    setGridRowCount(0);
    m_amount->clear();
    m_open->clear();
}

void SettlementWindow::documentShown() { applyTypeEnabling(); }

bool SettlementWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    const std::optional<PaymentHeader> h = LoadPayment(db, m_kind, number);
    if (!h)
        return false;
    Guard g(m_updating);
    SetDocumentDate(h->date);
    m_partner->setCurrentIndex(ui::FindComboItemKey(h->partnerId, m_partner));
    m_type->setCurrentIndex(h->type);
    m_method->setCurrentIndex(h->method);
    m_account->setCurrentIndex(ui::FindComboItemKey(h->accountId, m_account));
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    Remark()->setText(h->remark);
    setAmountBox(h->amount);
    // An advance payment has no allocation rows. Otherwise the open box sums the due amounts of
    // the stored rows.
    if (h->type == PayInAdvance) {
        setGridRowCount(0);
        m_open->clear();
    } else {
        fillGrid(LoadAllocationRows(db, m_kind.allocation, h->number));
        m_open->setText(money::MoneyText(columnSum(kDueColumn)));
    }
    return true;
}

std::optional<QString> SettlementWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // A true result from either check stops the save; both report through the session's messages.
    if (ui::CheckRequiredChoices(1, 5, this, session().Messages()) ||
        ui::CheckRequiredFields(6, 1, this, session().Messages()))
        return std::nullopt;
    // Unlike onAuto, saving needs an amount that parses.
    const std::optional<double> amount = money::ParseAmount(m_amount->text());
    if (!amount) {
        session().Messages().Show(Texts::AmountInvalid);
        return std::nullopt;
    }
    PaymentHeader h;
    h.number = number;
    h.date = DocumentDate();
    h.partnerId = ui::SelectedComboKey(m_partner);
    h.type = m_type->currentIndex();
    h.method = m_method->currentIndex();
    h.accountId = ui::SelectedComboKey(m_account);
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    h.remark = Remark()->text();
    h.amount = *amount;
    h.loadedStamp = LoadedStamp();
    // The allocation rows go to SavePayment exactly as GridRows reads them; on failure the window
    // keeps its contents and nothing is returned.
    if (!SavePayment(session(), m_kind, h, GridRows(), storedNumber))
        return std::nullopt;
    return h.number;
}

// An unchanged document counts as saved; otherwise the result is Save's.
bool SettlementWindow::SaveIfModified() { return !IsModified() || Save(); }

} // namespace trade::payments
