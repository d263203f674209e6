/*
 * Plugs the receipt and delivery windows into the main window under their document kinds' menu
 * commands. It also registers, by document prefix, how a stored document of each kind opens and
 * how goods and payment documents are deleted.
 */
#include "trade/RegisterTrade.h"

#include "data/DocumentKinds.h"
#include "documents/DocumentOpeners.h"
#include "shell/MainWindow.h"
#include "trade/GoodsDocument.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/payments/PaymentDeletion.h"

namespace trade {

void RegisterTradeWindows(shell::MainWindow& main)
{
    main.RegisterWindow<PurchaseReceiptWindow>(data::Kind(data::Prefix::Receipt).menuCommand);
    main.RegisterWindow<SalesDeliveryWindow>(data::Kind(data::Prefix::Delivery).menuCommand);
    // The openers and deleters need no main window, so RegisterTradeOpeners can also run on its
    // own.
    RegisterTradeOpeners();
}

void RegisterTradeOpeners()
{
    documents::RegisterStoredOpener(data::Prefix::Receipt, &documents::OpenStoredWindow<PurchaseReceiptWindow>);
    documents::RegisterStoredOpener(data::Prefix::Delivery, &documents::OpenStoredWindow<SalesDeliveryWindow>);
    RegisterGoodsDocumentDeleters();
    payments::RegisterPaymentDeleters();
}

} // namespace trade
