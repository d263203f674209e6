/*
 * Keeps the openers registered by number prefix. For a number, it checks in turn its kind, a
 * non-empty opener, the permission of the kind's menu command and the document's stored position,
 * and only then calls the opener.
 */
#include "documents/DocumentOpeners.h"

#include "data/DocumentKinds.h"
#include "documents/DocumentPositions.h"
#include "documents/DocumentTexts.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "ui/Messages.h"

#include <map>

namespace documents {

namespace {

std::map<QString, StoredOpener>& openers()
{
    static std::map<QString, StoredOpener> registry;
    return registry;
}

} // namespace

void RegisterStoredOpener(const QString& prefix, StoredOpener opener) { openers()[prefix] = std::move(opener); }

bool OpenStoredDocument(shell::Session& session, QWidget* parent, const QString& number)
{
    const data::DocumentKindInfo* kind = data::KindOfNumber(number);
    if (!kind)
        return false;
    const auto it = openers().find(kind->prefix);
    // An empty function registered for a prefix counts as no opener.
    if (it == openers().end() || !it->second)
        return false;
    if (!shell::CheckPermissions(session, shell::CommandPermissions(kind->menuCommand)))
        return false;
    // A negative position is read as the document no longer being stored.
    if (DocumentPosition(session.Db(), kind->headerTable, number) < 0) {
        session.Messages().Show(Texts::DocumentGone);
        return false;
    }
    return it->second(session, parent, number);
}

} // namespace documents
