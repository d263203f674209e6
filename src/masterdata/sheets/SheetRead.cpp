/*
 * Reads one sheet of an .xlsx, .xlsm, .xls, .csv or .txt file into a SheetTable of headings plus
 * rows of text. ReadSheet checks the file, clamps the column count and dispatches on the suffix.
 * The .xlsx parts are unzipped and parsed as XML streams under byte limits, .xls goes through
 * libfreexl, and CSV is parsed character by character. Every reader feeds a Reading, which reports
 * progress and carries a stop by the user. Each successful read ends in finish, which drops
 * trailing blank rows, pads rows to one width and takes the first row as headings; a failure
 * leaves an explanatory text in error.
 */
#include "masterdata/sheets/SheetTexts.h"
#include "masterdata/sheets/Workbook.h"

#include "data/Money.h"
#include "data/Progress.h"
#include "data/TextDecoding.h"

#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sheets {

namespace {

// Namespace of the r:id attribute that links a workbook's sheet element to its relationship entry.
const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The largest cell place a workbook can hold (XFD1048576).
constexpr int kFormatRows = 1048576;
// XFD is column 16384, and ReadSheet clamps the wanted column count to this as well.
constexpr int kFormatColumns = 16384;
// Parts other than the sheet and its strings are small in every real workbook.
constexpr qint64 kMaxSmallPartBytes = 16ll << 20;

QString numberText(double d)
{
    // Gives the shortest text that reads back as the same double: 3.0 gives 3, and 0.1 gives 0.1
    // rather than a long expansion.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Whole mebibytes, rounded down, for the size-limit messages; 16ll << 20 gives 16.
int megabytes(qint64 bytes) { return int(bytes >> 20); }

// Turns the raw rows into headings + data rows, padded to the widest row.
void finish(QList<QStringList> rows, SheetTable& table)
{
    // A row is blank when every cell is empty after trimming, and a row with no cells at all is
    // blank too. Blank rows between data rows are kept; only trailing ones go.
    while (!rows.isEmpty()) {
        const QStringList& last = rows.back();
        bool blank = true;
        for (const QString& s : last)
            blank = blank && s.trimmed().isEmpty();
        if (!blank)
            break;
        rows.pop_back();
    }
    // The width is that of the longest remaining row, the heading row included. Shorter rows get
    // empty cells, so column indices line up for Cell.
    qsizetype width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, r.size());
    for (QStringList& r : rows)
        while (r.size() < width)
            r << QString();
    // With no rows left, both headings and rows are empty.
    table.headings = rows.isEmpty() ? QStringList() : rows.takeFirst();
    table.rows = rows;
}

// The rows being read, kept to the columns wanted.
class RowCollector {
public:
    explicit RowCollector(int columns) : m_columns(columns) {}
    // Negative places and cells past the wanted columns are dropped. Missing rows and cells before
    // the place are filled with empty ones, so Put(2, 1, "x") on an empty collector leaves rows
    // [], [] and ["", "x"].
    void Put(int row, int column, const QString& text)
    {
        if (row < 0 || column < 0 || column >= m_columns)
            return;
        while (m_rows.size() <= row)
            m_rows << QStringList();
        QStringList& r = m_rows[row];
        while (r.size() <= column)
            r << QString();
        r[column] = text;
    }
    // Moves the rows out, so it belongs after the last Put.
    QList<QStringList> Take() { return std::move(m_rows); }

private:
    int m_columns;
    QList<QStringList> m_rows;
};

// The user's progress window, when there is one: how far, and whether to go on.
struct Reading {
    // Null when no progress window is shown; KeepGoing then always returns true.
    data::Progress* progress;
    bool stopped = false;
    unsigned calls = 0;
    // Asked for every piece read; tells the window only now and then.
    bool KeepGoing(qint64 done, qint64 total)
    {
        // Reports on every 1024th call, when the low ten bits of the counter wrap to zero. Once
        // Report returns false, the stop sticks and Report is not asked again.
        if (progress && (++calls & 0x3ff) == 0)
            stopped = stopped || !progress->Report(done, total);
        return !stopped;
    }
};

// ---- .xlsx: a zip of XML parts, each read as a stream ----

// A part of the workbook read as a stream of XML tokens. The unzipped bytes
// are handed to the XML reader piece by piece and counted first, so a part
// that unzips past its limit is refused before the reader holds it, however
// its header lies about its size.
class Part {
public:
    // The entry is chosen by name, case-insensitively. IsOpen is false when the entry is absent or
    // will not open, and Next then yields nothing.
    Part(QuaZip& zip, const QString& name, qint64 limit) : m_file(&zip), m_limit(limit)
    {
        m_open = zip.setCurrentFile(name, QuaZip::csInsensitive) && m_file.open(QIODevice::ReadOnly);
        // Asked once: each ask reads the archive's directory entry again
        // (a seek and a read of the file for every XML token otherwise).
        m_size = m_open ? m_file.usize() : 0;
    }
    ~Part()
    {
        if (m_open)
            m_file.close();
    }
    bool IsOpen() const { return m_open; }
    QXmlStreamReader& X() { return m_x; }
    qint64 Read() const { return m_read; }
    qint64 Size() const { return m_size; }
    bool TooLarge() const { return m_tooLarge; }
    // Whether the part was whole, well-formed XML (once Next has returned false).
    bool Whole() const { return !m_tooLarge && m_ended && !m_x.hasError(); }
    // Without an XML error, the only remaining way to fail is stopping before the root element
    // closed, which this text names.
    QString Error() const { return m_x.hasError() ? m_x.errorString() : QStringLiteral("XML 不完整"); }

    // The next token; false at the end, on an error or past the limit.
    bool Next()
    {
        // The reader reports PrematureEndOfDocumentError once it has used all the data given so
        // far. That is the cue to unzip another 64 KiB piece and try the token again; any other
        // error ends the walk.
        for (;;) {
            m_x.readNext();
            if (m_x.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
                if (m_x.hasError())
                    return false;
                // Depth counts open elements, so the close of the root (back to depth 0) marks the
                // part as whole.
                if (m_x.isStartElement())
                    ++m_depth;
                else if (m_x.isEndElement() && --m_depth == 0)
                    m_ended = true;
                // atEnd is true at EndDocument, which also ends the walk.
                return !m_x.atEnd();
            }
            if (!m_open || m_file.atEnd())
                return false; // all read: m_ended says whether it was whole
            const QByteArray chunk = m_file.read(1 << 16);
            if (chunk.isEmpty())
                return false;
            m_read += chunk.size();
            // The count is of unzipped bytes and is checked before the piece reaches the reader.
            // With a 16 MiB limit, the piece that takes the count past 16 MiB is never parsed.
            if (m_read > m_limit) {
                m_tooLarge = true;
                return false;
            }
            m_x.addData(chunk);
        }
    }

private:
    QuaZipFile m_file;
    QXmlStreamReader m_x;
    qint64 m_limit;
    qint64 m_size = 0;
    qint64 m_read = 0;
    int m_depth = 0;
    bool m_open = false;
    bool m_ended = false;
    bool m_tooLarge = false;
};

// Column index of a cell reference such as "AB12" (0-based); -1 when it has
// no letters, -2 when they name a column past the format's last (XFD).
int columnOfRef(QStringView ref)
{
    qint64 col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        // Letters are read up to the first non-letter, so case does not matter and the row digits
        // are ignored.
        const char16_t u = ch.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        // Base 26 with A as 1: "AB12" gives 1, then 1*26+2 = 28, returned as 27. XFD gives exactly
        // 16384, and XFE goes one past it, giving -2.
        col = col * 26 + (u - 'A' + 1);
        if (col > kFormatColumns)
            return -2;
        ++letters;
    }
    return letters ? int(col - 1) : -1;
}

// The texts of <si> items; rich runs are joined and phonetic runs skipped.
// False when the part is past its limit, broken or the user stopped.
bool sharedStrings(Part& part, QStringList& out, Reading& reading)
{
    // State for one si element: the text so far, whether inside si, whether inside a t whose text
    // counts, and how deeply nested in rPh phonetic runs.
    QString current;
    bool inSi = false;
    bool inText = false;
    int phonetic = 0;
    while (part.Next()) {
        QXmlStreamReader& x = part.X();
        // Checked for every token, comparing the bytes unzipped so far against the entry's stated
        // size.
        if (!reading.KeepGoing(part.Read(), part.Size()))
            return false;
        // Text arrives as it is unzipped, possibly in several pieces.
        if (x.isCharacters()) {
            if (inText)
                current += x.text();
        } else if (x.isStartElement()) {
            if (x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.name() == u"rPh") {
                ++phonetic;
            } else if (x.name() == u"t") {
                // A t inside rPh holds phonetic text and is skipped. A t in a plain si or in each
                // rich run is kept, so the runs join into one text.
                inText = inSi && phonetic == 0;
            }
        } else if (x.isEndElement()) {
            if (x.name() == u"si") {
                // Every si adds exactly one entry, even an empty one, so list indices match the
                // shared-string indices that cells store.
                out << current;
                inSi = false;
            } else if (x.name() == u"rPh") {
                --phonetic;
            } else if (x.name() == u"t") {
                inText = false;
            }
        }
    }
    // Also false when the part broke midway, even though out then holds the items read so far.
    return part.Whole();
}

// Whether a number format shows a date or a time: the built-in ones by
// number, a workbook's own by its letters outside quotes and colours.
bool isDateFormatCode(const QString& code)
{
    // bare keeps only the lower-cased characters that act as format letters. Quoted literals,
    // escaped characters and bracketed parts such as [Red] are left out.
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // A backslash, _ or * takes the next character literally, so "0_)" skips the
            // parenthesis and "\d" is not a day.
            ++i; // the next character is shown as it is
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            // Kept at zero or above, so a stray ] does not hide the rest of the code.
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            bare += c.toLower();
        }
    }
    if (bare == u"general")
        return false;
    // Any y, m, d, h or s left over marks a date or time. "yyyy-mm-dd" is one; "0.00" and
    // "[Red]#,##0" are not.
    for (QChar c : bare)
        if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's')
            return true;
    // Elapsed time such as [h]:mm.
    return code.contains(QLatin1String("[h]"), Qt::CaseInsensitive) ||
           code.contains(QLatin1String("[m]"), Qt::CaseInsensitive) ||
           code.contains(QLatin1String("[s]"), Qt::CaseInsensitive);
}

bool isBuiltInDateFormat(int id)
{
    // Built-in number format ids that show a date or time. They are used when a style's numFmtId
    // names none of the workbook's own formats.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// For each cell style (the s attribute of a cell), whether it shows a date.
std::vector<bool> dateStyles(QuaZip& zip)
{
    // Holds one entry per xf inside cellXfs, in document order, which is the index a cell's s
    // attribute uses. A workbook without a styles part gives an empty vector, and then no cell is
    // read as a date.
    std::vector<bool> styles;
    Part part(zip, QStringLiteral("xl/styles.xml"), kMaxSmallPartBytes);
    if (!part.IsOpen())
        return styles;
    QHash<int, bool> custom;
    bool inCellXfs = false;
    while (part.Next()) {
        QXmlStreamReader& x = part.X();
        if (x.isStartElement()) {
            // Custom formats are collected as they appear and must come before cellXfs to count.
            // An id not seen by then falls back to the built-in test.
            if (x.name() == u"numFmt") {
                custom.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                              isDateFormatCode(x.attributes().value(QLatin1String("formatCode")).toString()));
            } else if (x.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == u"xf") {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                styles.push_back(custom.contains(id) ? custom.value(id) : isBuiltInDateFormat(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    // A part that breaks or passes its limit ends the loop and keeps the styles read so far.
    return styles;
}

// A date serial number as the date (and time) it stands for.
QString dateText(double serial)
{
    // The whole part counts days from the base date in the code, and the fraction is the time of
    // day, rounded to the second.
    const double days = std::floor(serial);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    const int seconds = int(std::lround((serial - days) * 86400.0));
    // A fraction that rounds to 0 gives the date alone, and one that rounds to a full 86400
    // seconds gives the next date alone. Serial 2.9999999 is day 3 with no time, and 2.25 is day 2
    // at 06:00:00.
    if (seconds == 0 || seconds == 86400)
        return date.addDays(seconds ? 1 : 0).toString(Qt::ISODate);
    return date.toString(Qt::ISODate) + QLatin1Char(' ') + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

bool readSmallPart(QuaZip& zip, const QString& name, QByteArray& out)
{
    // The entry is looked up case-insensitively, as in Part.
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Reads one byte past the limit, so an oversized part is seen as larger and refused instead of
    // being cut off at the limit.
    out = f.read(kMaxSmallPartBytes + 1);
    return out.size() <= kMaxSmallPartBytes;
}

bool readXlsx(const QString& path, const QString& sheetName, int columns, Reading& reading, SheetTable& table,
              QString& error)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("不是 .xlsx 文件"));
        return false;
    }
    QByteArray workbook;
    QByteArray rels;
    // Both the workbook list and its relationships are needed to find a sheet's part. Each is read
    // whole, within kMaxSmallPartBytes.
    if (!readSmallPart(zip, QStringLiteral("xl/workbook.xml"), workbook)
        || !readSmallPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("缺少工作簿部分"));
        return false;
    }
    QString relId;
    {
        QXmlStreamReader x(workbook);
        // Stops at the first sheet whose name matches case-insensitively and that carries an id,
        // either in the relationships namespace or with the r prefix.
        while (!x.atEnd() && relId.isEmpty()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet"
                && x.attributes().value(QLatin1String("name")).toString().compare(sheetName, Qt::CaseInsensitive) == 0) {
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id" && (a.namespaceUri() == RelNs || a.prefix() == u"r"))
                        relId = a.value().toString();
            }
        }
    }
    if (relId.isEmpty()) {
        error = texts::NoSheet.arg(path, sheetName);
        return false;
    }
    QString target;
    {
        QXmlStreamReader x(rels);
        while (!x.atEnd() && target.isEmpty()) {
            x.readNext();
            // The Relationship with that Id names the path of the sheet part.
            if (x.isStartElement() && x.name() == u"Relationship" && x.attributes().value(QLatin1String("Id")) == relId)
                target = x.attributes().value(QLatin1String("Target")).toString();
        }
    }
    // A leading / makes the target absolute within the zip; otherwise it is relative to xl/, so
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;

    QStringList sst;
    {
        // A workbook without a shared-strings part reads on with an empty list. If the part
        // exists, it must read whole, or the read fails with the reason.
        Part strings(zip, QStringLiteral("xl/sharedStrings.xml"), kMaxStringsBytes);
        if (strings.IsOpen() && !sharedStrings(strings, sst, reading)) {
            if (reading.stopped)
                error = texts::ReadStopped.arg(path);
            else if (strings.TooLarge())
                error = texts::TooLarge.arg(path, QStringLiteral("共享文本"), QString::number(megabytes(kMaxStringsBytes)));
            else
                error = texts::NotASpreadsheet.arg(path, QStringLiteral("共享文本无法读取"));
            return false;
        }
    }
    // Read after the strings and before the sheet, because cells need both while streaming.
    const std::vector<bool> dates = dateStyles(zip);

    Part sheet(zip, target, kMaxSheetBytes);
    if (target.isEmpty() || !sheet.IsOpen()) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("工作表 %1 无法读取").arg(sheetName));
        return false;
    }
    RowCollector rows(columns);
    QXmlStreamReader& x = sheet.X();
    // rowIndex is 0-based. It starts at -1 so that a first row without r becomes row 0.
    int rowIndex = -1;
    int nextCol = 0;
    int cellCol = 0;
    QString cellType;
    QString cellRef;
    int cellStyle = 0;
    QString cellValue;
    bool inCell = false;
    bool inValue = false; // in <v>, or in <t> of an inline string
    int phonetic = 0;
    // Sets error and returns false, for the early exits of the cell loop.
    auto refuse = [&](const QString& text) {
        error = text;
        return false;
    };
    while (sheet.Next()) {
        if (!reading.KeepGoing(sheet.Read(), sheet.Size()))
            return refuse(texts::ReadStopped.arg(path));
        if (x.isCharacters()) {
            if (inValue)
                cellValue += x.text();
        } else if (x.isStartElement()) {
            if (x.name() == u"row") {
                bool ok = false;
                // A row with r outside 1 to 1048576 is refused. A row without a readable r follows
                // the previous one.
                const qint64 r = x.attributes().value(QLatin1String("r")).toLongLong(&ok);
                if (ok && (r < 1 || r > kFormatRows))
                    return refuse(texts::BadCellPlace.arg(path, sheetName, x.attributes().value(QLatin1String("r"))));
                rowIndex = ok ? int(r - 1) : rowIndex + 1;
                // Checked after the index is set, so a sheet reaching kMaxSheetRows rows, or
                // jumping to such a row, is refused.
                if (rowIndex >= kMaxSheetRows)
                    return refuse(texts::TooManyRows.arg(path, sheetName).arg(kMaxSheetRows));
                nextCol = 0;
            } else if (x.name() == u"c") {
                cellRef = x.attributes().value(QLatin1String("r")).toString();
                const int c = columnOfRef(cellRef);
                // A reference without letters takes the column after the row's previous cell, so
                // such cells fill columns 0, 1, 2 in order. Either way, a column past XFD refuses
                // the read.
                if (c == -2 || nextCol >= kFormatColumns)
                    return refuse(texts::BadCellPlace.arg(path, sheetName, cellRef));
                cellCol = c >= 0 ? c : nextCol;
                nextCol = cellCol + 1;
                cellType = x.attributes().value(QLatin1String("t")).toString();
                cellStyle = x.attributes().value(QLatin1String("s")).toInt();
                // Cleared for each cell, so a cell without a value or text yields empty text.
                cellValue.clear();
                inCell = true;
            } else if (inCell && x.name() == u"v") {
                cellValue.clear();
                inValue = true;
            } else if (inCell && x.name() == u"t") { // inline string, possibly in runs
                // Inline string text comes in t elements, possibly as several runs. It is
                // appended, not cleared, so the runs join; phonetic t is skipped.
                inValue = phonetic == 0;
            } else if (inCell && x.name() == u"rPh") {
                ++phonetic;
            }
        } else if (x.isEndElement() && (x.name() == u"v" || x.name() == u"t")) {
            inValue = false;
        } else if (x.isEndElement() && x.name() == u"rPh") {
            --phonetic;
        } else if (x.isEndElement() && x.name() == u"c") {
            inCell = false;
            phonetic = 0;
            // Cells past the wanted columns are still parsed, keeping the state right, and dropped
            // here.
            if (cellCol >= columns)
                continue;
            QString text;
            // For type s, the value is an index into the shared strings; an index out of range
            // gives empty text.
            if (cellType == u"s") {
                const int i = cellValue.toInt();
                text = (i >= 0 && i < sst.size()) ? sst[i] : QString();
            } else if (cellType == u"inlineStr" || cellType == u"str" || cellType == u"e") {
                text = cellValue;
            } else if (cellType == u"b") {
                text = cellValue == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (cellType == u"d") {
                text = cellValue; // a date written as ISO text
            } else {
                // Numbers and untyped cells: text that does not parse stays as it is, a date style
                // turns the serial into date text, and other numbers take their shortest form. A
                // style index beyond the list reads as not a date.
                bool ok = false;
                const double d = cellValue.toDouble(&ok);
                const bool isDate = cellStyle >= 0 && size_t(cellStyle) < dates.size() && dates[size_t(cellStyle)];
                text = !ok ? cellValue : isDate ? dateText(d) : numberText(d);
            }
            rows.Put(rowIndex, cellCol, text);
        }
    }
    // A part cut short by the limit is reported as too large, ahead of the generic broken-part
    // reason.
    if (sheet.TooLarge())
        return refuse(texts::TooLarge.arg(path, QStringLiteral("工作表 %1").arg(sheetName),
                                          QString::number(megabytes(kMaxSheetBytes))));
    if (!sheet.Whole())
        return refuse(texts::NotASpreadsheet.arg(path, sheet.Error()));
    finish(rows.Take(), table);
    return true;
}

// ---- legacy .xls through libfreexl ----

bool readXls(const QString& path, const QString& sheetName, int columns, Reading& reading, SheetTable& table,
             QString& error)
{
    // The path is converted to the file system's encoding, because freexl_open takes a C path.
    const QByteArray file = QFile::encodeName(path);
    const void* handle = nullptr;
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        // A handle given back despite the failure is closed here.
        if (handle)
            freexl_close(handle);
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("不是 .xls 文件"));
        return false;
    }
    // Closes the workbook on every return after a good open.
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int count = 0;
    // If the count cannot be read, it stays 0 and no sheet is found.
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    int found = -1;
    for (unsigned int i = 0; i < count && found < 0; ++i) {
        const char* name = nullptr;
        // Sheet names are decoded as UTF-8 and matched case-insensitively; the first match wins.
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name
            && QString::fromUtf8(name).compare(sheetName, Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    if (found < 0) {
        error = texts::NoSheet.arg(path, sheetName);
        return false;
    }
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(found)) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rowCount, &colCount) != FREEXL_OK) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("工作表 %1 无法读取").arg(sheetName));
        return false;
    }
    // The row count is known up front here, so a sheet that is too long is refused before any cell
    // is read.
    if (rowCount > unsigned(kMaxSheetRows)) {
        error = texts::TooManyRows.arg(path, sheetName).arg(kMaxSheetRows);
        return false;
    }
    // Keeps the lesser of the sheet's width and the wanted column count.
    const unsigned short kept = static_cast<unsigned short>(std::min<int>(colCount, columns));
    QList<QStringList> rows;
    for (unsigned int r = 0; r < rowCount; ++r) {
        if (!reading.KeepGoing(r, rowCount)) {
            error = texts::ReadStopped.arg(path);
            return false;
        }
        QStringList row;
        for (unsigned short c = 0; c < kept; ++c) {
            FreeXL_CellValue v;
            QString text;
            // A failed read, an empty cell or an unhandled type gives empty text, which keeps the
            // row's columns aligned.
            if (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK) {
                switch (v.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = numberText(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // Date and time cells are taken as the text the library gives, not as serials.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(v.value.text_value);
                    break;
                default:
                    break;
                }
            }
            row << text;
        }
        // Every row is kept, blank ones too; finish removes the trailing ones.
        rows << row;
    }
    finish(rows, table);
    return true;
}

// ---- .csv (RFC 4180 quoting), UTF-8 or GB18030 ----

bool readCsv(const QString& path, int columns, Reading& reading, SheetTable& table, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = texts::CannotOpenFile.arg(path, f.errorString());
        return false;
    }
    // The whole file is read and decoded at once. ReadSheet has already capped the size of csv and
    // txt files.
    const QString text = data::DecodeText(f.readAll());
    RowCollector rows(columns);
    int row = 0;
    int column = 0;
    QString field;
    bool quoted = false;
    bool any = false;
    // Stores the field at the current column and moves on to the next column.
    auto endField = [&] {
        rows.Put(row, column++, field);
        field.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Inside quotes, commas and line breaks are part of the field, "" stands for one quote,
        // and a lone quote closes the quoting. So a,"b""c" gives the fields a and b"c.
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        // A quote opens quoting anywhere in a field; the text so far stays, and later text is
        // added to it.
        if (ch == u'"') {
            quoted = true;
            any = true;
        } else if (ch == u',') {
            endField();
            any = true;
        } else if (ch == u'\n' || ch == u'\r') {
            // \r\n counts as one line end, and a lone \r or \n also ends a row.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // An empty line still stores one empty field, giving a blank row that finish drops
            // only at the end of the file.
            endField();
            any = false;
            column = 0;
            // Checked as each row ends, so a file whose line count passes kMaxSheetRows is
            // refused.
            if (++row > kMaxSheetRows) {
                error = texts::TooManyRows.arg(path, QFileInfo(path).fileName()).arg(kMaxSheetRows);
                return false;
            }
            // Progress is reported once per row, in characters of the decoded text.
            if (!reading.KeepGoing(i, text.size())) {
                error = texts::ReadStopped.arg(path);
                return false;
            }
        } else {
            field += ch;
            any = true;
        }
    }
    // A last line without a line end is still stored, while a file that ends with a line end adds
    // no extra row. any catches a last line that ends in a separator, so "a," gives a and an empty
    // field.
    if (any || !field.isEmpty())
        endField();
    finish(rows.Take(), table);
    return true;
}

} // namespace

QString SheetTable::Cell(int row, int column) const
{
    // Any place outside the table, or past the end of a short row, gives empty text.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

QString WrongColumns(const SheetTable& sheet, const QList<ExpectedColumn>& columns)
{
    // Columns are checked in the given order, and the first mismatch becomes the message; column
    // numbers in the messages are 1-based.
    for (const ExpectedColumn& c : columns) {
        const QString heading = sheet.headings.value(c.column).trimmed();
        if (heading.isEmpty())
            return texts::MissingColumn.arg(c.column + 1).arg(c.heading);
        // The heading need only contain the expected word, so extra text around it passes.
        if (!heading.contains(c.word))
            return texts::UnknownColumn.arg(c.column + 1).arg(heading, c.heading);
    }
    return {};
}

double CellNumber(const QString& text, bool* ok)
{
    bool good = false;
    // Typed with a Chinese input method: full-width digits, signs and points.
    double d = money::PlainDigits(text).trimmed().toDouble(&good);
    // Infinite and NaN results count as failures, so the result is always finite. A failure gives
    // 0.0 and sets *ok when ok is given.
    if (good && !std::isfinite(d))
        good = false;
    if (!good)
        d = 0.0;
    if (ok)
        *ok = good;
    return d;
}

bool ReadSheet(const QString& path, const QString& sheetName, SheetTable& table, QString& error,
               data::Progress* progress, int columns)
{
    // Reset first, so a failed read leaves an empty table.
    table = SheetTable();
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable() || !info.isFile()) {
        error = texts::CannotOpenFile.arg(path, QStringLiteral("文件不存在或不能读取"));
        return false;
    }
    // Requests out of range are held to 1 to 16384 columns.
    columns = std::clamp(columns, 1, kFormatColumns);
    Reading reading{progress};
    if (progress) {
        // The user can stop any reader; Reading picks the stop up on its next report.
        progress->SetCancelable(true);
        progress->Stage(texts::Reading.arg(info.fileName()));
    }
    const QString suffix = info.suffix().toLower();
    const bool plain = suffix == u"xls" || suffix == u"csv" || suffix == u"txt";
    // Only the formats read whole or read by the library get a total size cap; .xlsx parts are
    // limited one by one as they stream.
    if (plain && info.size() > kMaxPlainFileBytes) {
        error = texts::TooLarge.arg(path, QStringLiteral("文件"), QString::number(megabytes(kMaxPlainFileBytes)));
        return false;
    }
    // An .xlsm file has the same structure and is read as .xlsx. The sheet name is ignored for csv
    // and txt.
    if (suffix == u"xlsx" || suffix == u"xlsm")
        return readXlsx(path, sheetName, columns, reading, table, error);
    if (suffix == u"xls")
        return readXls(path, sheetName, columns, reading, table, error);
    if (suffix == u"csv" || suffix == u"txt")
        return readCsv(path, columns, reading, table, error);
    error = texts::UnknownKind.arg(path);
    return false;
}

} // namespace sheets
