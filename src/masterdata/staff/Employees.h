#pragma once

#include <QDate>
#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace masterdata {

struct EmployeeInput {
    QString 编号;
    QString 员工姓名;
    int 员类ID = 0;
    QDate 入职日期;
    bool 在职 = false;
    double 基本工资 = 0;
    QString 备注;
    bool 业务员 = false;
    QString 性别;
    QString 身份证号;
    QString 住址;
    QString 电话;
    QString 手机;
    QString QQ号;
};

// Writes the employee with key `key` (0: a new one) and gives its key; 0 and
// "写员工资料失败！" when the write fails. The window checks 姓名 and 编号.
int SaveEmployee(data::Database& db, ui::Messages& messages, int key, const EmployeeInput& input);
bool LoadEmployee(data::Database& db, int key, EmployeeInput& input);
bool DeleteEmployee(data::Database& db, ui::Messages& messages, int key);

} // namespace masterdata
