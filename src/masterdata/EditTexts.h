#pragma once

#include <QString>

// What every master-data edit window asks and refuses in the same words.
namespace masterdata::edittexts {

inline const QString SaveQuestion = QStringLiteral("内容已经改动？是否保存");
inline const QString SaveQuestionTitle = QStringLiteral("保存确认");

inline const QString ChooseItemToDelete = QStringLiteral("请选择要删除的项目");
inline const QString DeleteQuestion = QStringLiteral("是否删除 %1 ？");
inline const QString DeleteTitle = QStringLiteral("确认删除");

} // namespace masterdata::edittexts
