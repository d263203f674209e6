#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// One unit of a goods with its prices per that unit.
struct GoodsUnit {
    QString name;
    double ratio = 0;          // base units per this unit, as typed (NaN: not a number); 1 for the base unit
    double purchasePrice = 0;  // 购货价
    double salesPrice = 0;     // 售货价
    double lowestPrice = 0;    // 最低售价
};

// A goods as the editor shows it. units[0] is the base unit.
struct GoodsRecord {
    int key = 0;               // 货品ID; 0 for a goods not stored yet
    QString code;
    QString name;
    int categoryKey = 0;
    int costingMethod = 0;     // 0 库存商品, 1 服务劳务
    int order = 0;             // 次序
    // 加权价: postings keep it; a save writes it only when set (a new goods
    // without one starts at 0).
    std::optional<double> weightedPrice;
    QList<GoodsUnit> units;
};

// Which input a refused save points at, so a window can put the focus there.
enum class GoodsField { None, Name, Code, Units, WeightedPrice };

// The rules of the goods catalogue over the books: load, save and delete a
// goods by its key, refusals reported through the message boxes.
class GoodsCatalogue {
public:
    GoodsCatalogue(data::Database& db, ui::Messages& messages) : m_db(db), m_messages(messages) {}

    // The goods with that key and its units in ratio order; false when none.
    bool Load(int key, GoodsRecord& goods);

    // True when a goods other than `exceptKey` has the code (or name).
    bool CodeTaken(const QString& code, int exceptKey);
    bool NameTaken(const QString& name, int exceptKey);

    // The units to store: the rows up to the first one without a name.
    static QList<GoodsUnit> StoredUnits(const QList<GoodsUnit>& rows);

    // Saves the goods and all its price rows in one transaction: a new goods
    // when goods.key is 0 (the key read back into goods.key), else the goods
    // with that key. Refuses a name or code another goods has, a goods
    // without a base unit, a ratio that is not a whole number within bounds
    // (the base unit's is 1), a price beyond bounds (naming the row), and an
    // edit that drops, renames or re-rates a unit used by stored document
    // lines or changes the costing method of goods with stock or lines.
    // Unit names not yet in 单位表 are added to it.
    // `refused` tells which input a refusal is about.
    bool Save(GoodsRecord& goods, GoodsField* refused = nullptr);

    // Deletes the goods with its price rows (and empty stock rows) in one
    // transaction. Refused when document lines use it or it holds stock.
    bool Delete(int key);

    // The units of the goods that stored document lines name.
    QStringList UnitsUsedByLines(int key);

    // Whether the goods has stock in any warehouse or stored document lines.
    bool HasStockOrLines(int key);

private:
    bool checkUnits(const QList<GoodsUnit>& units, GoodsField* refused);
    bool checkEditKeepsHistory(const GoodsRecord& goods, const QList<GoodsUnit>& units);

    data::Database& m_db;
    ui::Messages& m_messages;
};

} // namespace masterdata
