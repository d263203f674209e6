#pragma once

namespace trade::payments {

// 删除单据 of purchase payments, sales collections and processing payments.
void RegisterPaymentDeleters();

} // namespace trade::payments
