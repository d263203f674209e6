#pragma once

#include "ui/grid/LineCatalogue.h"

#include <QString>

namespace data {
class Database;
}

namespace trade {

// The goods of a typed code: the exact code first, else the one code that
// matches ignoring case ("A01" finds "a01"); 0 when none or ambiguous.
qint64 GoodsKeyOfCode(data::Database& db, const QString& code);

// What a document line needs of its goods and unit, looked up once.
struct GoodsUnit {
    qint64 goodsId = 0;  // 0 when the code matches no goods
    double ratio = 0;    // 价格信息表.比率; 0 when the unit has no price row
    int costing = 0;     // 核算方法
};
GoodsUnit LookupGoodsUnit(data::Database& db, const QString& code, const QString& unit);

// The units and prices the line grid offers, read from the catalogue.
class GoodsLineCatalogue : public ui::LineCatalogue {
public:
    explicit GoodsLineCatalogue(data::Database& db) : m_db(db) {}
    qint64 GoodsKey(const QString& code) override;
    QStringList UnitsOf(const QString& code) override;
    std::optional<double> UnitPrice(const QString& code, const QString& unit, bool purchase) override;
    std::optional<ui::LineGoods> GoodsOfCode(const QString& code, int kind) override;

private:
    data::Database& m_db;
};

} // namespace trade
