// Writes the seeds of the books fuzzers: new books, and books holding a
// trigger, an infinite figure and a few records, in 512-byte pages so that
// each stays small.

#include "data/SchemaSql.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Builds one seed file from scratch: the schema pieces, then the extra SQL (an empty extra runs
// nothing), then VACUUM to rewrite the file compactly. Each step runs only while all the steps
// before it succeeded. On failure SQLite's message is printed with the path.
bool write(const std::string& path, const char* extra)
{
    // Starts from no file, so that the 512-byte page size applies; SQLite keeps the page size of a
    // file that already exists.
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA page_size=512; PRAGMA journal_mode=OFF;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* sql : {data::Schema::TablesSql, data::Schema::AttendanceTableSql, data::Schema::IndexesSql,
                            data::Schema::StartingRecordsSql, extra})
        ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "VACUUM;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sqlite3_errmsg(db));
    // Closes in every case, including after a failed open.
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_books DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The && chain stops at the first file that fails, and the later files are not written.
    const bool ok =
        write(dir + "/new.bdb", "") &&
        write(dir + "/records.bdb",
              "INSERT INTO 客户资料 (名称, 应收款) VALUES ('甲', 12.5);"
              "INSERT INTO 销售单 (单号, 日期, 客户ID, 金额, 未收款) VALUES ('XS20240501001', '2024-05-01', 1, 12.5, 12.5);"
              "INSERT INTO 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额) VALUES ('XS20240501001', 1, '次', 1, 12.5, 12.5);") &&
        write(dir + "/hostile.bdb",
              "UPDATE 货品资料 SET 总库存量 = 9e999;"
              "CREATE TRIGGER t AFTER INSERT ON 采购单 BEGIN DELETE FROM 销售单; END;");
    return ok ? 0 : 1;
}
