#pragma once

namespace warehouse::repairs {

// 删除单据 of repair shipments, repair returns and customer pickups.
void RegisterRepairDeleters();

} // namespace warehouse::repairs
