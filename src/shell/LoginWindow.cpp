/*
 * Runs the login dialog and the password check behind it. TryLogin records the chosen role on the
 * session before checking that role's stored password, and sets OperationOk only when the check
 * succeeds. The dialog fills the operator list from 员工类别 and preselects the session's current
 * operator. It ends in one of three ways: accepted after TryLogin succeeds, rejected by 退出, or
 * done(ChangeBooks) after a different books address is chosen.
 */
#include "shell/LoginWindow.h"

#include "data/Database.h"
#include "shell/BooksChoiceWindow.h"
#include "shell/PasswordHash.h"
#include "shell/ServerChoice.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

bool TryLogin(Session& session, const QString& role, const QString& typedPassword)
{
    // A login always names a role: without one every permission check would
    // fail and the operator shown would be blank.
    if (role.isEmpty()) {
        session.Messages().Show(kChooseOperator, QStringLiteral("补全资料"), ui::Icon::Warning);
        return false;
    }
    // Set before the password check, so a failed attempt still leaves this role as the current
    // operator.
    session.CurrentOperator = role;
    // The role is bound as a parameter, and the stored value is only compared through
    // PasswordHash::Verify.
    const QString stored = session.Db().ScalarText(QStringLiteral("select 密码 from 员工类别 where 员工类别=?"), {role});
    if (!PasswordHash::Verify(stored, typedPassword)) {
        session.Messages().Show(kWrongPassword, kWrongPasswordTitle, ui::Icon::Error);
        return false;
    }
    // Only a verified password reaches this line.
    session.OperationOk = true;
    return true;
}

LoginWindow::LoginWindow(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(QString());
    setModal(true);

    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("组合框_操作员"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("编辑框_密码"));
    m_password->setEchoMode(QLineEdit::Password);
    m_login = new QPushButton(QStringLiteral("登入"), this);
    m_login->setObjectName(QStringLiteral("按钮_登入"));
    m_quit = new QPushButton(QStringLiteral("退出"), this);
    m_quit->setObjectName(QStringLiteral("按钮_退出"));
    m_books = new QPushButton(QStringLiteral("帐套…"), this);
    m_books->setObjectName(QStringLiteral("按钮_帐套"));
    // Not auto-default, so pressing Enter logs in rather than opening the books choice.
    m_books->setAutoDefault(false);
    auto* booksName = new QLabel(BooksName(m_session.Db().Path()), this);
    booksName->setObjectName(QStringLiteral("标签_帐套"));
    // Enter in the password box logs in.
    m_login->setDefault(true);
    m_quit->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作员："), m_operator);
    form->addRow(QStringLiteral("密  码："), m_password);
    form->addRow(QStringLiteral("帐  套："), booksName);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_books);
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addWidget(m_quit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(280);

    ui::FillComboFromTable(m_session.Db(), QStringLiteral("员工类别"), m_operator);
    // Preselects the session's current operator in the newly filled list.
    m_operator->setCurrentIndex(ui::FindComboItemIndex(m_session.CurrentOperator, m_operator));
    // Focus starts in the password box, so the user can type and press Enter.
    m_password->setFocus();

    connect(m_login, &QPushButton::clicked, this, &LoginWindow::login);
    connect(m_quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_books, &QPushButton::clicked, this, &LoginWindow::chooseBooks);
}

void LoginWindow::chooseBooks()
{
    // The books file is named by an empty address.
    const QString current = m_session.Db().IsServer() ? m_session.Db().Path() : QString();
    // Passing the current address lets the choice window preselect the books now open. The
    // comparison below then treats choosing those same books again as no change.
    BooksChoiceWindow choice(current, m_session.Messages(), this);
    // Cancelling, or choosing the books already open, leaves the login window open.
    if (choice.exec() != QDialog::Accepted || choice.Address() == current)
        return;
    m_chosenBooks = choice.Address();
    // ChangeBooks is a result code distinct from Accepted and Rejected, so the caller can tell a
    // books change from a login or a quit.
    done(ChangeBooks);
}

void LoginWindow::login()
{
    // With no selection, as when the operator list is empty, an empty role is passed, and TryLogin
    // refuses it with its own message.
    const QString role = m_operator->currentIndex() < 0 ? QString() : m_operator->currentText();
    if (TryLogin(m_session, role, m_password->text()))
        accept();
}

} // namespace shell
