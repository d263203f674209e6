#pragma once

#include <QString>

#include <vector>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace bench {

struct MeasuredRow {
    QString what;
    double ms;
    QString reference; // what the figure is compared with, measured in the same run
    QString target;
};

// The profit statement, the partner summaries and the business search on
// the books, each beside a hand-written reference query, and what each
// report index adds to a save.
std::vector<MeasuredRow> MeasureReports(data::Database& db, shell::Session& session, int runs);

} // namespace bench
