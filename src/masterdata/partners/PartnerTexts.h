#pragma once

#include "masterdata/EditTexts.h"

#include <QString>

// What the partner and region windows say, shared by rules, windows and tests.
namespace masterdata::PartnerTexts {

inline const QString& SaveQuestion = edittexts::SaveQuestion;

inline const QString CustomerSaveFailed = QStringLiteral("保存客户资料失败！");
inline const QString SupplierSaveFailed = QStringLiteral("写供应商资料失败！");
inline const QString LogisticsSaveFailed = QStringLiteral("保存物流公司资料失败！");
inline const QString NameEmpty = QStringLiteral("名称不能为空！");
inline const QString RegionSaveFailed = QStringLiteral("写地区表失败！");
inline const QString RegionNameEmpty = QStringLiteral("请输入类别名称！");
inline QString DeleteQuestion(const QString& name) { return edittexts::DeleteQuestion.arg(name); }

// Refusals: a delete that would leave documents or money without their partner.
inline const QString CustomerUsed = QStringLiteral("该客户已经有业务单据，不能被删除");
inline const QString CustomerOwes = QStringLiteral("该客户还有未结清的应收款或预收款，不能被删除");
inline const QString SupplierUsed = QStringLiteral("该供应商已经有业务单据，不能被删除");
inline const QString SupplierOwed = QStringLiteral("该供应商还有未结清的应付款或预付款，不能被删除");
inline const QString RegionHasMembers = QStringLiteral("该地区还有客户或供应商，不能被删除");
inline const QString RegionHasChildren = QStringLiteral("该地区还有下级地区，不能被删除");
inline const QString RegionParentInvalid = QStringLiteral("从属地区不能是该地区本身或它的下级地区！");
inline const QString DeleteFailed = QStringLiteral("删除失败！");

} // namespace masterdata::PartnerTexts
