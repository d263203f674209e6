#pragma once

#include "trade/GoodsLine.h"

#include <QString>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace trade::quotation {

namespace Texts {
inline const QString Caption = QStringLiteral("报价系统");
inline const QString ChoosePlan = QStringLiteral("请选择方案！");
inline const QString EnterName = QStringLiteral("请输入方案名！");
inline const QString NameTaken = QStringLiteral("保存方案失败！方案名不能相同");
inline const QString Saved = QStringLiteral("保存成功！");
inline const QString NameLikeNumber = QStringLiteral("方案名不能与单据号相同！");
inline const QString DeleteFailed = QStringLiteral("删除方案失败！");
} // namespace Texts

// A plan's lines share 业务单货品表 with the goods documents, keyed by the
// plan's name where a document has its number. A name shaped like a
// document number (two capital letters and eleven digits) or equal to a
// stored number is refused, so no plan operation reaches a document's lines.
bool LooksLikeDocumentNumber(const QString& name);
bool IsStoredDocumentNumber(data::Database& db, const QString& name);
// The key of the plan with this name; 0 when there is none.
int PlanKey(data::Database& db, const QString& name);

// Stores a plan with its lines in one transaction. asNew: the name was typed
// for a new plan, and a plan of that name already stored refuses the save;
// otherwise the stored plan's lines are replaced (it is created when it no
// longer exists). Lines go in without any stock effect. Shows "保存成功！"
// on success; every failure shows its message.
bool SavePlan(shell::Session& session, const QString& name, const GoodsLines& lines, bool asNew);

// Deletes a stored plan and its lines; a name that is no stored plan shows
// "请选择方案！" and touches nothing.
bool DeletePlan(shell::Session& session, const QString& name);

// The lines of a stored plan; none for a name that is no stored plan.
GoodsLines LoadPlanLines(data::Database& db, const QString& name);

} // namespace trade::quotation
