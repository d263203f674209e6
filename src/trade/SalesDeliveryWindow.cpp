#include "trade/SalesDeliveryWindow.h"

#include "shell/Permissions.h"
#include "shell/Session.h"
#include "trade/DocumentPrinting.h"
#include "trade/MoneyPosting.h"
#include "trade/TradeTexts.h"
#include "ui/ComboFill.h"

#include <QComboBox>

namespace trade {

namespace {

DocumentWindowTraits deliveryTraits()
{
    return {&DeliveryKind(),
            QStringLiteral("销售出库"),
            QStringLiteral("组合框_客户"),
            QStringLiteral("客    户："),
            QStringLiteral("组合框_收款方式"),
            QStringLiteral("收款方式："),
            QStringLiteral("组合框_收款帐户"),
            QStringLiteral("收款帐户："),
            2,
            shell::PermSales,
            Texts::AskSave,
            Texts::AskSaveTitle};
}

} // namespace

SalesDeliveryWindow::SalesDeliveryWindow(shell::Session& session, QWidget* parent)
    : GoodsDocumentWindow(session, deliveryTraits(), parent)
{
    presetNew();
    StartNew();
}

void SalesDeliveryWindow::presetNew()
{
    selectDefaultWarehouseAndSalesperson();
    // The customer with the lowest code, paid in cash into the default account.
    m_partner->setCurrentIndex(m_partner->count() > 0 ? 0 : -1);
    selectMethod(1);
}

void SalesDeliveryWindow::printDocument() { PrintDelivery(m_session, *this); }

SalesDeliveryWindow* SalesDeliveryWindow::OpenStored(shell::Session& session, QWidget* parent, const QString& number)
{
    if (!shell::CheckPermission(session, shell::PermSales))
        return nullptr;
    auto* w = new SalesDeliveryWindow(session, parent);
    if (!w->ShowNumber(number)) {
        delete w;
        return nullptr;
    }
    w->show();
    return w;
}

} // namespace trade
