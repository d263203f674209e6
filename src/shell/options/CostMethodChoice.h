#pragma once

#include "data/CostMethod.h"

#include <QString>

namespace shell {

class Session;

namespace CostMethodChoiceTexts {
inline const QString Label = QStringLiteral("成本核算：");
inline const QString QuestionTitle = QStringLiteral("更改成本核算");
// The method chosen.
inline const QString AskChange = QStringLiteral(
    "帐本中已经有单据。改为「%1」后，只有以后保存的进货单按新方法计算加权价：\n"
    "已保存的单据和现在的加权价都不重算，现有库存以现在的加权价为起点；\n"
    "修改或删除已保存的进货单时，仍按它保存时的方法退回。\n是否更改？");
} // namespace CostMethodChoiceTexts

// Makes `chosen` the costing method of the books. When it differs from the
// method they follow and they already hold documents, the user is asked
// first (否 by default); false when the user declines or the write fails,
// and nothing is stored then.
bool ChooseCostMethod(Session& session, data::CostMethod chosen);

} // namespace shell
