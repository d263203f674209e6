/*
 * Holds, as inline constants, the captions, labels, column titles, choice lists and messages of
 * the report and search windows, grouped by window. Several lists are read by position, not by
 * text, so their order is part of the code. The chart choices map onto ChartChoice by index. The
 * goods detail titles put the tick column at index 7. The account types treat index 1 as
 * purchases. Texts with %1 or %2 are filled with QString::arg.
 */
#pragma once

#include <QString>
#include <QStringList>

// Every text the report and search windows show.
namespace reports::ReportTexts {

// Label of the total row; GoodsDetailReportWindow passes it to SetTotalRow.
inline const QString Total = QStringLiteral("合计");
inline const QString Refresh = QStringLiteral("刷新");
inline const QString Print = QStringLiteral("打印");
inline const QString StartDate = QStringLiteral("开始日期：");
inline const QString EndDate = QStringLiteral("结束日期：");
inline const QString PeriodLabel = QStringLiteral("时间段：");
// Shown by ReportWindow::checkedPeriod when the end date is earlier than the start; equal dates
// pass.
inline const QString EndBeforeStart = QStringLiteral("注意，结束日期不能在开始日期之前！");
inline const QString StartAfterEnd = QStringLiteral("注意，开始日期不能在结束日期之后！");

// The chart beside a report's table
inline const QString ChartLabel = QStringLiteral("图表：");
// Order matters: ReportWindow::chosenChart casts the current index straight to ChartChoice. Index
// 0 must therefore be the no-chart choice, then by month, then top 20. Reordering or inserting
// items shifts every later choice.
inline const QStringList ChartChoices = {QStringLiteral("不显示图表"), QStringLiteral("按月"), QStringLiteral("前20项")};
inline const QStringList ProfitSeries = {QStringLiteral("收入"), QStringLiteral("支出"), QStringLiteral("利润")};
inline const QStringList SalesSeries = {QStringLiteral("销售额"), QStringLiteral("收款")};
inline const QStringList PurchaseSeries = {QStringLiteral("采购额"), QStringLiteral("付款")};
// showChart fills %1 with the report's title when 按月 is chosen, and uses TopTitle below for 前20项.
inline const QString ByMonthTitle = QStringLiteral("%1（按月）");
inline const QString TopTitle = QStringLiteral("%1（前20项）");

// 利润表
inline const QString ProfitCaption = QStringLiteral("利润表");
inline const QStringList ProfitTypes = {QStringLiteral("日利润"), QStringLiteral("月利润"), QStringLiteral("年利润")};
inline const QString ProfitTypeLabel = QStringLiteral("类型：");
inline const QString ProfitStartLabel = QStringLiteral("始日期：");
inline const QString ProfitEndLabel = QStringLiteral("终日期：");
inline const QStringList ProfitTitles = {QStringLiteral("序号"), QStringLiteral("收支项目"), QStringLiteral("收入金额"),
                                         QStringLiteral("支出金额"), QStringLiteral("利润")};
inline const QString OtherIncome = QStringLiteral("其它收入");
inline const QString RequisitionCost = QStringLiteral("领料成本");
inline const QString ReturnIncome = QStringLiteral("退料收入");

// 销售业务报表, 采购业务报表 and their details
inline const QString SalesSummaryCaption = QStringLiteral("销售业务汇总报表");
inline const QString PurchaseSummaryCaption = QStringLiteral("采购业务汇总表");
inline const QString SalesDetailCaption = QStringLiteral("销售业务明细报表");
inline const QString PurchaseDetailCaption = QStringLiteral("采购业务明细报表");
inline const QString Detail = QStringLiteral("明细");
// This list and PurchasePeriods differ only in their first entry, so code that reads either by
// index sees the same choices from index 1 on.
inline const QStringList SalesPeriods = {QStringLiteral("1个月"), QStringLiteral("3个月"), QStringLiteral("6个月"),
                                         QStringLiteral("一年"), QStringLiteral("三年")};
inline const QStringList PurchasePeriods = {QStringLiteral("30天"), QStringLiteral("3个月"), QStringLiteral("6个月"),
                                            QStringLiteral("一年"), QStringLiteral("三年")};
inline const QStringList SalesSummaryTitles = {
    QStringLiteral("客户"),     QStringLiteral("本期新增现款"), QStringLiteral("本期新增挂帐"),
    QStringLiteral("本期业务合计"), QStringLiteral("本期预收"),   QStringLiteral("本期挂帐收款"),
    QStringLiteral("实际应收额")};
inline const QStringList PurchaseSummaryTitles = {
    QStringLiteral("供应商"),   QStringLiteral("本期新增现款"), QStringLiteral("本期新增挂帐"),
    QStringLiteral("本期业务合计"), QStringLiteral("本期预付"),   QStringLiteral("本期挂帐付款"),
    QStringLiteral("实际应付额")};
inline const QString ChooseCustomer = QStringLiteral("请选择客户！");
inline const QString ChooseSupplier = QStringLiteral("请选择供应商！");
// PartnerDetailWindow builds its five columns from these by index 0 to 4: number, date, type,
// method and amount.
inline const QStringList DetailTitles = {QStringLiteral("序号"), QStringLiteral("日期"), QStringLiteral("交易类型"),
                                         QStringLiteral("收款方式"), QStringLiteral("金额")};
inline const QString Sale = QStringLiteral("销售");
inline const QString Purchase = QStringLiteral("采购");
inline const QString OnAccount = QStringLiteral("挂帐");
inline const QString Cash = QStringLiteral("现金");
inline const QString BankTransfer = QStringLiteral("银行转帐");
// The last entry differs from the same choice in ChosenCollectionTypes below, which ends in 款. The
// two lists therefore cannot be matched text for text.
inline const QStringList CollectionTypes = {QStringLiteral("应收款"), QStringLiteral("预收款"),
                                            QStringLiteral("预收冲应收")};
inline const QStringList PaymentTypes = {QStringLiteral("应付款"), QStringLiteral("预付款"),
                                         QStringLiteral("预付冲应付")};

// 购销货品详单
inline const QString GoodsDetailCaption = QStringLiteral("购销货品详单");
inline const QString AccountTypeLabel = QStringLiteral("对帐类型：");
// Index 0 is sales and index 1 is purchases: GoodsDetailReportWindow::side treats index 1 as
// PartnerSide::Purchase and every other index as sales.
inline const QStringList AccountTypes = {QStringLiteral("销售详单"), QStringLiteral("采购详单")};
inline const QString PartnerLabel = QStringLiteral("客户/供应商：");
// Also used in the printed heading of the goods detail, right before the balance text.
inline const QString BalanceLabel = QStringLiteral("应收/付款：");
// Eight titles that GoodsDetailReportWindow reads by index. Its CheckColumn constant is 7, the 查验
// entry, so inserting a title before it would move the tick boxes onto another column.
inline const QStringList GoodsDetailTitles = {QStringLiteral("日期"), QStringLiteral("货品名称"), QStringLiteral("单位"),
                                              QStringLiteral("数量"), QStringLiteral("单价"),   QStringLiteral("金额"),
                                              QStringLiteral("摘要"), QStringLiteral("查验")};
// Shown by GoodsDetailReportWindow::OnRefresh when no partner is chosen.
inline const QString ChoosePartner = QStringLiteral("请选择客户或供应商！");

// 加工领料表
inline const QString ProcessingCaption = QStringLiteral("加工领料报表");
inline const QString ProcessingHeader = QStringLiteral("加工领料表");
inline const QStringList ProcessingPeriods = {QStringLiteral("30天前"), QStringLiteral("今天"), QStringLiteral("本月"),
                                              QStringLiteral("上月"),   QStringLiteral("本年"), QStringLiteral("上年")};
inline const QStringList ProcessingTitles = {QStringLiteral("加工商"), QStringLiteral("期初结存量"),
                                             QStringLiteral("本期领料量"), QStringLiteral("本期加工量"),
                                             QStringLiteral("期末结存量")};

// 业务查找
inline const QString SearchCaption = QStringLiteral("业务查找");
inline const QString GoodsName = QStringLiteral("货品名称");
inline const QString CategoryName = QStringLiteral("收支名称");
inline const QString ExactData = QStringLiteral("准确数据");
inline const QString PartialData = QStringLiteral("模糊数据");
inline const QString EqualTo = QStringLiteral("等于");
inline const QString GreaterThan = QStringLiteral("大于");
inline const QString LessThan = QStringLiteral("小于");
inline const QString TermLabel = QStringLiteral("期    限：");
inline const QStringList Terms = {QStringLiteral("不限"), QStringLiteral("一个月"), QStringLiteral("三个月"),
                                  QStringLiteral("六个月"), QStringLiteral("一年"), QStringLiteral("三年"),
                                  QStringLiteral("自定义")};
inline const QStringList EditorPages = {QStringLiteral("0文本"), QStringLiteral("1组框"), QStringLiteral("2数额"),
                                        QStringLiteral("3日期")};
inline const QStringList ConditionTitles = {QStringLiteral("条件名"), QStringLiteral("条件值")};
inline const QStringList ResultTitles = {QStringLiteral("单号"), QStringLiteral("开单日期"), QStringLiteral("开单人"),
                                         QStringLiteral("总金额")};
inline const QString Find = QStringLiteral("查找");
inline const QString Open = QStringLiteral("打开");
inline const QString Reset = QStringLiteral("重置");
inline const QString SetConditions = QStringLiteral("请设定条件！");
inline const QString ChooseResult = QStringLiteral("请选择打开单号！");
inline const QString AmountInvalid = QStringLiteral("金额不是有效的数值！");
// Takes two arg values in order: the most characters allowed, then the number entered.
inline const QString SearchTextTooLong = QStringLiteral("查找内容最多%1个字，现在是%2个字，请缩短后再查找！");
inline const QString SearchFailed = QStringLiteral("查找条件无效，请重新设定！");
inline const QStringList ChosenCollectionTypes = {QStringLiteral("应收款"), QStringLiteral("预收款"),
                                                  QStringLiteral("预收冲应收款")};

} // namespace reports::ReportTexts
