#pragma once

#include <QString>

class QWidget;

namespace shell {
class MainWindow;
class Session;
}

namespace trade {

// Plugs the goods document windows into their menu items.
void RegisterTradeWindows(shell::MainWindow& main);

// Opens the window of a stored receipt ("JH…") or delivery ("XS…") by its
// number, for windows that list documents ("查看单据"). The permission of
// the document's menu command is checked first. False when refused, when
// the prefix is not one of these or no document has the number.
bool OpenStoredDocument(shell::Session& session, QWidget* parent, const QString& number);

} // namespace trade
