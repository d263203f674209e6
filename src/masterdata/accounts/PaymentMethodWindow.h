#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace shell {
class Session;
}

namespace masterdata::accounts {

// "收付款方式": the default account of each way of paying; every choice is
// stored at once.
class PaymentMethodWindow : public QWidget {
    Q_OBJECT
public:
    PaymentMethodWindow(shell::Session& session, QWidget* parent);

    void SelectRow(int row);
    void ChooseAccount(int comboIndex);

private:
    shell::Session& m_session;
    QTreeWidget* m_list;
    QLineEdit* m_name;
    QComboBox* m_account;
};

} // namespace masterdata::accounts
