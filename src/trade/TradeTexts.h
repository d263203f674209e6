/*
 * Collects the goods documents' user-facing texts as inline constants and small formatting
 * functions. Several are references to posting::Texts, so both layers show the very same string.
 * The row functions insert the grid row number, and the quantity and money values arrive already
 * formatted by the money helpers.
 */
#pragma once

#include "data/Money.h"
#include "documents/posting/PostingTexts.h"

#include <QString>
#include <QStringList>

// The texts the goods documents show, in one place so the windows and the
// tests use the same constants.
namespace trade::Texts {

// Shown for an empty list, for a lowest row other than 1, or for a zero first quantity, not only
// for a zero quantity.
inline const QString QuantityZero = QStringLiteral("数量不能为0！");
// A reference binds to the posting string itself, so a change there shows here as well.
inline const QString& WriteTotalStock = posting::Texts::WriteTotalStock;
inline const QString& WriteWarehouseStock = posting::Texts::WriteWarehouseStock;
// Passed with each insert into 业务单货品表 and with its delete.
inline const QString WriteLines = QStringLiteral("业务单货品表写入失败");
inline const QString& WriteGoods = posting::Texts::WriteGoods;
// Raised only when the automatic purchase price update is on and writing the price row fails.
inline const QString WritePrice = QStringLiteral("写价格信息表失败！");
inline const QString& WriteCostRecord = posting::Texts::WriteCostRecord;
inline const QString WriteReceipt = QStringLiteral("写采购单失败！");
inline const QString WriteDelivery = QStringLiteral("写销售单失败！");
inline const QString& WriteCash = posting::Texts::WriteCash;
inline const QString WritePayable = QStringLiteral("写应付款失败！");
inline const QString WriteReceivable = QStringLiteral("写应收款失败！");
inline const QString TotalZero = QStringLiteral("总金额不能为零！");
inline const QString ChooseAccount = QStringLiteral("请选择帐户！");
inline const QString ReceiptPaid = QStringLiteral("该业务已经发生过付款，不允许修改！");
inline const QString DeliveryCollected = QStringLiteral("该业务已经发生过收款，不允许修改！");
inline const QString NoticeTitle = QStringLiteral("提示");
inline const QString DocumentGone = QStringLiteral("该单据已经不存在！");

// Lines the rules refuse, each naming its grid row.
inline QString RowQuantityZero(int row) { return QStringLiteral("第%1行数量不能为0！").arg(row); }
// Used both for a gap in the row numbers and for a duplicate row number.
inline QString RowBelowEmpty(int row) { return QStringLiteral("第%1行在空行之下，请删除空行后再保存！").arg(row); }
inline QString RowUnknownCode(int row) { return QStringLiteral("第%1行的货品编码不存在！").arg(row); }
inline QString RowNoUnit(int row) { return QStringLiteral("第%1行的单位没有换算比率，无法计算库存！").arg(row); }
inline QString UnknownCodeTyped(int row, const QString& code)
{
    return QStringLiteral("第%1行：没有编码为“%2”的货品，请从列表中选择！").arg(row).arg(code);
}
inline QString RowNotFinite(int row) { return QStringLiteral("第%1行的数值无效！").arg(row); }
inline QString RowQuantityTooSmall(int row, const QString& smallest)
{
    // `smallest` comes in already formatted by money::QuantityText, not as a number.
    return QStringLiteral("第%1行的数量小于最小数量%2！").arg(row).arg(smallest);
}
inline QString RowAmountTooLarge(int row, const QString& largest)
{
    // Checked against the recomputed amount, with money::MaxAmount formatted by MoneyText.
    return QStringLiteral("第%1行的金额超出上限%2，请检查数量和单价！").arg(row).arg(largest);
}
inline QString TotalTooLarge(const QString& total, const QString& largest)
{
    // The two-argument arg fills both markers in one pass, so a percent marker inside the first
    // text is not substituted again.
    return QStringLiteral("合计金额%1超出上限%2，请分成几张单据！").arg(total, largest);
}

// A sale, requisition or transfer that takes a warehouse below zero.
inline const QString NegativeStockTitle = QStringLiteral("库存不足");
inline QString StockLeft(const QString& code, const QString& name, double left, const QString& unit)
{
    // The unit follows the quantity with no space between them; `left` is in base units.
    return QStringLiteral("%1 %2：保存后库存 %3%4").arg(code, name, money::QuantityText(left), unit);
}
inline QString AskNegativeStock(const QStringList& goods)
{
    // One goods per line, joined with newline characters.
    return QStringLiteral("以下货品的库存将小于零：\n%1\n是否仍然保存？").arg(goods.join(QLatin1Char('\n')));
}

// Allocation writes.
inline const QString& WriteAllocation = posting::Texts::WriteAllocation;

// Leaving a changed document.
inline const QString AskSave = QStringLiteral("内容已经改动，是否保存？");
inline const QString AskSaveTitle = QStringLiteral("保存确认");
// Only the receipt window uses this pair; the delivery window uses AskSave.
inline const QString AskSaveReceipt = QStringLiteral("是否保存采购单?");
inline const QString AskSaveReceiptTitle = QStringLiteral("确认保存");

// Beside the partner choice: a new customer or supplier.
inline const QString NewPartner = QStringLiteral("新增…");

// Payment methods, in the order of their combo items.
inline const QString OnAccount = QStringLiteral("挂帐");
inline const QString Cash = QStringLiteral("现金");
inline const QString BankTransfer = QStringLiteral("银行转帐");

} // namespace trade::Texts
