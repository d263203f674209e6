/*
 * Shows every money account in a flat list and edits one at a time in the boxes beside it, storing
 * through SaveCashAccount and DeleteCashAccount. The window keeps its own edit state: m_row is the
 * list row being edited (-1 for a new account), m_modified marks user edits, and m_loading is set
 * while the code itself fills the boxes. Each row holds the account key in column 0 and the parent
 * key in column 4 as user data, which Save and SelectRow read back. Only top-level accounts are
 * offered as parents.
 */
#include "masterdata/accounts/CashBankWindow.h"

#include "masterdata/accounts/AccountRules.h"
#include "data/Database.h"
#include "shell/Session.h"
#include "data/Money.h"
#include "ui/ComboFill.h"
#include "ui/ComboFind.h"
#include "ui/ListFill.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace masterdata::accounts {

namespace {
const QString kSaveQuestion = QStringLiteral("内容已经改动，是否保存？");
const QString kSaveTitle = QStringLiteral("保存确认");
}

CashBankWindow::CashBankWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CashBankWindow"));
    setWindowTitle(QStringLiteral("现金银行"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("帐户名称"), QStringLiteral("帐户类型"), QStringLiteral("银行帐号"),
                             QStringLiteral("存款余额"), QStringLiteral("母帐号")});

    auto* group = new QGroupBox(QStringLiteral("详细信息"), this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("编辑框_帐户名称"));
    m_type = new QComboBox(group);
    m_type->setObjectName(QStringLiteral("组合框_帐户类别"));
    m_type->addItems({QStringLiteral("现金类"), QStringLiteral("银行存款类")});
    m_bankNumber = new QLineEdit(group);
    m_bankNumber->setObjectName(QStringLiteral("编辑框_银行帐号"));
    m_parent = new QComboBox(group);
    m_parent->setObjectName(QStringLiteral("组合框_从属于"));
    form->addRow(QStringLiteral("帐户名称："), m_name);
    form->addRow(QStringLiteral("帐户类别："), m_type);
    form->addRow(QStringLiteral("银行帐号："), m_bankNumber);
    form->addRow(QStringLiteral("从属于："), m_parent);
    auto* buttons = new QHBoxLayout;
    // Each button is named 按钮_ followed by its text and calls its slot with no arguments.
    auto button = [&](const QString& text, void (CashBankWindow::*slot)()) {
        auto* b = new QPushButton(text, group);
        b->setObjectName(QStringLiteral("按钮_") + text);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("清除"), &CashBankWindow::Clear);
    button(QStringLiteral("新增"), &CashBankWindow::New);
    button(QStringLiteral("保存"), &CashBankWindow::Save);
    button(QStringLiteral("删除"), &CashBankWindow::Delete);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 2);
    layout->addWidget(group, 1);

    // textEdited and activated are emitted only for user actions, so boxes filled from code do not
    // mark the record edited.
    auto mark = [this] {
        if (!m_loading)
            m_modified = true;
    };
    connect(m_name, &QLineEdit::textEdited, this, mark);
    connect(m_bankNumber, &QLineEdit::textEdited, this, mark);
    connect(m_type, &QComboBox::activated, this, mark);
    connect(m_parent, &QComboBox::activated, this, mark);
    // Rows are addressed by their top-level index, which is what m_row stores.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectRow(m_list->indexOfTopLevelItem(item)); });

    fillList();
    fillParents();
    // The width follows the fitted list and the form, and the height starts at 420.
    resize(minimumSizeHint().width(), 420);
}

void CashBankWindow::fillList()
{
    m_list->clear();
    for (const CashAccount& a : LoadCashAccounts(m_session.Db())) {
        auto* item = new QTreeWidgetItem(m_list);
        showRow(item, a);
        // showRow leaves the balance column alone, so only here and in Save is it written, from
        // the books' figures.
        item->setText(3, money::MoneyTextGrouped(a.balance));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Names, account numbers and balances show whole.
    ui::FitColumnsToContents(m_list, {110, 80, 120, 100, 90});
    // The list may not shrink below the width of its fitted columns.
    m_list->setMinimumWidth(ui::FullListWidth(m_list));
}

void CashBankWindow::fillParents()
{
    m_parent->clear();
    for (const CashAccount& a : LoadTopLevelAccounts(m_session.Db()))
        m_parent->addItem(a.name, a.id);
    // No parent is preselected, so an account saved without a choice is top-level.
    m_parent->setCurrentIndex(-1);
    ui::EnableComboFind(m_parent);
}

void CashBankWindow::showRow(QTreeWidgetItem* item, const CashAccount& account)
{
    item->setData(0, Qt::UserRole, account.id);
    item->setData(4, Qt::UserRole, account.parentId);
    item->setText(0, account.name);
    item->setText(1, account.type);
    item->setText(2, account.bankNumber);
    item->setText(4, account.parentName);
}

bool CashBankWindow::askToSave()
{
    if (m_modified && m_session.Messages().Ask(kSaveQuestion, kSaveTitle)) {
        Save();
        // Returns whether the edits were stored, since a refused save leaves the mark set.
        // Declining the question also returns true.
        return !m_modified;
    }
    return true;
}

void CashBankWindow::SelectRow(int row)
{
    // Clicking the row already shown, with no edits, does nothing.
    if (row == m_row && !m_modified)
        return;
    askToSave();
    // topLevelItem gives null for a row out of range, and then nothing is loaded.
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_loading = true;
    m_list->setCurrentItem(item);
    m_name->setText(item->text(0));
    m_bankNumber->setText(item->text(2));
    // A type text that is not among the choices leaves the type box empty, because findText gives
    // -1.
    m_type->setCurrentIndex(m_type->findText(item->text(1)));
    // The parent is found by the key kept in column 4, not by its shown name.
    m_parent->setCurrentIndex(ui::FindComboItemKey(item->data(4, Qt::UserRole).toInt(), m_parent));
    m_loading = false;
    m_row = row;
    m_modified = false;
}

void CashBankWindow::Clear()
{
    // Only a chosen account can be cleared. Its parent choice is removed and the mark set, so the
    // next 保存 makes it top-level.
    if (m_row < 0)
        return;
    m_parent->setCurrentIndex(-1);
    m_modified = true;
}

void CashBankWindow::New()
{
    // The save question comes only when the name box holds text.
    if (!m_name->text().trimmed().isEmpty())
        askToSave();
    m_loading = true;
    m_name->clear();
    m_bankNumber->clear();
    m_parent->setCurrentIndex(-1);
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
    m_loading = false;
    m_row = -1;
    m_modified = false;
}

void CashBankWindow::Save()
{
    // Nothing is stored without a user edit or Clear.
    if (!m_modified)
        return;
    QTreeWidgetItem* item = m_list->topLevelItem(m_row);
    CashAccount a;
    // With m_row at -1 there is no item, so the account is stored as new.
    a.id = item ? item->data(0, Qt::UserRole).toInt() : 0;
    a.name = m_name->text();
    // When no type is chosen, an empty text is stored.
    a.type = m_type->currentIndex() >= 0 ? m_type->currentText() : QString();
    a.bankNumber = m_bankNumber->text();
    a.parentId = ui::SelectedComboKey(m_parent);
    const bool isNew = a.id == 0;
    if (!SaveCashAccount(m_session.Db(), m_session.Messages(), a))
        return;
    // A new account gets a row at the end of the list, and that row becomes the edited one.
    if (isNew) {
        item = new QTreeWidgetItem(m_list);
        m_row = m_list->indexOfTopLevelItem(item);
    }
    showRow(item, a);
    if (isNew)
        item->setText(3, money::MoneyTextGrouped(a.balance));
    // A move carries the balance between parents: show the books' figures.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_list->topLevelItem(i);
        const int id = row->data(0, Qt::UserRole).toInt();
        // Each account's stored balance is read by its key, one query per row.
        row->setText(3, money::MoneyTextGrouped(
                            m_session.Db().ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID = ?"), {id})));
    }
    m_list->setCurrentItem(item);
    // Shows the trimmed name that was stored.
    m_name->setText(a.name);
    m_modified = false;
}

void CashBankWindow::Delete()
{
    QTreeWidgetItem* item = m_list->topLevelItem(m_row);
    if (!item)
        return;
    if (!DeleteCashAccount(m_session.Db(), m_session.Messages(), item->data(0, Qt::UserRole).toInt()))
        return;
    // Deleting the item removes its row. The boxes keep their text and the window treats them as a
    // new account, so the next save inserts them.
    delete item;
    m_row = -1;
    m_modified = false;
}

} // namespace masterdata::accounts
