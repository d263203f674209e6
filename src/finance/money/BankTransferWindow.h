#pragma once

#include "documents/DocumentWindow.h"
#include "finance/money/BankTransfer.h"

class QComboBox;
class QLineEdit;

namespace finance {

// "银行存取款": one transfer between two of the shop's accounts; the rules
// of BankTransfer.h save it.
class BankTransferWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    BankTransferWindow(shell::Session& session, QWidget* parent);

    // Opens a new transfer booking a reconciliation's difference, after the
    // permission check of "银行存取款"; nullptr when refused.
    static BankTransferWindow* OpenPrefilled(shell::Session& session, QWidget* parent, const TransferRequest& request);

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;

private:
    void build();

    QLineEdit* m_amount = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
};

} // namespace finance
