#pragma once

#include <QString>

#include <vector>

namespace data {

// One goods line of a document as the line grid hands it to the rules
// (the grid lives below the rules, so the struct lives with the data):
// goods by code, a unit of that goods, quantity and price in that unit.
struct GoodsLine {
    int row = 0;           // 1-based grid row, for messages naming the row
    QString code;          // 货品编码
    qint64 goodsId = 0;    // 货品ID, 0 when the code matches no goods
    QString name;          // 货品名称 (display only)
    QString unit;          // 单位名称
    double quantity = 0;   // in that unit
    double price = 0;      // per that unit
    double amount = 0;     // rounded to cents
    QString remark;        // 摘要
};

using GoodsLines = std::vector<GoodsLine>;

} // namespace data
