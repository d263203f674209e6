#include "trade/RegisterTrade.h"

#include "shell/MainWindow.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/SalesDeliveryWindow.h"

namespace trade {

void RegisterTradeWindows(shell::MainWindow& main)
{
    main.RegisterWindow<PurchaseReceiptWindow>(QStringLiteral("采购入库"));
    main.RegisterWindow<SalesDeliveryWindow>(QStringLiteral("销售出库"));
}

bool OpenStoredDocument(shell::Session& session, QWidget* parent, const QString& number)
{
    if (number.startsWith(ReceiptKind().prefix))
        return PurchaseReceiptWindow::OpenStored(session, parent, number) != nullptr;
    if (number.startsWith(DeliveryKind().prefix))
        return SalesDeliveryWindow::OpenStored(session, parent, number) != nullptr;
    return false;
}

} // namespace trade
