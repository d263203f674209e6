#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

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
// False with `error` set when the file cannot be written.
bool WriteXlsx(const QString& path, const QList<SheetData>& sheets, QString* error = nullptr);

// A sheet read back: the first row as headings, the other rows as cell texts
// (numbers in their shortest exact decimal form). Rows are padded to the
// heading count; empty trailing rows are dropped.
struct SheetTable {
    QStringList headings;
    QList<QStringList> rows;
    // The text of a cell by 0-based row and column; empty when outside.
    QString Cell(int row, int column) const;
};

// Reads the sheet named `sheetName` (letter case ignored) of an .xlsx, .xls
// or UTF-8 .csv file, chosen by the file's extension (a .csv file is one
// sheet whatever its name). False with a user-readable `error` when the file
// or the sheet cannot be read.
bool ReadSheet(const QString& path, const QString& sheetName, SheetTable& table, QString& error);

// The number in a cell text ("12", "1.5", " 3 "); nullopt-like: false in ok
// when the text holds no number.
double CellNumber(const QString& text, bool* ok);

} // namespace sheets
