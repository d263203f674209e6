/*
 * Copies what the goods window currently shows into the printing header structures and passes
 * them, with the shown lines, to the receipt or delivery printing functions.
 */
#include "trade/DocumentPrinting.h"

#include "trade/GoodsDocumentWindow.h"
#include "trade/printing/DocumentPrint.h"

namespace trade {

// The session is unused for receipts.
void PrintReceipt(shell::Session& session, GoodsDocumentWindow& window)
{
    (void)session;
    const ShownDocument shown = window.Shown();
    const ReceiptPrintHeader header{shown.number,  shown.date,        shown.warehouse,
                                    shown.partner, shown.salesperson, shown.remark};
    PrintPurchaseReceipt(&window, header, shown.lines);
}

void PrintDelivery(shell::Session& session, GoodsDocumentWindow& window)
{
    const ShownDocument shown = window.Shown();
    // The last field is true for method 0, the delivery on account.
    const DeliveryPrintHeader header{shown.number, shown.date, shown.partner, shown.salesperson, shown.remark,
                                     shown.method == 0};
    PrintSalesDelivery(session, &window, header, shown.lines);
}

} // namespace trade
