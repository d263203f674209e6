#include "trade/payments/SettlementWindow.h"

#include "data/Database.h"
#include "data/Numbering.h"
#include "shell/Session.h"
#include "trade/DocumentBrowse.h"
#include "trade/Money.h"
#include "trade/TradeTexts.h"
#include "trade/payments/DocumentViewer.h"
#include "trade/payments/PaymentTexts.h"
#include "trade/payments/Payments.h"
#include "ui/ComboFill.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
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

constexpr int kMinDocumentRows = 6;
constexpr int kDateColumn = 0, kNumberColumn = 1, kDueColumn = 2, kSettledColumn = 3, kTickColumn = 4,
              kRemarkColumn = 5;
// The settled amount a column 3 cell held when its last edit was taken in.
constexpr int kOldAmountRole = Qt::UserRole + 1;

struct Guard {
    explicit Guard(int& n) : n(n) { ++n; }
    ~Guard() { --n; }
    int& n;
};

} // namespace

SettlementWindow::SettlementWindow(shell::Session& session, const SettlementKind& kind,
                                   const SettlementLayout& layout, QWidget* parent, int position)
    : QWidget(parent, Qt::Window), m_session(session), m_kind(kind), m_layout(layout)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_layout.caption);
    build();
    if (position >= 0)
        ShowPosition(position);
    else
        StartNew();
    m_modified = false;
}

void SettlementWindow::build()
{
    Guard g(m_updating);
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(m_layout.heading, this);
    heading->setObjectName(QStringLiteral("标签_标题"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    top->addWidget(heading);

    auto* nav = new QHBoxLayout;
    auto* prev = m_previous = new QPushButton(QStringLiteral("前单"), this);
    prev->setObjectName(QStringLiteral("按钮_前单"));
    auto* next = new QPushButton(QStringLiteral("后单"), this);
    next->setObjectName(QStringLiteral("按钮_后单"));
    nav->addWidget(prev);
    nav->addWidget(next);
    nav->addStretch();
    top->addLayout(nav);

    auto* form = new QGridLayout;
    auto label = [&](const QString& text, int row, int col) { form->addWidget(new QLabel(text, this), row, col); };
    auto combo = [&](const QString& name, int tag) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        if (tag)
            ui::SetTag(c, tag);
        return c;
    };
    m_date = new QDateEdit(m_session.WorkDate, this);
    m_date->setObjectName(QStringLiteral("日期框"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("编辑框_单号"));
    m_number->setReadOnly(true);
    m_partner = combo(m_layout.partnerCombo, 1);
    m_type = combo(m_layout.typeCombo, 2);
    m_type->addItems(m_layout.typeItems);
    m_method = combo(m_layout.methodCombo, 3);
    m_method->addItems({trade::Texts::Cash, trade::Texts::BankTransfer});
    m_account = combo(m_layout.accountCombo, 4);
    m_salesperson = combo(QStringLiteral("组合框_业务员"), 5);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(m_layout.amountBox);
    ui::SetTag(m_amount, 6);
    m_open = new QLineEdit(this);
    m_open->setObjectName(m_layout.openBox);
    m_open->setReadOnly(true);
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    m_operator = new QLabel(QStringLiteral("操作员：") + m_session.CurrentOperator, this);
    m_operator->setObjectName(QStringLiteral("标签_操作员"));

    label(QStringLiteral("日期："), 0, 0);
    form->addWidget(m_date, 0, 1);
    label(QStringLiteral("单号："), 0, 2);
    form->addWidget(m_number, 0, 3);
    label(m_layout.partnerLabel, 1, 0);
    form->addWidget(m_partner, 1, 1);
    label(m_layout.typeLabel, 1, 2);
    form->addWidget(m_type, 1, 3);
    label(m_layout.methodLabel, 2, 0);
    form->addWidget(m_method, 2, 1);
    label(m_layout.accountLabel, 2, 2);
    form->addWidget(m_account, 2, 3);
    label(QStringLiteral("业务员："), 3, 0);
    form->addWidget(m_salesperson, 3, 1);
    label(m_layout.amountLabel, 3, 2);
    form->addWidget(m_amount, 3, 3);
    label(m_layout.openLabel, 4, 2);
    form->addWidget(m_open, 4, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    top->addLayout(form);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("高级表格1"));
    ui::SetupGridColumns(m_grid, {100, 100, 75, 75, 60, 180}, m_layout.gridTitles);
    m_grid->verticalHeader()->setVisible(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    top->addWidget(m_grid, 1);

    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(QStringLiteral("备注："), this));
    remarkRow->addWidget(m_remark, 1);
    top->addLayout(remarkRow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_operator);
    buttons->addStretch();
    m_auto = new QPushButton(m_layout.autoText, this);
    m_auto->setObjectName(m_layout.autoButton);
    buttons->addWidget(m_auto);
    if (m_layout.hasViewButton) {
        m_view = new QPushButton(QStringLiteral("查看单据"), this);
        m_view->setObjectName(QStringLiteral("按钮_查看单据"));
        buttons->addWidget(m_view);
        connect(m_view, &QPushButton::clicked, this, &SettlementWindow::onView);
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("按钮_取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    data::Database& db = m_session.Db();
    ui::FillComboFromTable(db, m_kind.partnerTable, m_partner);
    ui::FillComboFromTable(db, QStringLiteral("现金银行"), m_account);
    ui::FillComboFromTable(db, QStringLiteral("员工资料"), m_salesperson);
    setGridRowCount(0);
    resize(720, 520);

    connect(prev, &QPushButton::clicked, this, &SettlementWindow::onPrevious);
    connect(next, &QPushButton::clicked, this, &SettlementWindow::onNext);
    connect(ok, &QPushButton::clicked, this, &SettlementWindow::onOk);
    connect(cancel, &QPushButton::clicked, this, &SettlementWindow::onCancel);
    connect(m_auto, &QPushButton::clicked, this, &SettlementWindow::onAuto);
    connect(m_partner, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            onPartnerChosen();
    });
    connect(m_type, &QComboBox::currentIndexChanged, this, &SettlementWindow::onTypeChosen);
    connect(m_method, &QComboBox::currentIndexChanged, this, &SettlementWindow::onMethodChosen);
    connect(m_account, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            setModified();
    });
    connect(m_salesperson, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            setModified();
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (m_updating)
            return;
        if (m_position < 0)
            newNumber();
        setModified();
    });
    for (QLineEdit* box : {m_amount, m_remark})
        connect(box, &QLineEdit::textEdited, this, [this] { setModified(); });
    connect(m_grid, &QTableWidget::itemChanged, this, &SettlementWindow::onItemChanged);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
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
    const int rows = std::max(documents, kMinDocumentRows);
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
    put(kDueColumn, hasDocument ? MoneyText(row.due) : QString(), fixed);
    const QString settled = !hasDocument ? QString()
                            : (row.ticked || row.settled != 0) ? MoneyText(row.settled)
                                                               : QString();
    QTableWidgetItem* s = put(kSettledColumn, settled, editable);
    s->setData(kOldAmountRole, hasDocument ? RoundCents(row.settled) : 0.0);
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
        if (row.document.isEmpty())
            break;
        row.date = QDate::fromString(cellText(r, kDateColumn), QStringLiteral("yyyy-MM-dd"));
        row.due = ParseAmount(cellText(r, kDueColumn)).value_or(0);
        // A settled cell that is no number settles nothing; the sum check then refuses it.
        row.settled = ParseAmount(cellText(r, kSettledColumn)).value_or(0);
        row.ticked = rowTicked(r);
        row.remark = cellText(r, kRemarkColumn);
        rows.push_back(row);
    }
    return rows;
}

double SettlementWindow::amountBox() const
{
    return ParseAmount(m_amount->text()).value_or(0);
}

void SettlementWindow::setAmountBox(double v)
{
    m_amount->setText(MoneyText(v));
}

void SettlementWindow::onItemChanged(QTableWidgetItem* item)
{
    if (m_updating || !item)
        return;
    setModified();
    const int r = item->row();
    const int c = item->column();
    if (cellText(r, kNumberColumn).isEmpty())
        return;
    if (m_layout.collectionRules) {
        if (c == kTickColumn) {
            const double settled = ParseAmount(cellText(r, kSettledColumn)).value_or(0);
            if (rowTicked(r) && std::abs(settled) < 0.005)
                setCellText(r, kSettledColumn, cellText(r, kDueColumn));
            else
                setCellText(r, kSettledColumn, QString());
        }
        if (c == kTickColumn || c == kSettledColumn)
            setAmountBox(SumGridColumn(m_grid, kSettledColumn));
        return;
    }
    QTableWidgetItem* settledItem = cell(r, kSettledColumn);
    const double old = settledItem->data(kOldAmountRole).toDouble();
    auto remember = [&](double v) {
        Guard g(m_updating);
        settledItem->setData(kOldAmountRole, v);
    };
    if (c == kTickColumn) {
        if (!rowTicked(r)) {
            setAmountBox(amountBox() - ParseAmount(cellText(r, kSettledColumn)).value_or(0));
            setCellText(r, kSettledColumn, MoneyText(0));
            remember(0.0);
        } else {
            const double due = ParseAmount(cellText(r, kDueColumn)).value_or(0);
            setCellText(r, kSettledColumn, MoneyText(due));
            remember(due);
            setAmountBox(amountBox() + due);
        }
    } else if (c == kSettledColumn) {
        const QString text = cellText(r, kSettledColumn);
        if (text.isEmpty()) {
            setTicked(r, false);
            remember(0.0);
            setAmountBox(amountBox() - old);
        } else {
            const double now = ParseAmount(text).value_or(0);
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
    const std::vector<AllocationRow> rows = ListOpenDocuments(m_session.Db(), m_kind, partner);
    fillGrid(rows);
    double sum = 0;
    for (const AllocationRow& r : rows)
        sum += r.due;
    m_open->setText(MoneyText(sum));
    if (!rows.empty() && !m_kind.prepaidColumn.isEmpty()) {
        const double prepaid = PrepaidBalance(m_session.Db(), m_kind, partner);
        if (std::abs(prepaid) > 0.0000001) {
            const QString balance = QString::number(RoundCents(prepaid), 'g', 15);
            const bool payment = !m_kind.moneyIn;
            const QString question = payment ? Texts::UseAdvancePayment(balance) : Texts::UseAdvanceCollection(balance);
            const QString title = payment ? Texts::UseAdvanceTitlePayment : Texts::UseAdvanceTitleCollection;
            if (m_session.Messages().Ask(question, title)) {
                m_type->setCurrentIndex(UseAdvance);
                m_remark->setText(payment ? Texts::AdvanceRemarkPayment(balance)
                                          : Texts::AdvanceRemarkCollection(balance));
            }
        }
    }
    setModified();
}

void SettlementWindow::onTypeChosen(int)
{
    applyTypeEnabling();
    if (!m_updating)
        setModified();
}

void SettlementWindow::applyTypeEnabling()
{
    const bool allocates = m_type->currentIndex() != PayInAdvance;
    m_grid->setEnabled(allocates);
    m_open->setEnabled(allocates);
    m_auto->setEnabled(allocates);
    if (m_view)
        m_view->setEnabled(allocates);
}

void SettlementWindow::onMethodChosen(int index)
{
    if (index < 0)
        return;
    const QString name = DefaultAccountName(m_session.Db(), m_method->itemText(index));
    const int account = ui::FindComboItemIndex(name, m_account);
    {
        Guard g(m_updating);
        m_account->setCurrentIndex(account);
    }
    if (!m_updating)
        setModified();
}

void SettlementWindow::onAuto()
{
    std::vector<AllocationRow> rows = GridRows();
    std::optional<double> amount;
    if (!m_amount->text().trimmed().isEmpty()) {
        amount = ParseAmount(m_amount->text());
        if (!amount) {
            m_session.Messages().Show(Texts::AmountInvalid);
            return;
        }
    }
    const double box = AutoAllocate(rows, amount);
    {
        Guard g(m_updating);
        for (int r = 0; r < int(rows.size()); ++r)
            writeRow(r, rows[size_t(r)]);
    }
    setAmountBox(box);
    setModified();
}

void SettlementWindow::onView()
{
    const int r = m_grid->currentRow();
    if (r < 0)
        return;
    const QString number = cellText(r, kNumberColumn);
    if (number.isEmpty())
        return;
    OpenSettledDocument(m_session, m_kind.documentTable, number, parentWidget());
}

// ---- documents ----

void SettlementWindow::newNumber()
{
    Guard g(m_updating);
    m_number->setText(data::NewDocumentNumberFor(m_session.Db(), m_kind.prefix, m_date->date()));
}

void SettlementWindow::StartNew()
{
    {
        Guard g(m_updating);
        m_position = -1;
        m_storedNumber.clear();
        m_date->setDate(m_session.WorkDate);
        m_salesperson->setCurrentIndex(m_session.DefaultSalespersonIndex < m_salesperson->count()
                                           ? m_session.DefaultSalespersonIndex
                                           : -1);
        m_type->setCurrentIndex(PayOpenDocuments);
        m_method->setCurrentIndex(-1);
    }
    {
        Guard g(m_updating);
        m_method->setCurrentIndex(m_layout.defaultMethod);
        onMethodChosen(m_layout.defaultMethod);
    }
    newNumber();
    setGridRowCount(0);
    m_amount->clear();
    m_open->clear();
    applyTypeEnabling();
    m_previous->setEnabled(true);
    m_modified = false;
}

void SettlementWindow::ShowPosition(int position)
{
    data::Database& db = m_session.Db();
    const QString number = trade::DocumentNumberAt(db, m_kind.table, position);
    const std::optional<PaymentHeader> h = number.isEmpty() ? std::nullopt : LoadPayment(db, m_kind, number);
    if (!h)
        return;
    Guard g(m_updating);
    m_position = position;
    m_storedNumber = h->number;
    m_number->setText(h->number);
    m_date->setDate(h->date);
    m_partner->setCurrentIndex(ui::FindComboItemKey(h->partnerId, m_partner));
    m_account->setCurrentIndex(ui::FindComboItemKey(h->accountId, m_account));
    m_salesperson->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, m_salesperson));
    m_type->setCurrentIndex(h->type);
    m_method->setCurrentIndex(h->method);
    m_remark->setText(h->remark);
    setAmountBox(h->amount);
    if (h->type == PayInAdvance) {
        setGridRowCount(0);
        m_open->clear();
    } else {
        fillGrid(LoadAllocationRows(db, m_kind.allocation, h->number));
        SumGridColumn(m_grid, kDueColumn, m_open);
    }
    applyTypeEnabling();
    m_previous->setEnabled(position > 0);
    m_modified = false;
}

bool SettlementWindow::Save()
{
    m_session.OperationOk = false;
    if (ui::CheckRequiredChoices(1, 5, this, m_session.Messages()) ||
        ui::CheckRequiredFields(6, 1, this, m_session.Messages()))
        return false;
    const std::optional<double> amount = ParseAmount(m_amount->text());
    if (!amount) {
        m_session.Messages().Show(Texts::AmountInvalid);
        return false;
    }
    PaymentHeader h;
    h.number = m_number->text();
    h.date = m_date->date();
    h.partnerId = ui::SelectedComboKey(m_partner);
    h.type = m_type->currentIndex();
    h.method = m_method->currentIndex();
    h.accountId = ui::SelectedComboKey(m_account);
    h.salespersonId = ui::SelectedComboKey(m_salesperson);
    h.remark = m_remark->text();
    h.amount = *amount;
    if (!SavePayment(m_session, m_kind, h, GridRows(), m_storedNumber))
        return false;
    Guard g(m_updating);
    m_storedNumber = h.number;
    m_number->setText(h.number);
    m_position = trade::DocumentPosition(m_session.Db(), m_kind.table, h.number);
    m_modified = false;
    return true;
}

bool SettlementWindow::SaveIfModified()
{
    return !m_modified || Save();
}

bool SettlementWindow::askSave()
{
    if (!m_modified)
        return true;
    if (!m_session.Messages().Ask(trade::Texts::AskSave, trade::Texts::AskSaveTitle))
        return true;
    return Save();
}

void SettlementWindow::onPrevious()
{
    if (!askSave())
        return;
    const int count = trade::DocumentCount(m_session.Db(), m_kind.table);
    const int target = m_position < 0 ? count - 1 : m_position - 1;
    if (target >= 0)
        ShowPosition(target);
}

void SettlementWindow::onNext()
{
    const bool wasNew = m_position < 0;
    if (!askSave())
        return;
    if (wasNew) {
        StartNew();
        return;
    }
    const int count = trade::DocumentCount(m_session.Db(), m_kind.table);
    if (m_position + 1 < count)
        ShowPosition(m_position + 1);
    else
        StartNew();
}

void SettlementWindow::onOk()
{
    if (!SaveIfModified())
        return;
    close();
}

void SettlementWindow::onCancel()
{
    if (m_modified && m_session.Messages().Ask(trade::Texts::AskSave, trade::Texts::AskSaveTitle) && !Save() &&
        m_layout.cancelStaysOnFailure)
        return;
    close();
}

void SettlementWindow::closeEvent(QCloseEvent* event)
{
    // The close box closes without a question.
    event->accept();
}

} // namespace trade::payments
