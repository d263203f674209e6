#pragma once

#include <QString>

// What the data layer says about a books file that cannot be used; each
// follows the file named by the caller ("备份文件" + "已损坏（…）").
namespace data::texts {
inline const QString NotBooks = QStringLiteral("不是本程序的帐本文件");
inline const QString Damaged = QStringLiteral("已损坏（%1）");
inline const QString MissingTable = QStringLiteral("缺少数据表「%1」");
inline const QString MissingColumn = QStringLiteral("数据表「%1」缺少列「%2」");
inline const QString HasTrigger = QStringLiteral("含有触发器「%1」（数据表「%2」），本程序的帐本没有触发器");
inline const QString HasView = QStringLiteral("含有视图「%1」，本程序的帐本没有视图");
inline const QString UnknownObject = QStringLiteral("含有本程序没有的对象「%1」");
inline const QString UnknownTable = QStringLiteral("含有本程序没有的数据表「%1」");
inline const QString UnknownColumn = QStringLiteral("数据表「%1」含有本程序没有的列「%2」");
inline const QString ColumnDiffers = QStringLiteral("数据表「%1」的列「%2」与本程序的定义不同");
inline const QString ForeignConstraint = QStringLiteral("数据表「%1」带有本程序没有的约束（%2）");
inline const QString UnknownIndex = QStringLiteral("含有本程序没有的索引「%1」（数据表「%2」）");
inline const QString IndexDiffers = QStringLiteral("的索引「%1」与本程序的定义不同");
inline const QString BadFigures = QStringLiteral("含有无效的数值：%1");
inline const QString MoreBadFigures = QStringLiteral("等");
// Table, key column, key, column, value.
inline const QString BadFigure = QStringLiteral("数据表「%1」中 %2=%3 的记录，「%4」为 %5");
inline const QString NoRoles = QStringLiteral("没有任何操作员类别，无法登录");
inline const QString NoPaymentMethods = QStringLiteral("没有任何收付款方式");
inline const QString CheckStopped = QStringLiteral("检查已取消");
inline const QString CannotRead = QStringLiteral("无法读取");
} // namespace data::texts
