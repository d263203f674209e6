#pragma once

namespace data::Schema {

extern const char* const TablesSql;
extern const char* const AttendanceTableSql;
extern const char* const IndexesSql;
extern const char* const StartingRecordsSql;

} // namespace data::Schema
