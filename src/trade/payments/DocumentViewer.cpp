/*
 * Keeps a registry from document table names to a menu command and an opener, and opens the
 * document a payment settled. Before opening, it checks the role's permission for that command and
 * that the document still exists. It then uses the registered opener or falls back to the trade
 * stored-document opener.
 */
#include "trade/payments/DocumentViewer.h"

#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "trade/DocumentBrowse.h"
#include "trade/RegisterTrade.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"

#include <map>

namespace trade::payments {

namespace {

struct Viewer {
    QString command;
    DocumentOpener opener;
};

std::map<QString, Viewer>& viewers()
{
    // A function-local static exists before the first registration, whatever order static
    // initialisation runs in.
    static std::map<QString, Viewer> v;
    return v;
}

} // namespace

void SetDocumentOpener(const QString& documentTable, const QString& command, DocumentOpener opener)
{
    // Registering the same table again replaces the earlier entry.
    viewers()[documentTable] = {command, std::move(opener)};
}

bool OpenSettledDocument(shell::Session& session, const QString& documentTable, const QString& number,
                         QWidget* parent)
{
    const auto it = viewers().find(documentTable);
    const bool plugged = it != viewers().end() && it->second.opener;
    // Without a registered opener, 采购单 maps to the 采购入库 command and any other table to 销售出库.
    const QString command = plugged ? it->second.command
                            : documentTable == QLatin1String("采购单") ? QStringLiteral("采购入库")
                                                                       : QStringLiteral("销售出库");
    // The document opens in its own window, which the role may not be allowed to use.
    if (!shell::CheckPermissions(session, shell::CommandPermissions(command)))
        return false;
    // A negative position means the number is no longer in the table.
    if (trade::DocumentPosition(session.Db(), documentTable, number) < 0) {
        session.Messages().Show(trade::Texts::DocumentGone);
        return false;
    }
    // Opens the number through the trade opener registered by document prefix.
    if (!plugged)
        return trade::OpenStoredDocument(session, parent, number);
    it->second.opener(session, number, parent);
    return true;
}

} // namespace trade::payments
