#pragma once

#include "trade/GoodsLine.h"
#include "trade/printing/CompanyPrintSettings.h"
#include "ui/print/PrintTable.h"

#include <QDate>
#include <QString>

class QWidget;

namespace shell {
class Session;
}

namespace trade {

// What a receipt window shows in its header, as printed.
struct ReceiptPrintHeader {
    QString number;
    QDate date;
    QString warehouse;
    QString supplier;
    QString salesperson;
    QString remark;
};

// What a delivery window shows in its header, as printed.
struct DeliveryPrintHeader {
    QString number;
    QDate date;
    QString customer;
    QString salesperson;
    QString remark;
    bool onAccount = false; // 挂帐: two copies are proposed
};

// The printed purchase receipt "采购入库单": the lines from line 1 down to the
// line before the first one without a code, the total with its capital form,
// the maker line, the remark and the supplier.
ui::PrintTable PurchaseReceiptTable(const ReceiptPrintHeader& header, const GoodsLines& lines);

// The printed delivery note "销售出库单" in `copies` copies one below the
// other, each with its copy caption beside the lines; the company block goes
// on copy 1 and the collection line on copy 2, as the settings say.
ui::PrintTable SalesDeliveryTable(const DeliveryPrintHeader& header, const GoodsLines& lines,
                                  const CompanyPrintSettings& settings, int copies);

// Two copies for a delivery on account, one otherwise.
int ProposedDeliveryCopies(bool onAccount);

// "打印" of the receipt window: the preview of the receipt.
void PrintPurchaseReceipt(QWidget* parent, const ReceiptPrintHeader& header, const GoodsLines& lines);

// "打印" of the delivery window: asks for the number of copies, then shows the
// preview with the company settings of the books. False when the user cancels.
bool PrintSalesDelivery(shell::Session& session, QWidget* parent, const DeliveryPrintHeader& header,
                        const GoodsLines& lines);

} // namespace trade
