/*
 * Shows the three payment methods with their default accounts and stores a new default the moment
 * one is chosen. The constructor makes sure the method rows exist, fills the account combo from
 * 现金银行 and builds one list row per method name. SelectRow copies a row into the name box and the
 * combo. ChooseAccount writes the combo's choice to the database and to the current row, using the
 * row's method name as the key.
 */
#include "masterdata/accounts/PaymentMethodWindow.h"

#include "masterdata/accounts/PaymentMethodRules.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace masterdata::accounts {

PaymentMethodWindow::PaymentMethodWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    // Closing with 确定 deletes the window; nothing is left pending, because each choice is already
    // stored.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PaymentMethodWindow"));
    setWindowTitle(QStringLiteral("收付款方式"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框_收付款方式"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("收付款方式"), QStringLiteral("默认帐户")});
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_方式名称"));
    m_name->setReadOnly(true);
    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("组合框_缺省帐户"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("方式名称："), m_name);
    form->addRow(QStringLiteral("缺省帐户："), m_account);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);

    data::Database& db = m_session.Db();
    // Runs before the rows are built, so new books have methods to show.
    EnsurePaymentMethods(db);
    ui::FillComboFromTable(db, QStringLiteral("现金银行"), m_account);
    // The rows are the window's own; each finds its account by method name.
    for (const QString& method : PaymentMethodNames()) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, method);
        item->setText(1, DefaultAccountNameOf(db, method));
    }
    // Stays disabled until a method other than 挂帐 is selected.
    m_account->setEnabled(false);

    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectRow(m_list->indexOfTopLevelItem(item)); });
    connect(m_account, &QComboBox::activated, this, &PaymentMethodWindow::ChooseAccount);
}

void PaymentMethodWindow::SelectRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    m_name->setText(item->text(0));
    // 挂帐 never takes an account, so the combo is disabled and blank for it.
    const bool movesMoney = item->text(0) != OnAccountMethod;
    m_account->setEnabled(movesMoney);
    // The account is found by its displayed name. findText gives -1, a blank combo, when the row's
    // text matches no item.
    m_account->setCurrentIndex(movesMoney ? m_account->findText(item->text(1)) : -1);
}

void PaymentMethodWindow::ChooseAccount(int comboIndex)
{
    QTreeWidgetItem* item = m_list->currentItem();
    // A comboIndex of -1 means no item. No current row, 挂帐 and an empty choice are all ignored.
    if (!item || item->text(0) == OnAccountMethod || comboIndex < 0)
        return;
    m_account->setCurrentIndex(comboIndex);
    // The combo item's data holds the account key. The row's text changes only when the write
    // succeeds, so the list shows what is stored.
    if (SetDefaultAccount(m_session.Db(), item->text(0), m_account->itemData(comboIndex).toInt()))
        item->setText(1, m_account->itemText(comboIndex));
}

} // namespace masterdata::accounts
