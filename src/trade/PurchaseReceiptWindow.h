#pragma once

#include "trade/GoodsDocumentWindow.h"

namespace trade {

// "采购入库": goods bought from a supplier into a warehouse.
class PurchaseReceiptWindow : public GoodsDocumentWindow {
    Q_OBJECT
public:
    PurchaseReceiptWindow(shell::Session& session, QWidget* parent);

    // Opens the window on a stored document for another window (查看单据,
    // the business search); the caller has checked the permission.
    static bool OpenStored(shell::Session& session, QWidget* parent, const QString& number);

protected:
    void presetNew();
    void printDocument() override;
};

} // namespace trade
