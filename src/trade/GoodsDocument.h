#pragma once

#include "trade/GoodsLine.h"

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}
namespace shell {
class Session;
}

namespace trade {

// What tells a purchase receipt from a sales delivery: its tables, columns,
// the direction of its stock and the texts of its failures.
struct DocumentKind {
    QString table;          // 采购单 / 销售单
    QString prefix;         // JH / XS
    QString partnerColumn;  // 供应商ID / 客户ID
    QString methodColumn;   // 付款方式 / 收款方式
    QString openColumn;     // 未付款 / 未收款
    QString partnerTable;   // 供应商资料 / 客户资料
    bool inbound;           // stock comes in (receipt) or goes out (delivery)
    QString writeHeader;    // "写采购单失败！"
    QString writeBalance;   // "写应付款失败！"
    QString settled;        // refusal of a document already paid / collected
};

const DocumentKind& ReceiptKind();
const DocumentKind& DeliveryKind();

// The header of a receipt or delivery. method: 0 挂帐, 1 现金, 2 银行转帐.
struct DocumentHeader {
    QString number;
    QDate date;
    int partnerId = 0;
    int warehouseId = 0;
    int salespersonId = 0;
    int method = 0;
    int accountId = 0;   // only when method is not 0
    double amount = 0;   // 金额
    double open = 0;     // 未付款 / 未收款
    QString remark;
    bool closed = false; // 封帐
    // The stored document as a window showed it (documents::StoredStamp);
    // a save refuses to overwrite a version saved since. Empty: no check.
    QString loadedStamp;
};

// The stored header of a document; nullopt when no document has the number.
std::optional<DocumentHeader> LoadDocumentHeader(data::Database& db, const DocumentKind& kind, const QString& number);

// Saves a document in one transaction: a stored one (storedNumber not
// empty) is first reversed with its stored values (money, stock, cost and
// lines), then the header and lines are posted with the values given. The
// total is the sum of the lines in cents. A document already settled by a
// payment or collection is refused inside the transaction. On success the
// header holds the number it was stored under and its amount; failures show
// their message and leave session.OperationOk false.
bool SaveGoodsDocument(shell::Session& session, const DocumentKind& kind, DocumentHeader& header,
                       const GoodsLines& lines, const QString& storedNumber);

// 删除单据 of a receipt or delivery, inside the delete's transaction: the
// money (account or partner balance), the stock and the weighted cost of
// its lines go back as a re-save would take them back, then its header and
// lines are removed. A document settled by a payment or collection is
// refused. Registered for both kinds by RegisterGoodsDocumentDeleters.
bool DeleteGoodsDocument(documents::SaveContext& save, const DocumentKind& kind, const QString& number);
void RegisterGoodsDocumentDeleters();

} // namespace trade
