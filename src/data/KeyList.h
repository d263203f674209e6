#pragma once

#include <QString>

#include <vector>

namespace data {

// A list of keys bound as one value and read by a statement as a table of
// one column `value`, in the order of the list: one statement looks up any
// number of records, where a list of placeholders would need one per key.
//
//     "SELECT g.货品名称 FROM " + data::KeyListTable() + " j JOIN 货品资料 g ON g.货品ID = j.value"
//
// bound with KeyListValue(keys) in place of the table's placeholder.
QString KeyListTable();
QString KeyListValue(const std::vector<qint64>& keys);

} // namespace data
