#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace tools {

// What the absence form holds.
struct AbsenceInput {
    QDate date;
    int employeeId = 0;
    int kind = 0; // index in texts::AbsenceKinds
    QString reason;
};

// A row of the absence register (考勤表), with the employee's name; the name
// is empty when the employee no longer exists.
struct Absence {
    qint64 id = 0;
    AbsenceInput input;
    QString employeeName;
};

// Every absence, in the order they were recorded.
std::vector<Absence> LoadAbsences(data::Database& db);

// The text of an absence kind; empty for an index outside the list.
QString AbsenceKindText(int kind);

// Stores a new absence (id 0) or changes a stored one, and gives its key;
// nullopt and "写考勤表失败！" when the write fails or the record is gone.
std::optional<qint64> SaveAbsence(data::Database& db, ui::Messages& messages, qint64 id, const AbsenceInput& input);

// Removes a stored absence; false and "删除考勤记录失败！" when the record is gone
// or the delete fails.
bool DeleteAbsence(data::Database& db, ui::Messages& messages, qint64 id);

} // namespace tools
