#pragma once

#include "trade/MoneyPosting.h"
#include "trade/payments/SettlementKind.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}
namespace shell {
class Session;
}

namespace trade::payments {

// A payment, collection or processing payment as its window hands it over.
// method: 0 现金, 1 银行转帐 (the index of the window's method combo).
struct PaymentHeader {
    QString number;
    QDate date;
    int partnerId = 0;
    int type = PayOpenDocuments;
    int method = 0;
    int accountId = 0;
    int salespersonId = 0;
    QString remark;
    double amount = 0; // parsed once from the amount box, in cents
    // The stored payment as the window showed it (documents::StoredStamp);
    // a save refuses to overwrite a version saved since. Empty: no check.
    QString loadedStamp;
};

// The partner's documents with an open amount, in the order they were
// stored: date, number and the open amount as `due`, unticked.
std::vector<AllocationRow> ListOpenDocuments(data::Database& db, const SettlementKind& kind, int partnerId);
// The partner's unused advance (预付款 / 预收款); 0 for a kind without advances.
double PrepaidBalance(data::Database& db, const SettlementKind& kind, int partnerId);

// "自动付款": with no amount, every row is settled in full and the result is
// their sum; with an amount, it is spread over the rows in their order, each
// taking at most its open amount, and what no row can take stays unallocated
// (the save then refuses the difference). Rows the amount does not reach are
// left unticked. Returns the amount the box should show.
double AutoAllocate(std::vector<AllocationRow>& rows, std::optional<double> amount);

// The sum of the ticked rows' settled amounts, in cents.
double TickedTotal(const std::vector<AllocationRow>& rows);

// Saves a payment in one transaction. A stored one (storedNumber not empty)
// first gives its allocations, money and balances back with its stored
// values; a stored advance offset (type 2) is refused. Types 0 and 2 (and
// every processing payment) must settle exactly their amount over the
// ticked rows. Type 2 uses the advance as it stands inside the transaction.
// On success the header holds the number it was stored under.
bool SavePayment(shell::Session& session, const SettlementKind& kind, PaymentHeader& header,
                 const std::vector<AllocationRow>& rows, const QString& storedNumber = {});

// 删除单据 inside the delete's transaction: gives the allocations, money
// and balances back exactly as a re-save does, reopens the documents no
// other payment settles now, and removes the payment. Refused: an advance
// offset (what it took of the advance is not stored) and an advance that
// has been used since (the advance would go below zero).
bool DeletePayment(documents::SaveContext& save, const SettlementKind& kind, const QString& number);

// The stored header; a processing payment's amount is the sum of its allocations.
std::optional<PaymentHeader> LoadPayment(data::Database& db, const SettlementKind& kind, const QString& number);

} // namespace trade::payments
