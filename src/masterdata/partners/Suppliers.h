#pragma once

#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

// The fields a user edits of a supplier (processors are suppliers too).
struct SupplierInput {
    QString 名称;
    QString 编码;
    QString 电话;
    QString QQ号;
    QString 银行帐号;
    int 地区ID = 0;
    QString 传真;
    QString 地址;
    QString 备注;
};

// Writes the supplier with key `key` (0: a new one) and gives its key; 0 and
// "写供应商资料失败！" when the write fails. The window checks 名称 and 编码.
int SaveSupplier(data::Database& db, ui::Messages& messages, int key, const SupplierInput& input);
bool LoadSupplier(data::Database& db, int key, SupplierInput& input);
// Deletes one supplier unless documents (as supplier, processor or repairer)
// refer to it or it still has a payable or an advance.
bool DeleteSupplier(data::Database& db, ui::Messages& messages, int key);

} // namespace masterdata
