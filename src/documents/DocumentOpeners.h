#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace shell {
class Session;
}

namespace documents {

// Opens the window of a document kind on the stored document with that
// number; false when it could not.
using StoredOpener = std::function<bool(shell::Session& session, QWidget* parent, const QString& number)>;

// Each window library registers how its kinds open (from the program's
// command registration); the kind is named by its prefix.
void RegisterStoredOpener(const QString& prefix, StoredOpener opener);

// Opens a stored document in its own window at that document: checks the
// permission of the menu command of its kind first (a refusal has been
// shown), then that the document is stored ("该单据已经不存在！" otherwise).
// False when refused, unknown or not opened.
bool OpenStoredDocument(shell::Session& session, QWidget* parent, const QString& number);

} // namespace documents
