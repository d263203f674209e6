#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTableWidget;

namespace shell {
class Session;
}

namespace warehouse::repairs {

// "收发货标签打印": keeps the frequent receivers of shipping labels and
// prints the label of the one chosen, with the fields ticked under 打印信息.
class LabelPrintWindow : public QWidget {
    Q_OBJECT
public:
    LabelPrintWindow(shell::Session& session, QWidget* parent);

    // The lines of the label shown in the preview; empty when no receiver is shown.
    QStringList LabelShown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void fillReceivers();
    void add();
    void remove();
    void receiverChosen(QListWidgetItem* item);
    void showLabel();
    std::vector<bool> chosenFields() const;
    bool checkShown();
    void preview();
    void print();

    shell::Session& m_session;
    QListWidget* m_receivers = nullptr;
    QComboBox* m_supplier = nullptr;
    QComboBox* m_customer = nullptr;
    std::vector<QCheckBox*> m_fields;
    QTableWidget* m_label = nullptr;
    QString m_shownReceiver;
};

} // namespace warehouse::repairs
