#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace data {
class Database;
}

namespace shell {

// What the daily copy did; start-up ignores it (failures are silent).
enum class DailyCopyOutcome {
    Made,          // a new copy was written
    ChangedToday,  // the books were last changed on the work date: nothing to keep
    AlreadyExists, // a copy of that date is there and is left as it is
    Failed,        // bak/ or the copy could not be made
};

struct DailyCopyResult {
    DailyCopyOutcome outcome = DailyCopyOutcome::Failed;
    QString copyPath; // the copy's name when one was due
};

// The name of the daily copy of the books last changed on day.
QString DailyCopyPath(const QString& runDir, const QDate& day);

// Keeps the books as they were at the end of the last day they changed:
// when date/date.bdb was last modified before workDate, it is copied to
// bak/date-<yyyyMMdd of that day>.bak unless that copy exists. The copy is
// taken by the data layer through the open connection (CopyBooksTo), so it
// is consistent books even while they are open.
// keepGoing false stops the copy (the program ends): nothing is kept.
DailyCopyResult MakeDailyCopy(data::Database& db, const QString& runDir, const QDate& workDate,
                              const std::function<bool()>& keepGoing = {});

} // namespace shell
