#pragma once

namespace data::Schema {

extern const char* const TablesSql;
extern const char* const AttendanceTableSql;
// The log of deleted documents, IF NOT EXISTS.
extern const char* const DeletionLogSql;
extern const char* const IndexesSql;
// The book-wide choices and the records of the moving average, IF NOT EXISTS.
extern const char* const CostingSql;
// The index of the reports (part of IndexesSql), IF NOT EXISTS.
extern const char* const ReportIndexesSql;
extern const char* const StartingRecordsSql;

} // namespace data::Schema
