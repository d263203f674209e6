// A spreadsheet chosen for an import: the reader of its extension
// (FUZZ_EXTENSION) reads sheet1 of it, as the stock imports do.

#include "FuzzFile.h"
#include "masterdata/sheets/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFile(data, size, FUZZ_EXTENSION);
    sheets::SheetTable table;
    QString error;
    if (sheets::ReadSheet(path, QStringLiteral("sheet1"), table, error)) {
        for (int r = 0; r < table.rows.size(); ++r) {
            bool ok = false;
            sheets::CellNumber(table.Cell(r, 5), &ok);
        }
        sheets::WrongColumns(table, {{1, QStringLiteral("编码"), QStringLiteral("货品编码")}});
    }
    return 0;
}
