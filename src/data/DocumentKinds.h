#pragma once

#include <QString>

#include <vector>

namespace data {

// The sixteen kinds of stored documents. Numbering, browsing, the
// consistency check, opening a stored document by its number and the
// business search all read this one table; no other place spells a prefix.
struct DocumentKindInfo {
    QString prefix;       // "JH": the first two letters of every number
    QString headerTable;  // 采购单
    QString lineTable;    // 业务单货品表; empty when the kind has no lines
    QString caption;      // the caption of its window: "采购入库"
    QString menuCommand;  // the menu item that opens its window: "采购入库"
    int permission = 0;   // the permission flag that menu item checks
};

// In the order of the business menus.
const std::vector<DocumentKindInfo>& DocumentKinds();
// nullptr for an unknown prefix, table or number.
const DocumentKindInfo* KindOfPrefix(const QString& prefix);
const DocumentKindInfo* KindOfTable(const QString& headerTable);
const DocumentKindInfo* KindOfNumber(const QString& number);

// The kind of each prefix, for the code that names one kind.
namespace Prefix {
inline const QString Receipt = QStringLiteral("JH");
inline const QString Delivery = QStringLiteral("XS");
inline const QString Payment = QStringLiteral("FK");
inline const QString Collection = QStringLiteral("SK");
inline const QString ProcessingPayment = QStringLiteral("JF");
inline const QString Requisition = QStringLiteral("ZL");
inline const QString Return = QStringLiteral("TL");
inline const QString Transfer = QStringLiteral("TB");
inline const QString ProcessingRequisition = QStringLiteral("JL");
inline const QString Assembly = QStringLiteral("JG");
inline const QString RepairShipment = QStringLiteral("FF");
inline const QString RepairReturn = QStringLiteral("FH");
inline const QString CustomerPickup = QStringLiteral("GQ");
inline const QString Income = QStringLiteral("SR");
inline const QString Expense = QStringLiteral("ZZ");
inline const QString BankTransfer = QStringLiteral("CQ");
} // namespace Prefix

// The registry entry of a prefix above; the prefix must be one of them.
const DocumentKindInfo& Kind(const QString& prefix);

} // namespace data
