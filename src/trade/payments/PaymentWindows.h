#pragma once

#include "trade/payments/SettlementWindow.h"

namespace trade::payments {

const SettlementLayout& PurchasePaymentLayout();
const SettlementLayout& SalesCollectionLayout();
const SettlementLayout& ProcessingPaymentLayout();

// "采购付款": pays a supplier against his receipts, in advance, or out of an advance.
class PurchasePaymentWindow : public SettlementWindow {
public:
    // position >= 0 shows that stored payment (date order) instead of a new one.
    PurchasePaymentWindow(shell::Session& session, QWidget* parent, int position = -1)
        : SettlementWindow(session, PurchasePaymentKind(), PurchasePaymentLayout(), parent, position)
    {
    }
};

// "销售收款": the same for customers and their deliveries.
class SalesCollectionWindow : public SettlementWindow {
public:
    SalesCollectionWindow(shell::Session& session, QWidget* parent, int position = -1)
        : SettlementWindow(session, SalesCollectionKind(), SalesCollectionLayout(), parent, position)
    {
    }
};

// "加工付款": pays a processor against his assemblies.
class ProcessingPaymentWindow : public SettlementWindow {
public:
    ProcessingPaymentWindow(shell::Session& session, QWidget* parent)
        : SettlementWindow(session, ProcessingPaymentKind(), ProcessingPaymentLayout(), parent, -1)
    {
    }
};

} // namespace trade::payments
