#pragma once

#include <QString>
#include <QStringList>

// What the stock value window says, shared by the window and tests.
namespace finance::stockvaluetexts {

inline const QString Caption = QStringLiteral("库存商品价值");
inline const QStringList Columns = {QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("单位"),
                                    QStringLiteral("库存量"),   QStringLiteral("加权价"),   QStringLiteral("金额")};
inline const QString Total = QStringLiteral("合计");
inline const QString Print = QStringLiteral("打印");

} // namespace finance::stockvaluetexts
