#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell {

class Session;

inline const QString kWrongPassword = QStringLiteral("密码错误");
inline const QString kWrongPasswordTitle = QStringLiteral("错误");
inline const QString kChooseOperator = QStringLiteral("请选择操作员！");

// Checks the typed password against the chosen role's stored one.
// Sets session.CurrentOperator to the role name (empty when none is chosen).
bool TryLogin(Session& session, const QString& role, const QString& typedPassword);

// The modal login: accepted after a good login (session.OperationOk set),
// rejected by "退出" or closing, which ends the program. It names the books
// open (the connection's path); "帐套…" chooses others, which ends it with
// ChangeBooks and the choice in ChosenBooks().
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(Session& session, QWidget* parent = nullptr);
    static constexpr int ChangeBooks = 2;
    QString ChosenBooks() const { return m_chosenBooks; }

private:
    void login();
    void chooseBooks();

    Session& m_session;
    QComboBox* m_operator;
    QLineEdit* m_password;
    QPushButton* m_login;
    QPushButton* m_quit;
    QPushButton* m_books;
    QString m_chosenBooks;
};

} // namespace shell
