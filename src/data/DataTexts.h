#pragma once

#include <QString>

// What the data layer says about a books file that cannot be used; each
// follows the file named by the caller ("备份文件" + "已损坏（…）").
namespace data::texts {
inline const QString NotBooks = QStringLiteral("不是本程序的帐本文件");
inline const QString Damaged = QStringLiteral("已损坏（%1）");
inline const QString MissingTable = QStringLiteral("缺少数据表「%1」");
inline const QString MissingColumn = QStringLiteral("数据表「%1」缺少列「%2」");
inline const QString NoRoles = QStringLiteral("没有任何操作员类别，无法登录");
inline const QString NoPaymentMethods = QStringLiteral("没有任何收付款方式");
inline const QString CheckStopped = QStringLiteral("检查已取消");
inline const QString CannotRead = QStringLiteral("无法读取");
} // namespace data::texts
