#pragma once

namespace warehouse::movements {

// 删除单据 of requisitions, returns and transfers: the stock of their lines
// goes back to where it came from, then header and lines are removed.
void RegisterMovementDeleters();

} // namespace warehouse::movements
