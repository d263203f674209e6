#pragma once

#include <QString>

// The texts of other income, expenses and bank transfers, in one place so
// the windows and the tests use the same constants.
namespace finance::MoneyTexts {

// Payment methods of income and expense documents, in the order of their items.
inline const QString Cash = QStringLiteral("现金");
inline const QString BankTransfer = QStringLiteral("银行转帐");

// Income and expense documents.
inline const QString IncomeCategoryTitle = QStringLiteral("收入类别");
inline const QString ExpenseCategoryTitle = QStringLiteral("支出类别");
inline const QString RemarkTitle = QStringLiteral("摘要");
inline const QString AmountTitle = QStringLiteral("金额");
inline const QString AmountZero = QStringLiteral("金额不能为0！");
inline const QString WriteIncome = QStringLiteral("保存收入失败！");
inline const QString WriteExpense = QStringLiteral("保存支出失败！");
inline const QString WriteMoneyLines = QStringLiteral("写收支明细失败！");
inline const QString WriteCash = QStringLiteral("写现金银行失败！");
inline const QString IncomeTotalDiffers = QStringLiteral("实收金额与合计值不相等！请重新调整");
inline const QString ExpenseTotalDiffers = QStringLiteral("实付金额与合计值不相等！请重新调整");
inline const QString AmountInvalid = QStringLiteral("金额不是有效的数值！");
inline QString TotalNegative(const QString& total)
{
    return QStringLiteral("合计金额 %1 是负数，不能保存！请把冲减的明细与其它明细记在同一张单据上，或改记在另一种单据上。")
        .arg(total);
}
inline QString RowBelowEmpty(int row) { return QStringLiteral("第%1行在空行之下，请删除空行后再保存！").arg(row); }
inline QString RowAmountZero(int row) { return QStringLiteral("第%1行的金额不能为0！").arg(row); }
inline QString RowAmountInvalid(int row) { return QStringLiteral("第%1行的金额不是有效的数值！").arg(row); }
inline QString RowNoCategory(int row, const QString& title) { return QStringLiteral("请选择第%1行的%2！").arg(row).arg(title); }
inline QString RowUnknownCategory(int row, const QString& title, const QString& name)
{
    return QStringLiteral("第%1行的%2「%3」不存在，请重新选择！").arg(row).arg(title, name);
}

// 校验与升级: a business category the profit statement leaves out.
inline QString CategoryOutOfProfit(const QString& name, bool income)
{
    return QStringLiteral("%1类别「%2」的成本类别是「不计成本」，记在其下的%3不计入利润表（可在收支类别中修改）")
        .arg(income ? QStringLiteral("业务收入") : QStringLiteral("业务支出"), name,
             income ? QStringLiteral("收入") : QStringLiteral("支出"));
}

// The expense a daily reconciliation books.
inline const QString AdjustmentCategory = QStringLiteral("业务支出");
inline const QString AdjustmentRemark = QStringLiteral("每日对帐自动调整");

// Bank transfers.
inline const QString EnterAmount = QStringLiteral("请输入金额数值！");
inline const QString SameAccount = QStringLiteral("转入和转出不能同一帐户！");
inline const QString AmountNotPositive = QStringLiteral("金额必须大于零！");
inline QString AmountBelowCent(const QString& typed)
{
    return QStringLiteral("金额 %1 不足0.01，存为0.00，不能保存！").arg(typed);
}
inline const QString WriteTransfer = QStringLiteral("写银行存取款失败！");

// Labels of the windows.
inline const QString AmountLabel = QStringLiteral("金  额：");
inline const QString HandlerLabel = QStringLiteral("经办人：");
inline const QString IncomeMethodLabel = QStringLiteral("收款方式：");
inline const QString ExpenseMethodLabel = QStringLiteral("付款方式：");
inline const QString IncomeAccountLabel = QStringLiteral("收款去向：");
inline const QString ExpenseAccountLabel = QStringLiteral("付款去向：");
inline const QString FromAccountLabel = QStringLiteral("转出帐户：");
inline const QString ToAccountLabel = QStringLiteral("转入帐户：");

} // namespace finance::MoneyTexts
