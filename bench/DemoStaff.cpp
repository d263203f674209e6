/*
 * Seeds the demo books with two shop assistants, the pay-sheet items, a back-room warehouse, two
 * carriers and a to-do list, then adds an occasional absence and a finished task as the days go
 * by. SetUpStaffAndLists runs employees, salaryItems and lists in that order and stops at the
 * first one that fails. Every record goes through the program's own save functions, which report
 * refusals through the session's messages. The ids those saves return are kept in the DemoBooks
 * (staff, salespeople, logistics) for later days to use.
 */
#include "DemoStaff.h"

#include "DemoBooks.h"
#include "finance/payroll/SalaryItems.h"
#include "masterdata/partners/LogisticsCompanies.h"
#include "masterdata/staff/Employees.h"
#include "masterdata/warehouses/Warehouses.h"
#include "tools/Attendance.h"
#include "tools/Tasks.h"

namespace bench::demo {

namespace {

constexpr int kAssistantRole = 2; // 营业员, a starting role of new books

bool employees(DemoBooks& b, const QDate& opened)
{
    const struct {
        const char* name;
        const char* sex;
        double basePay;
        int hiredDaysBefore;
    } people[] = {{"王小燕", "女", 2300, 400}, {"李建国", "男", 1800, 120}};
    // The counter starts at 2, so the two people get the codes 002 and 003.
    int number = 2; // 001 is the owner of new books
    for (const auto& person : people) {
        masterdata::EmployeeInput e;
        e.编号 = QStringLiteral("%1").arg(number++, 3, 10, QLatin1Char('0'));
        e.员工姓名 = QString::fromUtf8(person.name);
        e.性别 = QString::fromUtf8(person.sex);
        e.员类ID = kAssistantRole;
        e.入职日期 = opened.addDays(-person.hiredDaysBefore);
        e.在职 = true;
        e.业务员 = true;
        e.基本工资 = person.basePay;
        // The suffix is built after the increment, so the first person uses 3 and gets
        // 13912343333; the second uses 4 and gets 13912344444.
        e.手机 = QStringLiteral("1391234%1").arg(number * 1111, 4, 10, QLatin1Char('0'));
        // A returned id of 0 is taken as a refusal and stops the whole setup; otherwise the person
        // is both staff and salesperson.
        const int id = masterdata::SaveEmployee(b.db, b.session.Messages(), 0, e);
        if (id == 0)
            return false;
        b.staff.push_back(id);
        b.salespeople.push_back(id);
    }
    return true;
}

// The pay sheet adds base pay, 2 % of the own sales and a typed bonus, and
// deducts the social insurance share.
bool salaryItems(DemoBooks& b)
{
    std::vector<finance::SalaryItem> additions, deductions;
    // Every loaded item is kept and only 奖金 and 社保 are switched on; each item goes to additions or
    // deductions by its own flag, so the save receives the full list split in two.
    for (finance::SalaryItem item : finance::LoadSalaryItems(b.db)) {
        if (item.name == QStringLiteral("奖金") || item.name == QStringLiteral("社保"))
            item.used = true;
        (item.addition ? additions : deductions).push_back(item);
    }
    return finance::SaveSalaryItems(b.session, additions, deductions);
}

bool lists(DemoBooks& b)
{
    masterdata::WarehouseRecord backRoom{0, QStringLiteral("后仓"), QStringLiteral("店后小院"),
                                         QStringLiteral("整箱存货")};
    // The warehouse must come back with the key kBackRoom that the movement code uses; any other
    // key fails the setup.
    if (!masterdata::Warehouses(b.db, b.session.Messages()).Save(backRoom) || backRoom.key != kBackRoom)
        return false;
    const QStringList carriers[] = {
        {QStringLiteral("顺达物流"), QStringLiteral("城东站"), QStringLiteral("0571-86001234"),
         QStringLiteral("城东路18号"), QStringLiteral("城西站"), QStringLiteral("0571-86005678"),
         QStringLiteral("文化路6号"), QStringLiteral("返修件常用")},
        {QStringLiteral("飞快快递"), QStringLiteral("本地网点"), QStringLiteral("0571-87112233"),
         QStringLiteral("新华街3号"), QString(), QString(), QString(), QString()},
    };
    for (const QStringList& carrier : carriers) {
        const int id = masterdata::SaveLogisticsCompany(b.db, b.session.Messages(), 0, carrier);
        if (id == 0)
            return false;
        // The first carrier saved becomes the one that repair shipments use.
        if (b.logistics == 0)
            b.logistics = id;
    }
    for (const char* task : {"联系房东续签租约", "给冰柜除霜", "核对饮料批发部的对帐单", "月底前交电费",
                             "整理后仓货架"})
        if (!tools::AddTask(b.db, b.session.Messages(), QString::fromUtf8(task)))
            return false;
    return true;
}

} // namespace

bool SetUpStaffAndLists(DemoBooks& b, const QDate& opened)
{
    return employees(b, opened) && salaryItems(b) && lists(b);
}

bool StaffDay(DemoBooks& b, const QDate& day, int dayIndex)
{
    // Absences fall on days 9, 26, 43 and so on; about 70 % are kind 0 and the rest kind 1. The
    // person rotates with the day index, so with two staff day 9 picks staff[1] and day 26 picks
    // staff[0].
    if (dayIndex % 17 == 9) {
        const int kind = b.Percent() < 70 ? 0 : 1;
        tools::AbsenceInput a{day, b.staff[size_t(dayIndex) % b.staff.size()], kind,
                              kind == 0 ? QStringLiteral("家里有事") : QStringLiteral("感冒发烧")};
        if (!tools::SaveAbsence(b.db, b.session.Messages(), 0, a))
            return false;
    }
    // The first tasks get done as the weeks go by; the last stay open.
    if (dayIndex % 11 == 10) {
        const std::vector<tools::Task> open = tools::LoadTasks(b.db, tools::TaskView::Open);
        // Runs on days 10, 21, 32 and so on, and only while more than two tasks are open, so of
        // the five tasks at most three are ticked off.
        if (open.size() > 2 && !tools::SetTaskDone(b.db, b.session.Messages(), open.front().id, true))
            return false;
    }
    return true;
}

} // namespace bench::demo
