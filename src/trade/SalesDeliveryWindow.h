#pragma once

#include "trade/GoodsDocumentWindow.h"

namespace trade {

// "销售出库": goods sold to a customer out of a warehouse.
class SalesDeliveryWindow : public GoodsDocumentWindow {
    Q_OBJECT
public:
    SalesDeliveryWindow(shell::Session& session, QWidget* parent);

    // Opens the window on a stored delivery for another window ("查看单据"),
    // after the menu command's permission check; nullptr when refused or
    // when no delivery has the number.
    static SalesDeliveryWindow* OpenStored(shell::Session& session, QWidget* parent, const QString& number);

protected:
    void presetNew() override;
    void printDocument() override;
};

} // namespace trade
