/*
 * Registers the three settlement windows and the quotation window with the main window under their
 * menu command names, passing each window type to RegisterWindow.
 */
#include "trade/payments/RegisterPayments.h"

#include "shell/MainWindow.h"
#include "trade/payments/PaymentWindows.h"
#include "trade/quotation/QuotationWindow.h"

void RegisterPaymentWindows(shell::MainWindow& main)
{
    main.RegisterWindow<trade::payments::PurchasePaymentWindow>(QStringLiteral("采购付款"));
    main.RegisterWindow<trade::payments::SalesCollectionWindow>(QStringLiteral("销售收款"));
    main.RegisterWindow<trade::payments::ProcessingPaymentWindow>(QStringLiteral("加工付款"));
    main.RegisterWindow<trade::quotation::QuotationWindow>(QStringLiteral("报价系统"));
}
