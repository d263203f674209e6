#pragma once

#include "trade/GoodsDocumentWindow.h"

namespace trade {

// "销售出库": goods sold to a customer out of a warehouse.
class SalesDeliveryWindow : public GoodsDocumentWindow {
    Q_OBJECT
public:
    SalesDeliveryWindow(shell::Session& session, QWidget* parent);

    // A new delivery that books a surplus of the daily reconciliation:
    // paid by `method` into `accountId`, holding `line`, shown as changed
    // and stored only when the user saves it. The caller has checked the
    // permission.
    static bool OpenAdjustment(shell::Session& session, QWidget* parent, int method, int accountId,
                               const GoodsLine& line);

protected:
    void presetNew();
    void printDocument() override;
};

} // namespace trade
