#pragma once

#include <QString>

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
inline const QString WriteGoodsFailed = QStringLiteral("写货品资料失败！");
inline const QString WritePricesFailed = QStringLiteral("写价格信息表失败！");
inline const QString WriteUnitFailed = QStringLiteral("保存单位失败！");
inline const QString GoodsGone = QStringLiteral("该货品已经不存在！");
inline const QString AskSave = QStringLiteral("内容已经变动，是否保存");
inline const QString AskSaveTitle = QStringLiteral("保存确认");

inline const QString EnterCategoryName = QStringLiteral("请输入类别名称！");
inline const QString WriteCategoryFailed = QStringLiteral("写货品类别失败！");
inline const QString ChooseItemToDelete = QStringLiteral("请选择要删除的项目");
inline const QString AskDeleteCategory = QStringLiteral("是否删除 %1 ？");
inline const QString AskDeleteCategoryTitle = QStringLiteral("确认删除");
inline const QString CategoryHasGoods = QStringLiteral("该类别下还有货品，不能被删除");
inline const QString CategoryHasChildren = QStringLiteral("该类别下还有下级类别，不能被删除");
inline const QString CategoryBadParent = QStringLiteral("不能把类别放在它自己或它的下级类别之下！");
inline const QString DeleteCategoryFailed = QStringLiteral("删除货品类别失败！");

inline const QString ExportFailed = QStringLiteral("创建EXCEL文件失败！可能你的电脑没有安装好OFFICE软件");
inline const QString ImportDone = QStringLiteral("操作结束！");
inline const QString ImportSkipped = QStringLiteral("有 %1 行没有导入（货品编码不存在或数量不是数字）：第 %2 行");
inline const QString NoWarehouse = QStringLiteral("没有默认仓库，不能导入库存！");
inline const QString ImportFailed = QStringLiteral("导入失败，库存没有改变！");
inline const QString OpeningStockSheet = QStringLiteral("sheet3");
} // namespace masterdata::goodstexts
