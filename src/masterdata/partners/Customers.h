#pragma once

#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// The fields a user edits of a customer; the balances belong to the documents.
struct CustomerInput {
    QString 名称;
    QString 编码;
    QString 电话;
    QString 手机;
    int 地区ID = 0;
    QString QQ号;
    QString 地址;
    QString 备注;
};

// Writes the customer with key `key` (0: a new one) and gives its key; 0 and
// "保存客户资料失败！" when the write fails. No field is required.
int SaveCustomer(data::Database& db, ui::Messages& messages, int key, const CustomerInput& input);
// Reads a stored customer; false when there is no such key.
bool LoadCustomer(data::Database& db, int key, CustomerInput& input);
// Deletes one customer unless documents refer to it or it still has a
// receivable or an advance; each refusal is reported.
bool DeleteCustomer(data::Database& db, ui::Messages& messages, int key);

} // namespace masterdata
