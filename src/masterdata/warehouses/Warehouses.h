#pragma once

#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

struct WarehouseRecord {
    int key = 0;  // 仓库ID; 0 for a warehouse not stored yet
    QString name;
    QString location;
    QString remark;
};

// The rules of the warehouse list, by key.
class Warehouses {
public:
    Warehouses(data::Database& db, ui::Messages& messages) : m_db(db), m_messages(messages) {}

    // Saves a new warehouse (key 0; the key is read back) or the one with the
    // key. Refused when another warehouse has the name (blanks around it
    // aside).
    bool Save(WarehouseRecord& warehouse);
    bool NameTaken(const QString& name, int exceptKey);
    // Deletes a warehouse and its empty stock rows; refused while documents
    // name it or it holds stock.
    bool Delete(int key);

private:
    data::Database& m_db;
    ui::Messages& m_messages;
};

} // namespace masterdata
