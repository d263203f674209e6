#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace shell {
class Session;
}

namespace trade::payments {

// How "查看单据" shows a settled document: by default the receipt or
// delivery window opens it at its stored number (trade::OpenStoredDocument);
// another opener can be plugged in for a table.
using DocumentOpener = std::function<void(shell::Session& session, const QString& number, QWidget* parent)>;

// `documentTable` is 采购单 or 销售单; `command` the menu item whose
// permission the opened window needs (采购入库 / 销售出库).
// An empty opener restores the default.
void SetDocumentOpener(const QString& documentTable, const QString& command, DocumentOpener opener);

// Checks the permission of the window that shows the document, then opens
// it. False when refused (the refusal has been shown) or when no such
// document is stored.
bool OpenSettledDocument(shell::Session& session, const QString& documentTable, const QString& number,
                         QWidget* parent);

} // namespace trade::payments
