#pragma once

#include "trade/GoodsDocumentWindow.h"

namespace trade {

// "采购入库": goods bought from a supplier into a warehouse.
class PurchaseReceiptWindow : public GoodsDocumentWindow {
    Q_OBJECT
public:
    PurchaseReceiptWindow(shell::Session& session, QWidget* parent);

protected:
    void presetNew();
    void printDocument() override;
};

} // namespace trade
