/*
 * Holds the home screen's captions, together with the menu command names that its cards, lists and
 * charts pass to the opener HomeWidget was given.
 */
#pragma once

#include <QString>

// Every text of the home screen.
namespace home::texts {

inline const QString Today = QStringLiteral("今日");
inline const QString ThisMonth = QStringLiteral("本月");
inline const QString Sales = QStringLiteral("销售额");
inline const QString GrossProfit = QStringLiteral("毛利");
inline const QString Documents = QStringLiteral("单据数");
inline const QString Cash = QStringLiteral("现金余额");
inline const QString Bank = QStringLiteral("银行存款");
inline const QString Customers = QStringLiteral("客户欠款");
inline const QString Suppliers = QStringLiteral("欠供应商");
inline const QString Processors = QStringLiteral("欠加工商");
// The 30 days here matches today.addDays(-30) in ComputeHomeFigures, so change both together.
inline const QString ShortGoods = QStringLiteral("近30天售出、库存不足的货品");
inline const QString OpenTasks = QStringLiteral("待办事务");
// Twelve matches ChartMonths in HomeFigures.h.
inline const QString MonthsChart = QStringLiteral("近12个月销售额与毛利");
inline const QString ExpensesChart = QStringLiteral("本月费用开支");
inline const QString NoExpenses = QStringLiteral("本月尚无开支");
// Passed to ShowShares in fillQuick together with the count 7.
inline const QString Others = QStringLiteral("其它");
inline const QString Loading = QStringLiteral("正在计算……");
// %1 receives the stock as formatted by money::QuantityText.
inline const QString Stock = QStringLiteral("库存 %1");
inline const QString None = QStringLiteral("无");

// The menu commands the items open.
inline const QString OpenSalesReport = QStringLiteral("销售业务报表");
inline const QString OpenProfit = QStringLiteral("利润表");
inline const QString OpenSearch = QStringLiteral("业务查找");
// Both the cash card and the bank card open this command.
inline const QString OpenAccounts = QStringLiteral("现金银行");
inline const QString OpenCollections = QStringLiteral("销售收款");
inline const QString OpenPayments = QStringLiteral("采购付款");
inline const QString OpenProcessingPayments = QStringLiteral("加工付款");
inline const QString OpenPurchase = QStringLiteral("采购入库");
inline const QString OpenTasksWindow = QStringLiteral("事务管理");
inline const QString OpenExpenses = QStringLiteral("费用开支");

} // namespace home::texts
