#pragma once

#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// Writes the region with key `key` (0: a new one) and gives its key.
// Refuses an empty name ("请输入类别名称！") and a parent that is the region
// itself or one of its sub-regions (the tree would lose the branch); reports
// "写地区表失败！" when the write fails.
int SaveRegion(data::Database& db, ui::Messages& messages, int key, const QString& name, int parent);
// Deletes a region that has neither sub-regions nor customers or suppliers.
bool DeleteRegion(data::Database& db, ui::Messages& messages, int key);
// The parent key of a region (0 at the top or for no such region).
int RegionParent(data::Database& db, int key);

} // namespace masterdata
