#pragma once

#include "trade/GoodsDocument.h"

namespace trade {

// A purchase receipt: stock in, weighted cost, and either a payment from a
// money account at once or a payable to the supplier.
inline bool SavePurchaseReceipt(shell::Session& session, DocumentHeader& header, const GoodsLines& lines,
                                const QString& storedNumber = {})
{
    return SaveGoodsDocument(session, ReceiptKind(), header, lines, storedNumber);
}

inline std::optional<DocumentHeader> LoadPurchaseReceipt(data::Database& db, const QString& number)
{
    return LoadDocumentHeader(db, ReceiptKind(), number);
}

} // namespace trade
