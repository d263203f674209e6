#pragma once

namespace warehouse::processing {

// 删除单据 of processing requisitions and assemblies.
void RegisterProcessingDeleters();

} // namespace warehouse::processing
