/*
 * Lets the user choose between the local books file and a PostgreSQL server address, starting from
 * the current address. The constructor parses that address to preselect a radio button and fill
 * the server fields. Toggling the server button enables or disables those fields. OK runs choose,
 * which checks the fields and stores the result in m_address before accepting. Cancel rejects and
 * leaves m_address empty.
 */
#include "shell/BooksChoiceWindow.h"

#include "shell/ServerChoice.h"
#include "ui/Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace shell {

BooksChoiceWindow::BooksChoiceWindow(const QString& currentAddress, ui::Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("BooksChoiceWindow"));
    setWindowTitle(kBooksChoiceTitle);
    m_local = new QRadioButton(kLocalBooks, this);
    m_local->setObjectName(QStringLiteral("单选_本机帐本"));
    m_server = new QRadioButton(QStringLiteral("服务器帐本（PostgreSQL）"), this);
    m_server->setObjectName(QStringLiteral("单选_服务器帐本"));
    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("编辑框_主机"));
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("编辑框_端口"));
    // Covers the whole TCP port range; 5432 stays when the current address is not a server.
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    m_database = new QLineEdit(this);
    m_database->setObjectName(QStringLiteral("编辑框_数据库"));
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("编辑框_用户"));

    // Any address ParseServerAddress rejects preselects the local books and leaves the server
    // fields at their defaults.
    const auto chosen = ParseServerAddress(currentAddress);
    (chosen ? m_server : m_local)->setChecked(true);
    if (chosen) {
        m_host->setText(chosen->host);
        m_port->setValue(chosen->port);
        m_database->setText(chosen->database);
        m_user->setText(chosen->user);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("主机："), m_host);
    form->addRow(QStringLiteral("端口："), m_port);
    form->addRow(QStringLiteral("数据库："), m_database);
    form->addRow(QStringLiteral("用户："), m_user);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_local);
    layout->addWidget(m_server);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_server, &QRadioButton::toggled, this, &BooksChoiceWindow::enableServerFields);
    connect(buttons, &QDialogButtonBox::accepted, this, &BooksChoiceWindow::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called once by hand because toggled fires only on a change, so the fields must be put in the
    // right state at the start.
    enableServerFields();
}

void BooksChoiceWindow::enableServerFields()
{
    for (QWidget* w : {static_cast<QWidget*>(m_host), static_cast<QWidget*>(m_port), static_cast<QWidget*>(m_database),
                       static_cast<QWidget*>(m_user)})
        w->setEnabled(m_server->isChecked());
}

void BooksChoiceWindow::choose()
{
    // The books file is recorded as an empty address.
    if (m_local->isChecked()) {
        m_address.clear();
        accept();
        return;
    }
    const ServerChoice server{m_host->text().trimmed(), m_port->value(), m_database->text().trimmed(),
                              m_user->text().trimmed()};
    QString error;
    // Blank trimmed fields get their own message before the parser is asked.
    if (server.host.isEmpty() || server.database.isEmpty() || server.user.isEmpty()) {
        m_messages.Show(kServerFieldsMissing, kBooksChoiceTitle, ui::Icon::Warning);
        return;
    }
    // The assembled address is parsed back so that a value the parser would refuse later is caught
    // here, with the parser's own error text. On either failure the dialog stays open.
    if (!ParseServerAddress(server.Address(), &error)) {
        m_messages.Show(error, kBooksChoiceTitle, ui::Icon::Warning);
        return;
    }
    m_address = server.Address();
    accept();
}

} // namespace shell
