#pragma once

#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// The rules of the goods category tree, by key.
class GoodsCategories {
public:
    GoodsCategories(data::Database& db, ui::Messages& messages) : m_db(db), m_messages(messages) {}

    // Saves a category: a new one when `key` is 0 (the new key read back into
    // it), else the one with that key. `parentKey` 0 makes it top-level; a
    // parent that is the category itself or one of its descendants is refused.
    bool Save(int& key, const QString& name, int parentKey);
    // Deletes a category; refused while goods or sub-categories belong to it.
    bool Delete(int key);
    // True when `candidate` is `key` itself or lies below it in the tree.
    bool IsSelfOrDescendant(int candidate, int key);

private:
    data::Database& m_db;
    ui::Messages& m_messages;
};

} // namespace masterdata
