/*
 * Sets up the goods document window for sales deliveries: the customer, receipt-method and
 * receipt-account combos, and the general save prompt. A new delivery is preset to the first
 * customer and method 1. OpenAdjustment builds the same window filled with one line and marked as
 * changed, so the line is stored only when the user saves.
 */
#include "trade/SalesDeliveryWindow.h"

#include "shell/Session.h"
#include "trade/DocumentPrinting.h"
#include "trade/MoneyPosting.h"
#include "trade/TradeTexts.h"
#include "ui/ComboFill.h"
#include "ui/grid/LineGrid.h"

#include <QComboBox>

namespace trade {

namespace {

DocumentWindowTraits deliveryTraits()
{
    return {&DeliveryKind(),
            QStringLiteral("组合框_客户"),
            QStringLiteral("客    户："),
            QStringLiteral("组合框_收款方式"),
            QStringLiteral("收款方式："),
            QStringLiteral("组合框_收款帐户"),
            QStringLiteral("收款帐户："),
            2,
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

void SalesDeliveryWindow::printDocument() { PrintDelivery(session(), *this); }

bool SalesDeliveryWindow::OpenAdjustment(shell::Session& session, QWidget* parent, int method, int accountId,
                                         const GoodsLine& line)
{
    // The ordinary constructor runs first, so presetNew's defaults apply and are then overridden
    // below.
    auto* w = new SalesDeliveryWindow(session, parent);
    // The method is chosen before the account because choosing a method selects its default
    // account; setting the account afterwards leaves the given account selected.
    w->selectMethod(method);
    w->m_account->setCurrentIndex(ui::FindComboItemKey(accountId, w->m_account));
    w->m_grid->SetLines({line});
    // Without this mark the window would look unchanged, even though its line has not been stored.
    w->SetModified();
    w->show();
    return true;
}

} // namespace trade
