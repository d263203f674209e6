#pragma once

#include "trade/GoodsDocument.h"

namespace trade {

// A sales delivery: stock out, and either money into an account at once or a
// receivable from the customer. The weighted cost is not touched.
inline bool SaveSalesDelivery(shell::Session& session, DocumentHeader& header, const GoodsLines& lines,
                              const QString& storedNumber = {})
{
    return SaveGoodsDocument(session, DeliveryKind(), header, lines, storedNumber);
}

inline std::optional<DocumentHeader> LoadSalesDelivery(data::Database& db, const QString& number)
{
    return LoadDocumentHeader(db, DeliveryKind(), number);
}

} // namespace trade
