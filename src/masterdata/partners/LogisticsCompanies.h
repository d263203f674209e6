#pragma once

#include <QStringList>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// The columns of 物流公司 after its key, in the order of the window's boxes.
QStringList LogisticsColumns();

// Writes the company with key `key` (0: a new one) from eight texts in the
// order of LogisticsColumns() and gives its key; "名称不能为空！" for an empty
// name, "保存物流公司资料失败！" when the write fails.
int SaveLogisticsCompany(data::Database& db, ui::Messages& messages, int key, const QStringList& texts);
// The eight texts of a stored company; empty when there is no such key.
QStringList LoadLogisticsCompany(data::Database& db, int key);
bool DeleteLogisticsCompany(data::Database& db, ui::Messages& messages, int key);

} // namespace masterdata
