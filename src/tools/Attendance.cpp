/*
 * Reads, writes and deletes rows of 考勤表 for the attendance window, reporting failed writes through
 * Messages. Each function runs one statement; SaveAbsence chooses insert or update by whether the
 * id is 0.
 */
#include "tools/Attendance.h"

#include "data/Database.h"
#include "tools/ToolsTexts.h"
#include "ui/Messages.h"

namespace tools {

std::vector<Absence> LoadAbsences(data::Database& db)
{
    std::vector<Absence> rows;
    db.ForEachRow(QStringLiteral("select 考勤表.缺勤ID, 考勤表.日期, 考勤表.员工ID, 考勤表.缺勤类型, 考勤表.缺勤原因, "
                                 "员工资料.员工姓名 from 考勤表 left join 员工资料 on 考勤表.员工ID = 员工资料.员工ID "
                                 "order by 考勤表.缺勤ID"),
                  {}, [&rows](const data::StatementRow& row) {
                      Absence a;
                      a.id = row.Int(0);
                      // Only the first ten characters are parsed, so a stored value with a time
                      // after the date still reads; text not in yyyy-MM-dd form gives an invalid
                      // QDate.
                      a.input.date = QDate::fromString(row.Text(1).left(10), Qt::ISODate);
                      a.input.employeeId = int(row.Int(2));
                      a.input.kind = int(row.Int(3));
                      a.input.reason = row.Text(4);
                      a.employeeName = row.Text(5);
                      rows.push_back(a);
                  });
    return rows;
}

QString AbsenceKindText(int kind)
{
    // An index outside texts::AbsenceKinds, such as -1 or one past its end, gives an empty text
    // instead of reading out of range.
    return kind >= 0 && kind < texts::AbsenceKinds.size() ? texts::AbsenceKinds[kind] : QString();
}

std::optional<qint64> SaveAbsence(data::Database& db, ui::Messages& messages, qint64 id, const AbsenceInput& input)
{
    const QVariantList values = {input.date, input.employeeId, input.kind, input.reason};
    bool ok = false;
    if (id == 0) {
        ok = db.ExecuteChanging(
            QStringLiteral("insert into 考勤表 (日期, 员工ID, 缺勤类型, 缺勤原因) values (?, ?, ?, ?)"), values);
        // The new key comes from LastInsertId; on a failed insert the function returns nullopt
        // below instead of a key.
        if (ok)
            id = db.LastInsertId();
    } else {
        ok = db.ExecuteChanging(
            QStringLiteral("update 考勤表 set 日期=?, 员工ID=?, 缺勤类型=?, 缺勤原因=? where 缺勤ID=?"),
            values + QVariantList{id});
    }
    if (!ok) {
        messages.Show(texts::AbsenceWriteFailed);
        return std::nullopt;
    }
    return id;
}

bool DeleteAbsence(data::Database& db, ui::Messages& messages, qint64 id)
{
    if (db.ExecuteChanging(QStringLiteral("delete from 考勤表 where 缺勤ID=?"), {id}))
        return true;
    messages.Show(texts::AbsenceDeleteFailed);
    return false;
}

} // namespace tools
