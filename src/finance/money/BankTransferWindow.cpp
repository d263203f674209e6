/*
 * Provides the editing window for bank transfers on top of the generic document window. It builds
 * an amount field and two account lists, fills them from a stored transfer or clears them. On save
 * it gathers the fields into a BankTransfer for SaveBankTransfer. OpenPrefilled lets the daily
 * reconciliation open a new, unsaved transfer already filled in. Fields the code sets are set
 * inside Loading scopes, while user edits mark the document modified through the signals connected
 * in build.
 */
#include "finance/money/BankTransferWindow.h"

#include "data/Money.h"
#include "finance/money/HandlerComboWidget.h"
#include "finance/money/MoneyTexts.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace finance {

namespace {

const data::DocumentKindInfo& transferKind() { return data::Kind(data::Prefix::BankTransfer); }

} // namespace

BankTransferWindow::BankTransferWindow(shell::Session& session, QWidget* parent)
    : documents::DocumentWindow(session, transferKind(), documents::BrowseRules{}, parent)
{
    {
        // Building the window and choosing the default salesperson happen inside this scope, which
        // ends before StartNew sets up the new document.
        Loading loading(*this);
        build();
        SelectDefaultSalesperson();
    }
    StartNew();
    m_amount->setFocus();
}

void BankTransferWindow::build()
{
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("编辑框_金额"));
    m_from = new QComboBox(this);
    m_from->setObjectName(QStringLiteral("组合框_转出"));
    m_to = new QComboBox(this);
    m_to->setObjectName(QStringLiteral("组合框_转入"));
    // Both lists are filled from the same 现金银行 table, so any account can be picked on either side.
    // Picking the same account twice is refused at save.
    ui::FillComboFromTable(session().Db(), QStringLiteral("现金银行"), m_from);
    ui::FillComboFromTable(session().Db(), QStringLiteral("现金银行"), m_to);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(MoneyTexts::AmountLabel, this), 0, 0);
    form->addWidget(m_amount, 0, 1);
    form->addWidget(new QLabel(MoneyTexts::FromAccountLabel, this), 1, 0);
    form->addWidget(m_from, 1, 1);
    form->addWidget(new QLabel(MoneyTexts::ToAccountLabel, this), 2, 0);
    form->addWidget(m_to, 2, 1);
    form->setColumnStretch(1, 1);
    form->setRowStretch(3, 1);
    Body()->addLayout(form);

    // The frame's salesperson combo is reused as the handler. KeepHandlerToDocument then replaces
    // its connections, so a choice only marks this transfer modified.
    RenameSalesperson(QStringLiteral("组合框_操作员"), MoneyTexts::HandlerLabel);
    KeepHandlerToDocument(Salesperson(), this, [this] { SetModified(); });
    // Tags 1 to 3 cover source, handler and target, the range saveDocument checks as required
    // choices.
    ui::SetTag(m_from, 1);
    ui::SetTag(Salesperson(), 2);
    ui::SetTag(m_to, 3);

    // textEdited and activated fire only on user action, not on setText or setCurrentIndex, so
    // loading a document does not mark it changed.
    connect(m_amount, &QLineEdit::textEdited, this, [this] { SetModified(); });
    connect(m_from, &QComboBox::activated, this, [this] { SetModified(); });
    connect(m_to, &QComboBox::activated, this, [this] { SetModified(); });
}

bool BankTransferWindow::loadDocument(const QString& number)
{
    const std::optional<BankTransfer> t = LoadBankTransfer(session().Db(), number);
    if (!t)
        return false;
    SetDocumentDate(t->date);
    m_from->setCurrentIndex(ui::FindComboItemKey(t->fromAccountId, m_from));
    m_to->setCurrentIndex(ui::FindComboItemKey(t->toAccountId, m_to));
    Salesperson()->setCurrentIndex(ui::FindComboItemKey(t->handlerId, Salesperson()));
    m_amount->setText(t->amountText);
    Remark()->setText(t->remark);
    return true;
}

void BankTransferWindow::clearDocument()
{
    // Index -1 leaves both accounts unselected, so a new transfer must choose them explicitly.
    m_from->setCurrentIndex(-1);
    m_to->setCurrentIndex(-1);
    m_amount->clear();
    Remark()->clear();
}

std::optional<QString> BankTransferWindow::saveDocument(const QString& number, const QString& storedNumber)
{
    // A true result stops the save before any transfer is built.
    if (ui::CheckRequiredChoices(1, 3, this, session().Messages()))
        return std::nullopt;
    BankTransfer t;
    t.number = number;
    t.date = DocumentDate();
    t.fromAccountId = ui::SelectedComboKey(m_from);
    t.toAccountId = ui::SelectedComboKey(m_to);
    t.handlerId = ui::SelectedComboKey(Salesperson());
    t.amountText = m_amount->text();
    t.remark = Remark()->text();
    // The stamp from loading goes along so the save can refuse when the stored transfer changed in
    // the meantime.
    t.loadedStamp = LoadedStamp();
    return SaveBankTransfer(session(), t, storedNumber);
}

BankTransferWindow* BankTransferWindow::OpenPrefilled(shell::Session& session, QWidget* parent,
                                                      const TransferRequest& request)
{
    // The permission check uses the transfer kind's menu command, the same command its menu entry
    // is registered under.
    if (!shell::CheckPermissions(session, shell::CommandPermissions(transferKind().menuCommand)))
        return nullptr;
    auto* w = new BankTransferWindow(session, parent);
    {
        Loading loading(*w);
        w->m_from->setCurrentIndex(ui::FindComboItemKey(request.fromAccountId, w->m_from));
        w->m_to->setCurrentIndex(ui::FindComboItemKey(request.toAccountId, w->m_to));
        // The requested amount becomes money text, so the save parses it exactly like typed input.
        w->m_amount->setText(money::MoneyText(request.amount));
        w->Remark()->setText(MoneyTexts::AdjustmentRemark);
    }
    // Stored only when the user saves it; closing asks.
    w->SetModified();
    w->show();
    return w;
}

} // namespace finance
