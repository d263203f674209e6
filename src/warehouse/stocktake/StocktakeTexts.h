#pragma once

#include <QString>
#include <QStringList>

// The texts of the month-end stocktake, in one place so the window and the
// tests use the same constants.
namespace warehouse::stocktake::Texts {

inline const QString Caption = QStringLiteral("月末盘点");
inline const QString WarehouseLabel = QStringLiteral("盘点仓库：");
inline const QString MethodLabel = QStringLiteral("默认调整方式：");
inline const QString Change = QStringLiteral("更改");
inline const QString Print = QStringLiteral("打印");
inline const QString Adjust = QStringLiteral("调整");
inline const QString Refresh = QStringLiteral("刷新");

// 调整方式: a shortage or surplus is booked by a requisition or a transfer.
inline const QString ByRequisition = QStringLiteral("领料");
inline const QString ByTransfer = QStringLiteral("调拨");
// In the order of the 默认调整方式 items.
inline const QStringList Methods{ByRequisition, ByTransfer};

inline const QStringList Columns{QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("货品类别"),
                                 QStringLiteral("单位"),     QStringLiteral("总库存量"), QStringLiteral("其它库存"),
                                 QStringLiteral("库存量"),   QStringLiteral("盘点量"),   QStringLiteral("调整数量"),
                                 QStringLiteral("调整方式")};

inline const QString AskClose = QStringLiteral("数据已经改动，退出后将不能保存盘点量，是否确定退出？");
inline const QString AskTitle = QStringLiteral("调整确认");
inline const QString FindLabel = QStringLiteral("查找：");
inline const QString CountedOnly = QStringLiteral("只显示已盘点");

// A typed cell the sheet refuses, and why.
inline QString NotAQuantity(const QString& code, const QString& column, QString typed)
{
    if (typed.size() > 20)
        typed = typed.left(20) + QStringLiteral("…");
    return QStringLiteral("货品%1的%2“%3”不是有效的数量，没有填入！").arg(code, column, typed);
}
inline const QString MethodRefused = QStringLiteral("调整方式只能是领料或调拨！");

inline const QString NothingToAdjust = QStringLiteral("没有需要调整的盘点差异！");
inline const QString AskReload = QStringLiteral("已经输入的盘点量将被清除，是否重新读取库存？");

inline QString PrintSubtitle(const QString& warehouse, const QString& date)
{
    return QStringLiteral("盘点仓库：%1    日期：%2").arg(warehouse, date);
}

} // namespace warehouse::stocktake::Texts
