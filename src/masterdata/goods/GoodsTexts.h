/*
 * Holds the captions, questions and error messages of the goods catalogue as inline QString
 * constants, so each text has one definition however many files include the header. The %1, %2
 * markers are QString::arg's and are filled in the order of their numbers. AskDeleteCategory is
 * the one entry that is not a text of its own.
 */
#pragma once

#include "masterdata/EditTexts.h"

#include <QString>
#include <QStringList>

// The texts of the goods catalogue, shared by its rules, windows and tests.
namespace masterdata::goodstexts {
inline const QString ListCaption = QStringLiteral("货品资料");
inline const QString EditNewCaption = QStringLiteral("货品资料——新增");
inline const QString EditCaption = QStringLiteral("货品资料——修改");
inline const QString CategoryCaption = QStringLiteral("货品类别");

inline const QString ChooseGoods = QStringLiteral("请选择货品！");
inline const QString AskDelete = QStringLiteral("是否真的删除该货品？如果该货品已经使用，请不要删除，以免出错！");
inline const QString AskDeleteTitle = QStringLiteral("删除确认");
inline const QString GoodsUsed = QStringLiteral("该货品已经使用过，不能被删除");
inline const QString GoodsHasStock = QStringLiteral("该货品还有库存，不能被删除");
inline const QString DeleteGoodsFailed = QStringLiteral("删除货品资料失败！");

inline const QString NameExists = QStringLiteral("货品名称 %1 已经存在！");
inline const QString CodeExists = QStringLiteral("货品编码 %1 已经存在！");
inline const QString EnterUnit = QStringLiteral("请输入单位名称！");
inline const QString SameUnit = QStringLiteral("不能输入相同的单位名称！");
inline const QString SameRatio = QStringLiteral("不能输入相同的比率！");
inline const QString UnitInUse = QStringLiteral("单位 %1 已经在单据中使用，不能删除或改名！");
inline const QString RatioInUse = QStringLiteral("单位 %1 已经在单据中使用，不能修改比率！");
inline const QString MethodInUse = QStringLiteral("货品 %1 已经有库存或单据，不能修改核算方法！");
// %3 is the highest ratio allowed, while the lowest is fixed at 1 in the text itself.
inline const QString BadRatio = QStringLiteral("第 %1 行单位 %2 的比率必须是 1 到 %3 之间的整数！");
inline const QString BaseRatio = QStringLiteral("第 1 行是基本单位，比率只能是 1！");
// %4 appears twice. One QString::arg call replaces every copy of the lowest marker left, so the
// bound is given once and shows as both -bound and bound. %3 takes one of the three price names
// below.
inline const QString BadPrice = QStringLiteral("第 %1 行单位 %2 的%3不是有效的价格（应为 -%4 到 %4 之间的数字）！");
inline const QString BadWeightedPrice = QStringLiteral("加权价不是有效的价格（应为 -%1 到 %1 之间的数字）！");
inline const QString PurchasePriceName = QStringLiteral("购货价");
inline const QString SalesPriceName = QStringLiteral("售货价");
inline const QString LowestPriceName = QStringLiteral("最低售价");
inline const QString WriteGoodsFailed = QStringLiteral("写货品资料失败！");
inline const QString WritePricesFailed = QStringLiteral("写价格信息表失败！");
inline const QString WriteUnitFailed = QStringLiteral("保存单位失败！");
inline const QString GoodsGone = QStringLiteral("该货品已经不存在！");
inline const QString AskSave = QStringLiteral("内容已经变动，是否保存");
inline const QString AskSaveTitle = QStringLiteral("保存确认");

inline const QString EnterCategoryName = QStringLiteral("请输入类别名称！");
inline const QString WriteCategoryFailed = QStringLiteral("写货品类别失败！");
// A reference, not a copy: both names denote the same edittexts::DeleteQuestion object.
inline const QString& AskDeleteCategory = edittexts::DeleteQuestion;
inline const QString CategoryHasGoods = QStringLiteral("该类别下还有货品，不能被删除");
inline const QString CategoryHasChildren = QStringLiteral("该类别下还有下级类别，不能被删除");
inline const QString CategoryBadParent = QStringLiteral("不能把类别放在它自己或它的下级类别之下！");
inline const QString DeleteCategoryFailed = QStringLiteral("删除货品类别失败！");

inline const QString ExportFailed = QStringLiteral("创建EXCEL文件失败！可能你的电脑没有安装好OFFICE软件");
inline const QString ImportDone = QStringLiteral("操作结束！");
// %1 is the count of skipped rows and %2 the list of their row numbers.
inline const QString ImportSkipped = QStringLiteral("有 %1 行没有导入（货品编码不存在或数量不是数字）：第 %2 行");
inline const QString NoWarehouse = QStringLiteral("没有默认仓库，不能导入库存！");
inline const QString ImportFailed = QStringLiteral("导入失败，库存没有改变！");
inline const QString ImportStopped = QStringLiteral("已取消导入，库存没有改变。");
inline const QString ImportingStock = QStringLiteral("正在导入库存……");
// This sheet name is also written out in OpeningStockLayout's own words, so changing it here alone
// leaves that text wrong.
inline const QString OpeningStockSheet = QStringLiteral("sheet3");
inline const QString OpeningStockTitle = QStringLiteral("导入EXCEL");
// Keep this in step with OpeningStockHeadings: the code is its second column and the quantity its
// sixth, as this text says.
inline const QString OpeningStockLayout = QStringLiteral(
    "期初库存从工作表 sheet3 导入：第一行为标题，第2列为货品编码，第6列为数量（按基本单位），"
    "导入到默认仓库。");
inline const QString OpeningStockTemplateName = QStringLiteral("期初库存导入模板.xlsx");
inline const QStringList OpeningStockHeadings = {QStringLiteral("货品名称"), QStringLiteral("货品编码"),
                                                 QStringLiteral("基本单位"), QStringLiteral("货品类别"),
                                                 QStringLiteral("备注"), QStringLiteral("数量")};
inline const QString OfferTemplate = QStringLiteral("是否保存一个空白的导入模板，填好后再导入？");
inline const QString SaveTemplate = QStringLiteral("导入模板");
// As in BadPrice, %3 occurs twice and takes the one bound. %1 is the row and %2 the quantity.
inline const QString QuantityOutOfBounds =
    QStringLiteral("第 %1 行的数量 %2 超出范围（应在 -%3 到 %3 之间），没有导入任何数据！");
// %2 names the goods whose total stock would pass the bound.
inline const QString TotalOutOfBounds =
    QStringLiteral("第 %1 行：货品 %2 的总库存量将超出范围，没有导入任何数据！");
} // namespace masterdata::goodstexts
