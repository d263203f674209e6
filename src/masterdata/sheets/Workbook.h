#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace data {
class Progress;
}

namespace sheets {

// One sheet to write: each row a list of cell values. Numbers (int, double)
// are written as numbers, everything else as text; an invalid value leaves
// the cell empty.
struct SheetData {
    QString name;
    QList<QVariantList> rows;
};

// Writes an .xlsx workbook with the sheets in order. Values only, never
// formulas: a spreadsheet program that does not recalculate would show 0.
// False with `error` set when the file cannot be written or the user stopped
// the writing through `progress` (no file is left then).
bool WriteXlsx(const QString& path, const QList<SheetData>& sheets, QString* error = nullptr,
               data::Progress* progress = nullptr);

// A sheet read back: the first row as headings, the other rows as cell texts
// (numbers in their shortest exact decimal form). Rows are padded to the
// heading count; empty trailing rows are dropped.
struct SheetTable {
    QStringList headings;
    QList<QStringList> rows;
    // The text of a cell by 0-based row and column; empty when outside.
    QString Cell(int row, int column) const;
};

// What an import reads at most. A sheet past these is refused with a
// message rather than read: a small crafted file must not exhaust memory.
inline constexpr int kMaxSheetRows = 500000;           // rows, headings included
inline constexpr int kKeptColumns = 32;                 // columns kept; cells further right are ignored
inline constexpr qint64 kMaxSheetBytes = 64ll << 20;    // a worksheet's XML once unzipped
inline constexpr qint64 kMaxStringsBytes = 32ll << 20;  // the workbook's shared strings once unzipped
inline constexpr qint64 kMaxPlainFileBytes = 64ll << 20; // a .csv or .xls file

// Reads the sheet named `sheetName` (letter case ignored) of an .xlsx, .xls
// or .csv file (UTF-8, or GB18030 as Chinese spreadsheet programs save it),
// chosen by the file's extension (a .csv file is one sheet whatever its
// name). Only the first `columns` columns are kept. A number cell formatted
// as a date reads as the date ("2023-12-31"), never as its serial number, so
// a quantity column refuses it. False with a user-readable `error` when the
// file or the sheet cannot be read, is past the limits above, or the user
// stopped the reading through `progress`.
bool ReadSheet(const QString& path, const QString& sheetName, SheetTable& table, QString& error,
               data::Progress* progress = nullptr, int columns = kKeptColumns);

// A column an import reads: its 0-based place, a word its heading must hold
// ("编码" in "货品编码" or "编码") and the heading the template gives it.
struct ExpectedColumn {
    int column;
    QString word;
    QString heading;
};
// Why the sheet's headings do not fit the columns an import reads: the first
// column missing or holding another heading, in words; empty when they fit.
QString WrongColumns(const SheetTable& sheet, const QList<ExpectedColumn>& columns);

// The number in a cell text ("12", "1.5", " 3 ", full-width "１２．５");
// false in ok when the text holds no number.
double CellNumber(const QString& text, bool* ok);

} // namespace sheets
