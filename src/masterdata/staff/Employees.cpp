/*
 * Saves, loads and deletes one 员工资料 row by its 员工ID, using SaveByKey, RecordSet and DeleteByKey.
 * Save and delete report failure through messages, while load reports it only by returning false.
 */
#include "masterdata/staff/Employees.h"

#include "data/RecordSet.h"
#include "masterdata/KeyedRecords.h"
#include "masterdata/staff/StaffTexts.h"
#include "ui/Messages.h"

namespace masterdata {

namespace T = StaffTexts;

int SaveEmployee(data::Database& db, ui::Messages& messages, int key, const EmployeeInput& in)
{
    // Column names and values are paired by position, so both lists must keep the same order of
    // fourteen entries.
    const int saved = SaveByKey(
        db, QStringLiteral("员工资料"), QStringLiteral("员工ID"), key,
        {QStringLiteral("编号"), QStringLiteral("员工姓名"), QStringLiteral("员类ID"), QStringLiteral("入职日期"),
         QStringLiteral("在职"), QStringLiteral("基本工资"), QStringLiteral("备注"), QStringLiteral("业务员"),
         QStringLiteral("性别"), QStringLiteral("身份证号"), QStringLiteral("住址"), QStringLiteral("电话"),
         QStringLiteral("手机"), QStringLiteral("QQ号")},
        {in.编号, in.员工姓名, in.员类ID, in.入职日期, in.在职, in.基本工资, in.备注, in.业务员, in.性别, in.身份证号,
         in.住址, in.电话, in.手机, in.QQ号});
    // SaveByKey's 0 counts as failure. The message is shown and the 0 is still returned to the
    // caller.
    if (saved == 0)
        messages.Show(T::EmployeeSaveFailed);
    return saved;
}

bool LoadEmployee(data::Database& db, int key, EmployeeInput& in)
{
    data::RecordSet rs(db);
    // The key is bound to the ? parameter. If the query fails or finds no row, the function
    // returns false and leaves `in` unchanged.
    if (!rs.OpenRecordSet(QStringLiteral("select * from 员工资料 where 员工ID=?"), data::RecordSet::Sql, {key})
        || rs.RecordCount() < 1)
        return false;
    in.编号 = rs.GetText("编号");
    in.员工姓名 = rs.GetText("员工姓名");
    in.员类ID = rs.GetInt("员类ID");
    // A null date stays an invalid QDate, so the window can substitute the work date.
    in.入职日期 = rs.Value("入职日期").isNull() ? QDate() : rs.GetDate("入职日期");
    in.在职 = rs.GetBool("在职");
    in.基本工资 = rs.GetDouble("基本工资");
    in.备注 = rs.GetText("备注");
    in.业务员 = rs.GetBool("业务员");
    in.性别 = rs.GetText("性别");
    in.身份证号 = rs.GetText("身份证号");
    in.住址 = rs.GetText("住址");
    in.电话 = rs.GetText("电话");
    in.手机 = rs.GetText("手机");
    in.QQ号 = rs.GetText("QQ号");
    return true;
}

bool DeleteEmployee(data::Database& db, ui::Messages& messages, int key)
{
    return DeleteByKey(db, messages, QStringLiteral("员工资料"), QStringLiteral("员工ID"), key, T::DeleteFailed);
}

} // namespace masterdata
