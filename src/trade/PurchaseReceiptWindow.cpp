/*
 * Sets up the goods document window for purchase receipts: the traits bind it to the receipt kind,
 * the supplier, payment-method and payment-account combos with their labels, and the receipt's own
 * save prompt. A new window is preset before StartNew, and printing goes through PrintReceipt.
 */
#include "trade/PurchaseReceiptWindow.h"

#include "shell/Session.h"
#include "trade/DocumentPrinting.h"
#include "trade/TradeTexts.h"

#include <QComboBox>

namespace trade {

namespace {

DocumentWindowTraits receiptTraits()
{
    return {&ReceiptKind(),
            QStringLiteral("组合框_供应商"),
            QStringLiteral("供 应 商："),
            QStringLiteral("组合框_付款方式"),
            QStringLiteral("付款方式："),
            QStringLiteral("组合框_付款帐户"),
            QStringLiteral("付款帐户："),
            1,
            Texts::AskSaveReceipt,
            Texts::AskSaveReceiptTitle};
}

} // namespace

PurchaseReceiptWindow::PurchaseReceiptWindow(shell::Session& session, QWidget* parent)
    : GoodsDocumentWindow(session, receiptTraits(), parent)
{
    presetNew();
    StartNew();
}

void PurchaseReceiptWindow::presetNew()
{
    selectDefaultWarehouseAndSalesperson();
    // No supplier is chosen at first, unlike a delivery, which picks the first customer; the
    // payment method is set to the first combo item.
    m_partner->setCurrentIndex(-1);
    selectMethod(0);
}

void PurchaseReceiptWindow::printDocument() { PrintReceipt(session(), *this); }

} // namespace trade
