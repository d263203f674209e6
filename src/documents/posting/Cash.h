#pragma once

namespace documents {
class SaveContext;
}

namespace posting {

// Moves the balance of a money account, and of its parent account when it
// has one, by a signed amount (positive: money comes in); balances are
// written rounded to the cent. Both updates must find their row; a failure
// fails the save with "写现金银行失败！".
bool PostCash(documents::SaveContext& save, int accountId, double amount);
// The exact reverse of PostCash.
bool ReverseCash(documents::SaveContext& save, int accountId, double amount);

} // namespace posting
