#pragma once

#include "trade/GoodsDocumentWindow.h"

namespace trade {

// "采购入库": goods bought from a supplier into a warehouse.
class PurchaseReceiptWindow : public GoodsDocumentWindow {
    Q_OBJECT
public:
    PurchaseReceiptWindow(shell::Session& session, QWidget* parent);

    // Opens the window on a stored receipt for another window ("查看单据"),
    // after the menu command's permission check; nullptr when refused or
    // when no receipt has the number.
    static PurchaseReceiptWindow* OpenStored(shell::Session& session, QWidget* parent, const QString& number);

protected:
    void presetNew() override;
    void printDocument() override;
};

} // namespace trade
