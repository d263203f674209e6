#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace ui {
class Messages;
}

namespace shell {

inline const QString kBooksChoiceTitle = QStringLiteral("帐套");
inline const QString kServerFieldsMissing = QStringLiteral("请填写服务器的主机、数据库和用户！");

// Where the books are: the books file beside the program, or a database
// on a PostgreSQL server (host, port, database, user; no password, which is
// asked when the books are opened). Accepted with the choice in Address():
// empty for the books file.
class BooksChoiceWindow : public QDialog {
    Q_OBJECT
public:
    BooksChoiceWindow(const QString& currentAddress, ui::Messages& messages, QWidget* parent = nullptr);
    QString Address() const { return m_address; }

private:
    void choose();
    void enableServerFields();

    ui::Messages& m_messages;
    QRadioButton* m_local;
    QRadioButton* m_server;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QString m_address;
};

} // namespace shell
