/*
 * Helpers for a ReportSheet and its .xlsx writer. WriteSheetXlsx opens a workbook through the
 * XlsxLibrary wrapper and writes, in row order, the heading lines, the frozen header row, the
 * typed cells and an optional picture. keep records only the first error. The workbook is closed
 * whatever happened, and a file that failed is removed. Writer caches cell formats by kind and
 * boldness, so each pair is added to the workbook once; heading formats are made anew at each
 * call.
 */
#include "ui/report/ReportSheet.h"

#include "ui/report/XlsxLibrary.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <cmath>
#include <numeric>

namespace ui {

// Each column counts at least 1, so widths 0, 50 and 100 add up to 151. Print percentages and both
// landscape tests use this sum.
int ReportSheet::TotalWidth() const
{
    return std::accumulate(columns.begin(), columns.end(), 0,
                           [](int sum, const SheetColumn& c) { return sum + std::max(1, c.width); });
}

QVariant ReportSheet::Value(int row, int column) const
{
    if (row < 0 || row >= int(rows.size()) || column < 0)
        return {};
    const auto& r = rows[size_t(row)];
    // A row may be shorter than the column list; its missing cells read as empty.
    return size_t(column) < r.size() ? r[size_t(column)] : QVariant();
}

QString PeriodText(const QDate& start, const QDate& end)
{
    return start.toString(Qt::ISODate) + QStringLiteral(" 至 ") + end.toString(Qt::ISODate);
}

QString SheetFileName(const ReportSheet& sheet, const QString& extension)
{
    QString name = sheet.title;
    // Drops the characters a Windows file name may not hold, and all whitespace: a title "利润 表/月"
    // with "xlsx" becomes "利润表月_" + the printed day as yyyyMMdd + ".xlsx". An invalid printed day
    // leaves nothing between "_" and the dot.
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]")));
    if (name.isEmpty())
        name = QStringLiteral("报表");
    return name + QLatin1Char('_') + sheet.printed.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('.') + extension;
}

namespace {

// Excel counts days from 1899-12-30 (its serial 1 is 1900-01-01 after the
// leap-year quirk; every date this program keeps lies past it).
double excelSerial(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

const char* numberFormat(ColumnKind kind)
{
    switch (kind) {
    // Price shows at least two and up to six decimals; kinds not listed here, Quantity and Text
    // among them, get no number format, so the sheet's General shows them.
    case ColumnKind::Money: return "#,##0.00";
    case ColumnKind::Price: return "#,##0.00####";
    case ColumnKind::Integer: return "0";
    case ColumnKind::Date: return "yyyy-mm-dd";
    default: return nullptr; // General: a quantity shows every digit it has
    }
}

// Grid pixels to the spreadsheet's character widths.
double charWidth(int pixels) { return std::max(6.0, pixels / 7.0 + 1); }

// Cell formats for one workbook; the library reference and the workbook must outlive the Writer.
class Writer {
public:
    Writer(const XlsxLibrary& lxw, lxw_workbook* book) : m_lxw(lxw), m_book(book) {}

    lxw_format* format(ColumnKind kind, bool bold)
    {
        // Two keys per kind: a kind whose value is k gives 2k plain and 2k + 1 bold.
        const int key = int(kind) * 2 + (bold ? 1 : 0);
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format* f = m_lxw.addFormat(m_book);
        if (const char* n = numberFormat(kind))
            m_lxw.setNumFormat(f, n);
        if (bold)
            m_lxw.setBold(f);
        if (kind == ColumnKind::Date)
            m_lxw.setAlign(f, LXW_ALIGN_CENTER);
        m_formats[key] = f;
        return f;
    }

    // Heading formats are not cached; there are only a few heading lines per sheet.
    lxw_format* heading(double size, bool bold, bool border)
    {
        lxw_format* f = m_lxw.addFormat(m_book);
        m_lxw.setFontSize(f, size);
        if (bold)
            m_lxw.setBold(f);
        if (border)
            m_lxw.setBorder(f, LXW_BORDER_THIN);
        m_lxw.setAlign(f, LXW_ALIGN_CENTER);
        // Horizontal and vertical alignment are set by separate calls, and both stay on the
        // format.
        m_lxw.setAlign(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    }

private:
    const XlsxLibrary& m_lxw;
    lxw_workbook* m_book;
    std::map<int, lxw_format*> m_formats;
};

// The sheet's number from a cell value; false for text that is no number.
bool numberOf(const QVariant& v, double& out)
{
    bool ok = false;
    out = v.toDouble(&ok);
    // NaN and infinity count as no number, so they are written as text.
    return ok && std::isfinite(out);
}

} // namespace

bool WriteSheetXlsx(const ReportSheet& sheet, const QString& path, QString* error)
{
    const XlsxLibrary& lxw = Xlsx();
    lxw_workbook* book = ui::NewWorkbook(path, error);
    if (!book)
        return false;
    Writer formats(lxw, book);
    // Sheet names hold at most 31 characters and none of []:*?/\; cutting first and removing after
    // can leave fewer than 31. An empty name passes null so the library picks its own.
    QString sheetName = sheet.title.left(31);
    sheetName.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    const QByteArray name = sheetName.toUtf8();
    lxw_worksheet* ws = lxw.addWorksheet(book, name.isEmpty() ? nullptr : name.constData());
    // Without a worksheet the error is recorded and every write is skipped, but the workbook is
    // still closed below.
    lxw_error e = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    // At least one column, so lastColumn is never negative for a sheet without columns.
    const int columns = std::max(1, int(sheet.columns.size()));
    const lxw_col_t lastColumn = lxw_col_t(columns - 1);
    // Only the first failure is kept, so the message names the cause and not a later follow-on
    // error.
    auto keep = [&e](lxw_error result) {
        if (e == LXW_NO_ERROR)
            e = result;
    };
    // One merged line across the table, or a plain cell when the table has
    // only one column (a merge of one cell is refused).
    auto line = [&](lxw_row_t row, const QString& text, lxw_format* f) {
        const QByteArray t = text.toUtf8();
        keep(columns > 1 ? lxw.mergeRange(ws, row, 0, row, lastColumn, t.constData(), f)
                         : lxw.writeString(ws, row, 0, t.constData(), f));
    };

    // The next row to write; each heading line and data row moves it down.
    lxw_row_t row = 0;
    if (ws) {
        line(row++, sheet.title, formats.heading(16, true, false));
        if (!sheet.company.isEmpty())
            line(row++, sheet.company, formats.heading(11, false, false));
        QString dated = sheet.period;
        if (sheet.printed.isValid())
            dated += (dated.isEmpty() ? QString() : QStringLiteral("    ")) + QStringLiteral("制表日期：")
                   + sheet.printed.toString(Qt::ISODate);
        if (!dated.isEmpty())
            line(row++, dated, formats.heading(10, false, false));

        const lxw_row_t header = row++;
        lxw_format* headerFormat = formats.heading(11, true, true);
        for (int c = 0; c < int(sheet.columns.size()); ++c) {
            const SheetColumn& col = sheet.columns[size_t(c)];
            keep(lxw.setColumn(ws, lxw_col_t(c), lxw_col_t(c), charWidth(col.width), nullptr));
            const QByteArray t = col.title.toUtf8();
            keep(lxw.writeString(ws, header, lxw_col_t(c), t.constData(), headerFormat));
        }
        // The rows down to the header stay in view when scrolling, and the header repeats on every
        // printed page; the landscape test here is 900, not the 760 the print path uses.
        lxw.freezePanes(ws, header + 1, 0);
        keep(lxw.repeatRows(ws, header, header));
        if (sheet.TotalWidth() > 900)
            lxw.setLandscape(ws);

        // Writing stops at the first row after an error.
        for (int r = 0; r < int(sheet.rows.size()) && e == LXW_NO_ERROR; ++r, ++row) {
            const bool bold = sheet.lastRowIsTotal && r == int(sheet.rows.size()) - 1;
            for (int c = 0; c < int(sheet.columns.size()); ++c) {
                const QVariant v = sheet.Value(r, c);
                if (!v.isValid() || v.isNull())
                    continue;
                const ColumnKind kind = sheet.columns[size_t(c)].kind;
                double number = 0;
                // Dates go as day counts from the base in excelSerial with a date format, so the
                // spreadsheet can sort and compute with them.
                if (kind == ColumnKind::Date && v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
                    keep(lxw.writeNumber(ws, row, lxw_col_t(c), excelSerial(v.toDate()), formats.format(kind, bold)));
                } else if (IsNumericKind(kind) && v.typeId() != QMetaType::QString && numberOf(v, number)) {
                    keep(lxw.writeNumber(ws, row, lxw_col_t(c), number, formats.format(kind, bold)));
                } else {
                    const QByteArray t = v.toString().toUtf8();
                    if (!t.isEmpty())
                        keep(lxw.writeString(ws, row, lxw_col_t(c), t.constData(),
                                             formats.format(ColumnKind::Text, bold)));
                }
            }
        }
        // The picture goes one row below the last data row, leaving a blank row between.
        if (!sheet.chartPng.isEmpty() && e == LXW_NO_ERROR)
            keep(lxw.insertImageBuffer(ws, row + 1, 0,
                                       reinterpret_cast<const unsigned char*>(sheet.chartPng.constData()),
                                       size_t(sheet.chartPng.size())));
    }
    // Closing always runs, so the library releases the workbook; its error counts only when
    // nothing failed before.
    const lxw_error closed = lxw.workbookClose(book);
    if (e == LXW_NO_ERROR)
        e = closed;
    if (e != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("%1：%2").arg(path, QString::fromUtf8(lxw.strError(e)));
        // A failed workbook is removed, so no partial file is left at the path.
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace ui
