/*
 * Writes a list of sheets into an .xlsx file through the function table that ui::Xlsx() returns.
 * Each cell becomes a number or a text, or is left out. One progress count runs across every
 * sheet's rows. The workbook is closed on every path once it exists. A stop requested through
 * progress deletes the partial file.
 */
#include "masterdata/sheets/Workbook.h"

#include "data/Progress.h"
#include "masterdata/sheets/SheetTexts.h"
#include "ui/report/XlsxLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace sheets {

namespace {

// Only integer and floating types count as numbers. Anything else, including bool and dates, goes
// through toString and is written as text.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

bool WriteXlsx(const QString& path, const QList<SheetData>& sheets, QString* error, data::Progress* progress)
{
    const ui::XlsxLibrary& lxw = ui::Xlsx();
    // When no workbook can be made, the function returns at once and nothing else runs.
    lxw_workbook* book = ui::NewWorkbook(path, error);
    if (!book)
        return false;
    bool ok = true;
    bool stopped = false;
    qint64 total = 0;
    qint64 written = 0;
    // The total spans all sheets, so the progress count rises steadily across the whole workbook.
    for (const SheetData& sheet : sheets)
        total += sheet.rows.size();
    if (progress) {
        progress->SetCancelable(true);
        progress->Stage(texts::Writing.arg(QFileInfo(path).fileName()));
    }
    for (const SheetData& sheet : sheets) {
        const QByteArray name = sheet.name.toUtf8();
        // An empty name passes null, which leaves the choice of sheet name to the library.
        lxw_worksheet* ws = lxw.addWorksheet(book, name.isEmpty() ? nullptr : name.constData());
        if (!ws) {
            ok = false;
            break;
        }
        // The `&& ok` ends the rows after a failed cell, because the break below leaves only the
        // cell loop.
        for (int r = 0; r < sheet.rows.size() && ok; ++r) {
            // Reports every 256th row, when the count's low eight bits are zero (256, 512, …). The
            // count increases only when progress is given.
            if (progress && (++written & 0xff) == 0 && !progress->Report(written, total)) {
                ok = false;
                stopped = true;
                break;
            }
            const QVariantList& row = sheet.rows[r];
            for (int c = 0; c < row.size(); ++c) {
                const QVariant& v = row[c];
                lxw_error e = LXW_NO_ERROR;
                // Invalid and null values write nothing, so the cell stays empty.
                if (!v.isValid() || v.isNull())
                    continue;
                if (isNumber(v)) {
                    e = lxw.writeNumber(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
                } else {
                    const QByteArray text = v.toString().toUtf8();
                    // An empty text is skipped too, leaving a blank cell rather than an empty
                    // string cell.
                    if (text.isEmpty())
                        continue;
                    e = lxw.writeString(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
                }
                if (e != LXW_NO_ERROR) {
                    ok = false;
                    if (error)
                        *error = QString::fromUtf8(lxw.strError(e));
                    break;
                }
            }
        }
    }
    if (progress)
        progress->SetCancelable(false);
    // Closing is what writes the file and frees the workbook, so it runs even after a failure or a
    // stop.
    const lxw_error closed = lxw.workbookClose(book);
    if (closed != LXW_NO_ERROR) {
        // An earlier error is kept, so the message reports the first cause.
        if (ok && error)
            *error = QStringLiteral("%1：%2").arg(path, QString::fromUtf8(lxw.strError(closed)));
        ok = false;
    }
    if (stopped) {
        QFile::remove(path);
        if (error)
            *error = texts::WriteStopped;
    }
    return ok;
}

} // namespace sheets
