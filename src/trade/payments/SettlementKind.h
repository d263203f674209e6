#pragma once

#include "documents/posting/SettlementKind.h"
#include "trade/MoneyPosting.h"

#include <QString>

namespace trade::payments {

// 付款类型 / 收款类型
enum SettlementType { PayOpenDocuments = 0, PayInAdvance = 1, UseAdvance = 2 };

// The kinds of money settlement; the type is the one of every settling
// document.
using posting::SettlementKind;

const SettlementKind& PurchasePaymentKind();
const SettlementKind& SalesCollectionKind();
const SettlementKind& ProcessingPaymentKind();

} // namespace trade::payments
