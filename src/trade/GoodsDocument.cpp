#include "trade/GoodsDocument.h"

#include "data/Database.h"
#include "data/Numbering.h"
#include "data/RecordSet.h"
#include "shell/Session.h"
#include "trade/DocumentBrowse.h"
#include "trade/Money.h"
#include "trade/MoneyPosting.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"

#include <cmath>

namespace trade {

const DocumentKind& ReceiptKind()
{
    static const DocumentKind kind{QStringLiteral("采购单"), QStringLiteral("JH"), QStringLiteral("供应商ID"),
                                   QStringLiteral("付款方式"), QStringLiteral("未付款"), QStringLiteral("供应商资料"),
                                   QStringLiteral("应付款"), true, Texts::WriteReceipt, Texts::WritePayable,
                                   Texts::ReceiptPaid};
    return kind;
}

const DocumentKind& DeliveryKind()
{
    static const DocumentKind kind{QStringLiteral("销售单"), QStringLiteral("XS"), QStringLiteral("客户ID"),
                                   QStringLiteral("收款方式"), QStringLiteral("未收款"), QStringLiteral("客户资料"),
                                   QStringLiteral("应收款"), false, Texts::WriteDelivery, Texts::WriteReceivable,
                                   Texts::DeliveryCollected};
    return kind;
}

std::optional<DocumentHeader> LoadDocumentHeader(data::Database& db, const DocumentKind& kind, const QString& number)
{
    data::RecordSet rs(db);
    rs.OpenRecordSet(QStringLiteral("select 单号, 日期, %1, 仓库ID, 员工ID, %2, 帐户ID, 金额, %3, 备注, 封帐 "
                                    "from %4 where 单号=?")
                         .arg(kind.partnerColumn, kind.methodColumn, kind.openColumn, kind.table),
                     data::RecordSet::Sql, {number});
    if (rs.IsEOF())
        return std::nullopt;
    DocumentHeader h;
    h.number = rs.Value(0).toString();
    h.date = QDate::fromString(rs.Value(1).toString().left(10), Qt::ISODate);
    h.partnerId = rs.Value(2).toInt();
    h.warehouseId = rs.Value(3).toInt();
    h.salespersonId = rs.Value(4).toInt();
    h.method = rs.Value(5).toInt();
    h.accountId = rs.Value(6).toInt();
    h.amount = rs.Value(7).toDouble();
    h.open = rs.Value(8).toDouble();
    h.remark = rs.Value(9).toString();
    h.closed = rs.Value(10).toInt() != 0;
    return h;
}

namespace {

bool fail(shell::Session& session, const QString& text)
{
    session.OperationOk = false;
    session.Messages().Show(text);
    return false;
}

// A receipt is settled once anything is paid (a receipt paid at once
// included); a delivery once a collection closed it or lowered its open
// amount. Settled documents keep their money effects.
bool isSettled(const DocumentKind& kind, const DocumentHeader& stored)
{
    if (stored.closed)
        return true;
    if (kind.inbound)
        return std::fabs(stored.amount - stored.open) > 0.0000001;
    return stored.method == 0 && std::fabs(stored.amount - stored.open) > 0.0000001;
}

bool moveMoney(shell::Session& session, const DocumentKind& kind, int method, int accountId, int partnerId,
               double amount, bool post)
{
    data::Database& db = session.Db();
    if (method != 0) {
        // A receipt takes money out of the account, a delivery puts it in.
        const bool add = kind.inbound ? !post : post;
        if (!PostCashAccount(db, accountId, amount, add))
            return fail(session, Texts::WriteCash);
        return true;
    }
    const QString sql = post ? QStringLiteral("update %1 set %2=%2+? where %3=?")
                             : QStringLiteral("update %1 set %2=%2-? where %3=?");
    if (!db.ExecuteChanging(sql.arg(kind.partnerTable, kind.balanceColumn, kind.partnerColumn), {amount, partnerId}))
        return fail(session, kind.writeBalance);
    return true;
}

bool reverseStored(shell::Session& session, const DocumentKind& kind, const QString& storedNumber)
{
    const auto stored = LoadDocumentHeader(session.Db(), kind, storedNumber);
    if (!stored)
        return fail(session, Texts::DocumentGone);
    if (isSettled(kind, *stored)) {
        session.OperationOk = false;
        session.Messages().Show(kind.settled, Texts::NoticeTitle, ui::Icon::Information);
        return false;
    }
    if (!moveMoney(session, kind, stored->method, stored->accountId, stored->partnerId, stored->amount, false))
        return false;
    return ReverseGoodsLines(session, storedNumber, stored->warehouseId, kind.inbound);
}

bool writeHeader(shell::Session& session, const DocumentKind& kind, const DocumentHeader& h,
                 const QString& storedNumber)
{
    data::Database& db = session.Db();
    const QVariantList values{h.number,
                              h.date,
                              h.partnerId,
                              h.warehouseId,
                              h.salespersonId,
                              h.method,
                              h.method != 0 ? h.accountId : 0,
                              h.amount,
                              h.open,
                              h.remark};
    bool ok;
    if (storedNumber.isEmpty()) {
        ok = db.ExecuteSql(QStringLiteral("insert into %1 (单号, 日期, %2, 仓库ID, 员工ID, %3, 帐户ID, 金额, %4, 备注) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(kind.table, kind.partnerColumn, kind.methodColumn, kind.openColumn),
                           values);
    } else {
        QVariantList params = values;
        params << storedNumber;
        ok = db.ExecuteChanging(QStringLiteral("update %1 set 单号=?, 日期=?, %2=?, 仓库ID=?, 员工ID=?, %3=?, 帐户ID=?, "
                                               "金额=?, %4=?, 备注=? where 单号=?")
                                    .arg(kind.table, kind.partnerColumn, kind.methodColumn, kind.openColumn),
                                params);
    }
    return ok || fail(session, kind.writeHeader);
}

} // namespace

bool SaveGoodsDocument(shell::Session& session, const DocumentKind& kind, DocumentHeader& header,
                       const GoodsLines& lines, const QString& storedNumber)
{
    session.OperationOk = false;
    data::Database& db = session.Db();
    const double total = LinesTotal(lines);
    if (kind.inbound && std::fabs(total) < 0.005) {
        session.Messages().Show(Texts::TotalZero);
        return false;
    }
    if (header.method != 0 && header.accountId == 0) {
        session.Messages().Show(Texts::ChooseAccount);
        return false;
    }
    if (!CheckGoodsLines(session, lines, true))
        return false;

    data::Transaction transaction(db);
    if (!transaction.Begun())
        return fail(session, kind.writeHeader);
    session.OperationOk = true;

    if (!storedNumber.isEmpty() && !reverseStored(session, kind, storedNumber))
        return false;

    DocumentHeader h = header;
    h.number = data::FreeDocumentNumber(db, kind.table, h.number, h.date, storedNumber);
    if (h.number.isEmpty())
        return fail(session, data::kNumbersExhausted);
    h.amount = total;
    // Only a document on account stays open; any other method clears the open amount.
    h.open = h.method == 0 ? total : 0;
    if (!writeHeader(session, kind, h, storedNumber))
        return false;
    if (!PostGoodsLines(session, lines, h.warehouseId, true, kind.inbound, h.number))
        return false;
    if (!moveMoney(session, kind, h.method, h.accountId, h.partnerId, total, true))
        return false;
    if (!transaction.Commit())
        return fail(session, kind.writeHeader);
    h.closed = false;
    header = h;
    return true;
}

} // namespace trade
