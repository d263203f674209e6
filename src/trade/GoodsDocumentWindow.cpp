/*
 * Shows one purchase receipt or sales delivery on screen, one implementation for both kinds, with
 * DocumentWindowTraits giving the names, labels, grid kind and DocumentKind that differ. The base
 * DocumentWindow drives it through the overrides: loadDocument fills the controls from the stored
 * header and lines and keeps that header in m_stored, documentShown then decides whether editing
 * starts on, saveDocument reads the controls back into a DocumentHeader and hands it with the
 * grid's lines to SaveGoodsDocument, and clearDocument drops m_stored. m_stored is the window's
 * record of the stored version, used for the editing rule and for a delivery's stock check.
 */
#include "trade/GoodsDocumentWindow.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "masterdata/partners/CustomerWindow.h"
#include "masterdata/partners/SupplierWindow.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "trade/MoneyPosting.h"
#include "trade/StockPosting.h"
#include "trade/StockWarning.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"
#include "ui/grid/LineGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trade {

namespace {

documents::BrowseRules browseRules(const DocumentWindowTraits& traits)
{
    return {.cancelQuestion = traits.cancelQuestion, .cancelTitle = traits.cancelTitle};
}

} // namespace

GoodsDocumentWindow::GoodsDocumentWindow(shell::Session& session, const DocumentWindowTraits& traits,
                                         QWidget* parent)
    : documents::DocumentWindow(session, data::Kind(traits.kind->prefix), browseRules(traits), parent),
      m_traits(traits), m_catalogue(session.Db())
{
    build();
    fillCombos();
    // The new window takes the shared picker over; the picker changes its
    // kind only when a window takes it, never under another window's feet.
    GoodsPickerWindow& picker = GoodsPickerWindow::Shared(session, parent);
    // The last argument is true only for the sales grid (gridKind 2).
    picker.Attach(this, m_grid, traits.gridKind == 2);
}

void GoodsDocumentWindow::build()
{
    Loading loading(*this);
    auto combo = [this](const QString& name, int tag) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        // Tags 1 to 5 number the head choices; saveDocument passes 1 and 4 to CheckRequiredChoices
        // over this window.
        ui::SetTag(c, tag);
        return c;
    };
    m_edit = new QCheckBox(QStringLiteral("编辑"), this);
    m_edit->setObjectName(QStringLiteral("选择框_编辑"));
    TopBar()->insertWidget(2, m_edit);
    m_partner = combo(m_traits.partnerCombo, 1);
    m_warehouse = combo(QStringLiteral("组合框_仓库"), 2);
    m_method = combo(m_traits.methodCombo, 3);
    // The item order makes the combo index equal DocumentHeader.method: 0 挂帐, 1 现金, 2 银行转帐.
    m_method->addItems({Texts::OnAccount, Texts::Cash, Texts::BankTransfer});
    // No method is chosen until the user picks one or a stored document is loaded.
    m_method->setCurrentIndex(-1);
    // The base window's salesperson combo gets tag 4 so it sits among the tagged head choices.
    ui::SetTag(Salesperson(), 4);
    m_account = combo(m_traits.accountCombo, 5);
    m_grid = new ui::LineGrid(m_traits.gridKind, m_catalogue, this);
    m_grid->setObjectName(QStringLiteral("业务表格"));

    m_newPartner = new QPushButton(Texts::NewPartner, this);
    m_newPartner->setObjectName(QStringLiteral("按钮_新增往来单位"));
    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(m_partner, 1);
    partnerRow->addWidget(m_newPartner);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(m_traits.partnerLabel, this), 0, 0);
    head->addLayout(partnerRow, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("仓    库："), this), 0, 2);
    head->addWidget(m_warehouse, 0, 3);
    head->addWidget(new QLabel(m_traits.methodLabel, this), 1, 0);
    head->addWidget(m_method, 1, 1);
    head->addWidget(new QLabel(m_traits.accountLabel, this), 1, 2);
    head->addWidget(m_account, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    Body()->addLayout(head);
    Body()->addWidget(m_grid, 1);

    m_saveNew = SaveNewButton();
    m_print = AddTrailingButton(QStringLiteral("按钮_打印"), QStringLiteral("打印"));
    resize(900, 600);

    connect(m_print, &QPushButton::clicked, this, &GoodsDocumentWindow::Print);
    connect(m_edit, &QCheckBox::clicked, this, [this](bool on) { setEditing(on); });
    connect(m_method, &QComboBox::activated, this, &GoodsDocumentWindow::methodChosen);
    connect(m_partner, &QComboBox::activated, this, [this] { SetModified(); });
    connect(m_newPartner, &QPushButton::clicked, this, &GoodsDocumentWindow::NewPartner);
    connect(m_account, &QComboBox::activated, this, [this] { SetModified(); });
    // The chosen warehouse index is kept in the session, so selectDefaultWarehouseAndSalesperson
    // offers it on the next new document.
    connect(m_warehouse, &QComboBox::activated, this, [this](int i) {
        SetModified();
        session().DefaultWarehouseIndex = i;
    });
    connect(m_grid, &ui::LineGrid::Modified, this, [this] { SetModified(); });
    // A cell may be edited only where the grid's own code rule allows it.
    m_grid->SetMayEditHook([this](int row, int column) { return m_grid->CodeRuleAllows(row, column); });
}

void GoodsDocumentWindow::fillCombos()
{
    data::Database& db = session().Db();
    ui::FillComboFromTable(db, QStringLiteral("仓库资料"), m_warehouse);
    ui::FillComboFromTable(db, QStringLiteral("现金银行"), m_account);
    fillPartners();
}

void GoodsDocumentWindow::fillPartners()
{
    data::Database& db = session().Db();
    // Suppliers fill straight from their table; customers come from a query ordered by 编码.
    if (m_traits.kind->inbound)
        ui::FillComboFromTable(db, QStringLiteral("供应商资料"), m_partner);
    else
        ui::FillComboFromSource(db, QStringLiteral("select * from 客户资料 order by 编码"), m_partner, true);
}

void GoodsDocumentWindow::NewPartner()
{
    const bool supplier = m_traits.kind->inbound;
    const QString command = supplier ? QStringLiteral("供应商资料") : QStringLiteral("客户资料");
    // Adding a partner needs the same permission as that partner's own command.
    if (!shell::CheckPermissions(session(), shell::CommandPermissions(command)))
        return;
    // A partner added in the other window is recognised by the largest key growing: before is read
    // now and compared once that window is gone.
    const auto newestKey = [this] {
        return int(session().Db().ScalarInt(
            QStringLiteral("select max(%1) from %2").arg(m_traits.kind->partnerColumn, m_traits.kind->partnerTable)));
    };
    const int before = newestKey();
    QWidget* window = supplier ? static_cast<QWidget*>(new masterdata::SupplierWindow(session(), parentWidget()))
                               : new masterdata::CustomerWindow(session(), parentWidget());
    // Closing the partner window destroys it, which is what fires the destroyed handler below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // When the partner window closes, the partner made there is chosen here.
    connect(window, &QObject::destroyed, this, [this, before, newestKey] {
        const int current = ui::SelectedComboKey(m_partner);
        fillPartners();
        const int newest = newestKey();
        // Example: before is 17; the user adds a partner stored as 18, so 18 is chosen and the
        // document marked modified. If nothing was added, newest stays 17 and the earlier
        // selection is chosen again after the refill.
        const int chosen = newest > before ? newest : current;
        m_partner->setCurrentIndex(ui::FindComboItemKey(chosen, m_partner));
        if (newest > before)
            SetModified();
    });
    window->show();
}

void GoodsDocumentWindow::setEditing(bool on)
{
    // Keeps the check box in step when editing is switched from code, as documentShown does.
    m_edit->setChecked(on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_warehouse, m_partner, m_newPartner, Salesperson(), m_method,
                                                      Remark()})
        w->setEnabled(on);
    DateBox()->setEnabled(on);
    // An account is only chosen for 现金 or 银行转帐; index 0 (挂帐) and -1 (none) leave it disabled.
    m_account->setEnabled(on && m_method->currentIndex() > 0);
    m_grid->SetReadOnly(!on);
}

void GoodsDocumentWindow::selectMethod(int method)
{
    m_method->setCurrentIndex(method);
    // For cash or bank, the default account of the method's text is chosen in the account combo.
    if (method > 0) {
        m_account->setCurrentIndex(
            ui::FindComboItemIndex(DefaultAccountName(session().Db(), m_method->itemText(method)), m_account));
    }
    m_account->setEnabled(method > 0 && m_edit->isChecked());
}

void GoodsDocumentWindow::methodChosen(int index)
{
    SetModified();
    selectMethod(index);
}

void GoodsDocumentWindow::clearDocument()
{
    m_stored.reset();
    m_grid->Clear();
}

void GoodsDocumentWindow::documentShown()
{
    // A new document is always editable.
    if (!m_stored) {
        m_edit->setEnabled(true);
        setEditing(true);
        return;
    }
    // A closed (封帐) document cannot be switched into editing.
    m_edit->setEnabled(!m_stored->closed);
    // A stored document opens in editing only when it is dated on the session's work date, paid by
    // cash or bank with an account, and not closed; a 挂帐 document of today opens read-only until
    // 编辑 is ticked.
    setEditing(m_stored->date == session().WorkDate && m_stored->method != 0 && m_stored->accountId != 0 &&
               !m_stored->closed);
}

bool GoodsDocumentWindow::loadDocument(const QString& number)
{
    data::Database& db = session().Db();
    auto h = LoadDocumentHeader(db, *m_traits.kind, number);
    // An unknown number returns false with the controls untouched.
    if (!h)
        return false;
    SetDocumentDate(h->date);
    m_partner->setCurrentIndex(ui::FindComboItemKey(h->partnerId, m_partner));
    m_warehouse->setCurrentIndex(ui::FindComboItemKey(h->warehouseId, m_warehouse));
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(h->salespersonId, Salesperson()));
    m_method->setCurrentIndex(h->method);
    // For 挂帐 the account combo keeps whatever it showed before.
    if (h->method != 0)
        m_account->setCurrentIndex(ui::FindComboItemKey(h->accountId, m_account));
    Remark()->setText(h->remark);
    m_grid->SetLines(LoadGoodsLines(db, number));
    // m_stored is replaced only after the controls and lines are filled.
    m_stored = std::move(h);
    return true;
}

std::optional<QString> GoodsDocumentWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // A true result stops the save before any header is built.
    if (ui::CheckRequiredChoices(1, 4, this, session().Messages()))
        return std::nullopt;
    DocumentHeader h;
    h.number = number;
    h.date = DocumentDate();
    h.partnerId = ui::SelectedComboKey(m_partner);
    h.warehouseId = ui::SelectedComboKey(m_warehouse);
    h.salespersonId = ui::SelectedComboKey(Salesperson());
    h.method = m_method->currentIndex();
    // The account key is read only for cash or bank; 挂帐 stores 0.
    h.accountId = h.method != 0 ? ui::SelectedComboKey(m_account) : 0;
    h.remark = Remark()->text();
    // Lets the save refuse when the stored document was saved again since this window loaded it.
    h.loadedStamp = LoadedStamp();
    // Only deliveries take stock out, so only they check the stock left; a re-saved delivery
    // passes its stored lines and stored warehouse as the lines being replaced.
    if (!m_traits.kind->inbound) {
        ReplacedLines replaced;
        if (m_stored && !storedNumber.isEmpty())
            replaced = {QStringLiteral("业务单货品表"), storedNumber, m_stored->warehouseId};
        if (!ConfirmStockLeft(session(), h.warehouseId, m_grid->Lines(), replaced))
            return std::nullopt;
    }
    // SaveGoodsDocument shows its own failure message; the window just reports no number.
    if (!SaveGoodsDocument(session(), *m_traits.kind, h, m_grid->Lines(), storedNumber))
        return std::nullopt;
    // The header now holds the number and amount it was stored under, and becomes the stored
    // version.
    m_stored = h;
    return h.number;
}

void GoodsDocumentWindow::Print() { printDocument(); }

// A snapshot of the controls for printing, with the total taken from the grid.
ShownDocument GoodsDocumentWindow::Shown() const
{
    ShownDocument d;
    d.number = Number();
    d.date = DocumentDate();
    d.partner = m_partner->currentText();
    d.warehouse = m_warehouse->currentText();
    d.salesperson = Salesperson()->currentText();
    d.method = m_method->currentIndex();
    d.remark = Remark()->text();
    d.lines = m_grid->Lines();
    d.total = m_grid->Total();
    return d;
}

void GoodsDocumentWindow::selectDefaultWarehouseAndSalesperson()
{
    const int index = session().DefaultWarehouseIndex;
    // A remembered index past the end of the current warehouse list selects nothing, e.g. index 3
    // with only two warehouses.
    m_warehouse->setCurrentIndex(index < m_warehouse->count() ? index : -1);
    SelectDefaultSalesperson();
}

} // namespace trade
