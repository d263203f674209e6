#pragma once

namespace finance {

// 删除单据 of other income, expenses and bank transfers: the money goes
// back to the accounts it was posted to, then header and lines are removed.
void RegisterMoneyDeleters();

} // namespace finance
