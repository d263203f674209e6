#include "trade/GoodsDocumentWindow.h"

#include "data/Database.h"
#include "data/Numbering.h"
#include "shell/Session.h"
#include "trade/DocumentBrowse.h"
#include "trade/MoneyPosting.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"
#include "ui/grid/LineGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace trade {

GoodsDocumentWindow::GoodsDocumentWindow(shell::Session& session, const DocumentWindowTraits& traits,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_traits(traits)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(traits.caption);
    build();
    fillCombos();
    GoodsPickerWindow& picker = GoodsPickerWindow::Shared(session, parent);
    picker.Attach(this, m_grid, traits.gridKind == 2);
    picker.Configure(traits.gridKind);
}

void GoodsDocumentWindow::build()
{
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    auto combo = [this](const QString& name, int tag) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        ui::SetTag(c, tag);
        return c;
    };
    m_previous = button("按钮_前单", QStringLiteral("前单"));
    m_next = button("按钮_后单", QStringLiteral("后单"));
    m_edit = new QCheckBox(QStringLiteral("编辑"), this);
    m_edit->setObjectName(QStringLiteral("选择框_编辑"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("日期框"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("编辑框_单号"));
    m_number->setReadOnly(true);
    m_partner = combo(m_traits.partnerCombo, 1);
    m_warehouse = combo(QStringLiteral("组合框_仓库"), 2);
    m_method = combo(m_traits.methodCombo, 3);
    m_method->addItems({Texts::OnAccount, Texts::Cash, Texts::BankTransfer});
    m_method->setCurrentIndex(-1);
    m_salesperson = combo(QStringLiteral("组合框_业务员"), 4);
    m_account = combo(m_traits.accountCombo, 5);
    m_grid = new ui::LineGrid(m_traits.gridKind, m_session, this);
    m_grid->setObjectName(QStringLiteral("业务表格"));
    m_units = new QListWidget(this);
    m_units->setObjectName(QStringLiteral("列表框_单位"));
    m_units->setWindowFlags(Qt::ToolTip);
    m_units->hide();
    m_operator = new QLabel(QStringLiteral("操作员：") + m_session.CurrentOperator, this);
    m_operator->setObjectName(QStringLiteral("标签_操作员"));
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    m_saveNew = button("按钮_保存并新增", QStringLiteral("保存并新增"));
    m_ok = button("按钮_确定", QStringLiteral("确定"));
    m_cancel = button("按钮_取消", QStringLiteral("取消"));
    m_print = button("按钮_打印", QStringLiteral("打印"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_previous);
    top->addWidget(m_next);
    top->addWidget(m_edit);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("日期："), this));
    top->addWidget(m_date);
    top->addWidget(new QLabel(QStringLiteral("单号："), this));
    top->addWidget(m_number);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(m_traits.partnerLabel, this), 0, 0);
    head->addWidget(m_partner, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("仓    库："), this), 0, 2);
    head->addWidget(m_warehouse, 0, 3);
    head->addWidget(new QLabel(m_traits.methodLabel, this), 1, 0);
    head->addWidget(m_method, 1, 1);
    head->addWidget(new QLabel(m_traits.accountLabel, this), 1, 2);
    head->addWidget(m_account, 1, 3);

    auto* foot = new QGridLayout;
    foot->addWidget(m_operator, 0, 0);
    foot->addWidget(new QLabel(QStringLiteral("业务员："), this), 0, 1);
    foot->addWidget(m_salesperson, 0, 2);
    foot->addWidget(new QLabel(QStringLiteral("备注："), this), 1, 0);
    foot->addWidget(m_remark, 1, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_saveNew, m_ok, m_cancel, m_print})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    layout->addLayout(foot);
    layout->addLayout(buttons);
    resize(820, 560);

    connect(m_previous, &QPushButton::clicked, this, &GoodsDocumentWindow::Previous);
    connect(m_next, &QPushButton::clicked, this, &GoodsDocumentWindow::Next);
    connect(m_saveNew, &QPushButton::clicked, this, &GoodsDocumentWindow::SaveAndNew);
    connect(m_ok, &QPushButton::clicked, this, &GoodsDocumentWindow::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &GoodsDocumentWindow::Cancel);
    connect(m_print, &QPushButton::clicked, this, &GoodsDocumentWindow::Print);
    connect(m_edit, &QCheckBox::clicked, this, [this](bool on) { setEditing(on); });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        renumber();
        m_modified = true;
    });
    connect(m_method, &QComboBox::activated, this, &GoodsDocumentWindow::methodChosen);
    connect(m_partner, &QComboBox::activated, this, [this] { m_modified = true; });
    connect(m_account, &QComboBox::activated, this, [this] { m_modified = true; });
    connect(m_remark, &QLineEdit::textEdited, this, [this] { m_modified = true; });
    connect(m_warehouse, &QComboBox::activated, this, [this](int i) {
        m_modified = true;
        m_session.DefaultWarehouseIndex = i;
    });
    connect(m_salesperson, &QComboBox::activated, this, [this](int i) {
        m_modified = true;
        m_session.DefaultSalespersonIndex = i;
    });
    connect(m_grid, &ui::LineGrid::Modified, this, [this] { m_modified = true; });
    m_grid->SetMayEditHook([this](int row, int column) { return m_grid->CodeRuleAllows(row, column); });
    m_grid->SetCellEnteredHook([this](int row, int column) { showUnits(row, column); });
    connect(m_grid, &ui::LineGrid::HelpersHidden, m_units, &QWidget::hide);
    connect(m_units, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_units->property("row").toInt();
        m_units->hide();
        m_grid->ApplyUnit(row, item->text());
        m_modified = true;
    });
}

void GoodsDocumentWindow::fillCombos()
{
    data::Database& db = m_session.Db();
    ui::FillComboFromTable(db, QStringLiteral("仓库资料"), m_warehouse);
    ui::FillComboFromTable(db, QStringLiteral("员工资料"), m_salesperson);
    ui::FillComboFromTable(db, QStringLiteral("现金银行"), m_account);
    if (m_traits.kind->inbound)
        ui::FillComboFromTable(db, QStringLiteral("供应商资料"), m_partner);
    else
        ui::FillComboFromSource(db, QStringLiteral("select * from 客户资料 order by 编码"), m_partner, true);
}

void GoodsDocumentWindow::showUnits(int row, int column)
{
    if (column != ui::LineGrid::UnitColumn || m_grid->IsReadOnly() || m_grid->CellText(row, 0).isEmpty()) {
        m_units->hide();
        return;
    }
    m_units->clear();
    m_units->addItems(m_grid->UnitsOf(row));
    m_units->setProperty("row", row);
    const QRect cell = m_grid->CellGlobalRect(row, column);
    m_units->setGeometry(cell.left(), cell.bottom(), qMax(cell.width(), 80), 100);
    if (isVisible())
        m_units->show();
}

void GoodsDocumentWindow::setEditing(bool on)
{
    m_edit->setChecked(on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_warehouse, m_partner, m_salesperson, m_method, m_remark, m_date})
        w->setEnabled(on);
    m_account->setEnabled(on && m_method->currentIndex() > 0);
    m_grid->SetReadOnly(!on);
    if (!on)
        m_units->hide();
}

void GoodsDocumentWindow::renumber()
{
    m_number->setText(m_traits.kind->prefix
                      + data::NewDocumentNumber(m_session.Db(), m_traits.kind->table, QStringLiteral("日期"),
                                                m_date->date()));
}

void GoodsDocumentWindow::selectMethod(int method)
{
    m_method->setCurrentIndex(method);
    if (method > 0) {
        m_account->setCurrentIndex(
            ui::FindComboItemIndex(DefaultAccountName(m_session.Db(), m_method->itemText(method)), m_account));
    }
    m_account->setEnabled(method > 0 && m_edit->isChecked());
}

void GoodsDocumentWindow::methodChosen(int index)
{
    m_modified = true;
    selectMethod(index);
}

void GoodsDocumentWindow::clearLines()
{
    m_grid->Clear();
    m_units->hide();
}

void GoodsDocumentWindow::StartNew()
{
    m_position = -1;
    m_storedNumber.clear();
    clearLines();
    {
        const QSignalBlocker block(m_date);
        m_date->setDate(m_session.WorkDate);
    }
    renumber();
    m_edit->setEnabled(true);
    setEditing(true);
    m_modified = false;
}

bool GoodsDocumentWindow::ShowStored(int position)
{
    data::Database& db = m_session.Db();
    const QString number = DocumentNumberAt(db, m_traits.kind->table, position);
    const auto h = number.isEmpty() ? std::nullopt : LoadDocumentHeader(db, *m_traits.kind, number);
    if (!h)
        return false;
    m_position = position;
    m_storedNumber = h->number;
    m_number->setText(h->number);
    {
        const QSignalBlocker block(m_date);
        m_date->setDate(h->date);
    }
    m_partner->setCurrentIndex(ui::FindComboItemKey(h->partnerId, m_partner));
    m_warehouse->setCurrentIndex(ui::FindComboItemKey(h->warehouseId, m_warehouse));
    m_salesperson->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, m_salesperson));
    m_method->setCurrentIndex(h->method);
    if (h->method != 0)
        m_account->setCurrentIndex(ui::FindComboItemKey(h->accountId, m_account));
    m_remark->setText(h->remark);
    m_edit->setEnabled(!h->closed);
    m_grid->SetLines(LoadGoodsLines(db, h->number));
    setEditing(h->date == m_session.WorkDate && h->method != 0 && h->accountId != 0 && !h->closed);
    m_previous->setEnabled(position > 0);
    m_modified = false;
    return true;
}

bool GoodsDocumentWindow::ShowNumber(const QString& number)
{
    const int position = DocumentPosition(m_session.Db(), m_traits.kind->table, number);
    return position >= 0 && ShowStored(position);
}

bool GoodsDocumentWindow::Save()
{
    m_session.OperationOk = false;
    if (ui::CheckRequiredChoices(1, 4, this, m_session.Messages()))
        return false;
    DocumentHeader h;
    h.number = m_number->text();
    h.date = m_date->date();
    h.partnerId = ui::SelectedComboKey(m_partner);
    h.warehouseId = ui::SelectedComboKey(m_warehouse);
    h.salespersonId = ui::SelectedComboKey(m_salesperson);
    h.method = m_method->currentIndex();
    h.accountId = h.method != 0 ? ui::SelectedComboKey(m_account) : 0;
    h.remark = m_remark->text();
    if (!SaveGoodsDocument(m_session, *m_traits.kind, h, m_grid->Lines(), m_position >= 0 ? m_storedNumber : QString()))
        return false;
    m_number->setText(h.number);
    if (m_position >= 0) {
        // A new date can move the document in the browse order.
        m_storedNumber = h.number;
        m_position = DocumentPosition(m_session.Db(), m_traits.kind->table, h.number);
    }
    m_modified = false;
    return true;
}

bool GoodsDocumentWindow::askAndSave(const QString& question, const QString& title, bool* saved)
{
    if (saved)
        *saved = false;
    if (!m_modified)
        return true;
    if (!m_session.Messages().Ask(question, title)) {
        m_modified = false;
        return true;
    }
    if (!Save())
        return false;
    if (saved)
        *saved = true;
    return true;
}

void GoodsDocumentWindow::Previous()
{
    const bool wasNew = m_position < 0;
    bool saved = false;
    if (!askAndSave(Texts::AskSave, Texts::AskSaveTitle, &saved))
        return;
    const bool savedNew = wasNew && saved;
    data::Database& db = m_session.Db();
    int position;
    if (wasNew) {
        const int count = DocumentCount(db, m_traits.kind->table);
        if (count == 0)
            return;
        // Just saved: step to the one before it, as from a stored document.
        position = savedNew ? DocumentPosition(db, m_traits.kind->table, m_number->text()) - 1 : count - 1;
    } else {
        position = m_position - 1;
    }
    if (position <= 0) {
        position = 0;
        m_previous->setEnabled(false);
    }
    ShowStored(position);
}

void GoodsDocumentWindow::Next()
{
    const bool wasNew = m_position < 0;
    bool saved = false;
    if (!askAndSave(Texts::AskSave, Texts::AskSaveTitle, &saved))
        return;
    if (wasNew && saved) {
        StartNew();
        if (!m_traits.kind->inbound)
            m_remark->clear();
    }
    if (m_position < 0)
        return;
    const int position = m_position + 1;
    m_previous->setEnabled(true);
    if (position < DocumentCount(m_session.Db(), m_traits.kind->table))
        ShowStored(position);
    else
        StartNew();
}

void GoodsDocumentWindow::SaveAndNew()
{
    // A failed save keeps the document on screen for correction.
    if (m_modified && !Save())
        return;
    m_position = -1;
    m_storedNumber.clear();
    clearLines();
    {
        const QSignalBlocker block(m_date);
        m_date->setDate(m_session.WorkDate);
    }
    renumber();
    m_edit->setEnabled(true);
    m_modified = false;
}

void GoodsDocumentWindow::Ok()
{
    if (m_modified && !Save())
        return;
    m_closing = true;
    close();
}

void GoodsDocumentWindow::Cancel()
{
    if (m_modified && m_session.Messages().Ask(m_traits.cancelQuestion, m_traits.cancelTitle) && !Save())
        return;
    m_closing = true;
    close();
}

void GoodsDocumentWindow::Print() { printDocument(); }

ShownDocument GoodsDocumentWindow::Shown() const
{
    ShownDocument d;
    d.number = m_number->text();
    d.date = m_date->date();
    d.partner = m_partner->currentText();
    d.warehouse = m_warehouse->currentText();
    d.salesperson = m_salesperson->currentText();
    d.method = m_method->currentIndex();
    d.remark = m_remark->text();
    d.lines = m_grid->Lines();
    d.total = m_grid->Total();
    return d;
}

void GoodsDocumentWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closing && m_modified && m_session.Messages().Ask(Texts::AskSave, Texts::AskSaveTitle) && !Save()) {
        event->ignore();
        return;
    }
    m_units->hide();
    event->accept();
}

void GoodsDocumentWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (GoodsPickerWindow* picker = GoodsPickerWindow::Existing())
            picker->Serve(this);
    QWidget::changeEvent(event);
}

void GoodsDocumentWindow::selectDefaultWarehouseAndSalesperson()
{
    const auto pick = [](QComboBox* combo, int index) { combo->setCurrentIndex(index < combo->count() ? index : -1); };
    pick(m_warehouse, m_session.DefaultWarehouseIndex);
    pick(m_salesperson, m_session.DefaultSalespersonIndex);
}

} // namespace trade
