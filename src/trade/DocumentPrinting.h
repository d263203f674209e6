#pragma once

namespace shell {
class Session;
}

namespace trade {

class GoodsDocumentWindow;

// Prints what the window shows (not what is stored), with a preview.
void PrintReceipt(shell::Session& session, GoodsDocumentWindow& window);
// Asks for the number of copies first (2 proposed for a delivery on account).
void PrintDelivery(shell::Session& session, GoodsDocumentWindow& window);

} // namespace trade
