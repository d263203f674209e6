#include "masterdata/sheets/SheetTexts.h"
#include "masterdata/sheets/Workbook.h"

#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>

namespace sheets {

namespace {

const QString RelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString numberText(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Turns the raw rows into headings + data rows, padded to the widest row.
void finish(QList<QStringList> rows, SheetTable& table)
{
    while (!rows.isEmpty()) {
        const QStringList& last = rows.back();
        bool blank = true;
        for (const QString& s : last)
            blank = blank && s.trimmed().isEmpty();
        if (!blank)
            break;
        rows.pop_back();
    }
    qsizetype width = 0;
    for (const QStringList& r : rows)
        width = std::max(width, r.size());
    for (QStringList& r : rows)
        while (r.size() < width)
            r << QString();
    table.headings = rows.isEmpty() ? QStringList() : rows.takeFirst();
    table.rows = rows;
}

// ---- .xlsx: a zip of XML parts ----

bool readPart(QuaZip& zip, const QString& name, QByteArray& out)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    f.close();
    return f.getZipError() == UNZ_OK;
}

// Column index of a cell reference such as "AB12" (0-based); -1 when none.
int columnOfRef(QStringView ref)
{
    int col = 0;
    int letters = 0;
    for (QChar ch : ref) {
        const char16_t u = ch.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        col = col * 26 + (u - 'A' + 1);
        ++letters;
    }
    return letters ? col - 1 : -1;
}

// The texts of <si> items; rich runs are joined and phonetic runs skipped.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader x(xml);
    QString current;
    bool inSi = false;
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.name() == u"rPh") {
                ++phonetic;
            } else if (x.name() == u"t" && inSi && phonetic == 0) {
                current += x.readElementText();
            }
        } else if (x.isEndElement()) {
            if (x.name() == u"si") {
                out << current;
                inSi = false;
            } else if (x.name() == u"rPh") {
                --phonetic;
            }
        }
    }
    return out;
}

bool readXlsx(const QString& path, const QString& sheetName, SheetTable& table, QString& error)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("不是 .xlsx 文件"));
        return false;
    }
    QByteArray workbook;
    QByteArray rels;
    if (!readPart(zip, QStringLiteral("xl/workbook.xml"), workbook)
        || !readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("缺少工作簿部分"));
        return false;
    }
    QString relId;
    {
        QXmlStreamReader x(workbook);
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
            if (x.isStartElement() && x.name() == u"Relationship" && x.attributes().value(QLatin1String("Id")) == relId)
                target = x.attributes().value(QLatin1String("Target")).toString();
        }
    }
    if (target.startsWith(QLatin1Char('/')))
        target = target.mid(1);
    else
        target = QStringLiteral("xl/") + target;
    QByteArray sheetXml;
    if (target.isEmpty() || !readPart(zip, target, sheetXml)) {
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("工作表 %1 无法读取").arg(sheetName));
        return false;
    }
    QByteArray sstXml;
    const QStringList sst = readPart(zip, QStringLiteral("xl/sharedStrings.xml"), sstXml) ? sharedStrings(sstXml)
                                                                                         : QStringList();

    QList<QStringList> rows;
    QXmlStreamReader x(sheetXml);
    int rowIndex = -1;
    int nextCol = 0;
    int cellCol = 0;
    QString cellType;
    QString cellValue;
    bool inCell = false;
    auto put = [&](int r, int c, const QString& text) {
        if (r < 0 || c < 0)
            return;
        while (rows.size() <= r)
            rows << QStringList();
        QStringList& row = rows[r];
        while (row.size() <= c)
            row << QString();
        row[c] = text;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"row") {
                bool ok = false;
                const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
                rowIndex = ok ? r - 1 : rowIndex + 1;
                nextCol = 0;
            } else if (x.name() == u"c") {
                const int c = columnOfRef(x.attributes().value(QLatin1String("r")));
                cellCol = c >= 0 ? c : nextCol;
                nextCol = cellCol + 1;
                cellType = x.attributes().value(QLatin1String("t")).toString();
                cellValue.clear();
                inCell = true;
            } else if (inCell && x.name() == u"v") {
                cellValue = x.readElementText();
            } else if (inCell && x.name() == u"t") { // inline string, possibly in runs
                cellValue += x.readElementText();
            } else if (inCell && x.name() == u"rPh") {
                x.skipCurrentElement();
            }
        } else if (x.isEndElement() && x.name() == u"c") {
            QString text;
            if (cellType == u"s") {
                const int i = cellValue.toInt();
                text = (i >= 0 && i < sst.size()) ? sst[i] : QString();
            } else if (cellType == u"inlineStr" || cellType == u"str" || cellType == u"e") {
                text = cellValue;
            } else if (cellType == u"b") {
                text = cellValue == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else {
                bool ok = false;
                const double d = cellValue.toDouble(&ok);
                text = ok ? numberText(d) : cellValue;
            }
            put(rowIndex, cellCol, text);
            inCell = false;
        }
    }
    if (x.hasError()) {
        error = texts::NotASpreadsheet.arg(path, x.errorString());
        return false;
    }
    finish(rows, table);
    return true;
}

// ---- legacy .xls through libfreexl ----

bool readXls(const QString& path, const QString& sheetName, SheetTable& table, QString& error)
{
    const QByteArray file = QFile::encodeName(path);
    const void* handle = nullptr;
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        error = texts::NotASpreadsheet.arg(path, QStringLiteral("不是 .xls 文件"));
        return false;
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    int found = -1;
    for (unsigned int i = 0; i < count && found < 0; ++i) {
        const char* name = nullptr;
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
    QList<QStringList> rows;
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < colCount; ++c) {
            FreeXL_CellValue v;
            QString text;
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
        rows << row;
    }
    finish(rows, table);
    return true;
}

// ---- UTF-8 .csv (RFC 4180 quoting) ----

bool readCsv(const QString& path, SheetTable& table, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = texts::CannotOpenFile.arg(path, f.errorString());
        return false;
    }
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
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
        if (ch == u'"') {
            quoted = true;
            any = true;
        } else if (ch == u',') {
            row << field;
            field.clear();
            any = true;
        } else if (ch == u'\n' || ch == u'\r') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += ch;
            any = true;
        }
    }
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    finish(rows, table);
    return true;
}

} // namespace

QString SheetTable::Cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

double CellNumber(const QString& text, bool* ok)
{
    bool good = false;
    double d = text.trimmed().toDouble(&good);
    if (good && !std::isfinite(d))
        good = false;
    if (!good)
        d = 0.0;
    if (ok)
        *ok = good;
    return d;
}

bool ReadSheet(const QString& path, const QString& sheetName, SheetTable& table, QString& error)
{
    table = SheetTable();
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable() || !info.isFile()) {
        error = texts::CannotOpenFile.arg(path, QStringLiteral("文件不存在或不能读取"));
        return false;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == u"xlsx" || suffix == u"xlsm")
        return readXlsx(path, sheetName, table, error);
    if (suffix == u"xls")
        return readXls(path, sheetName, table, error);
    if (suffix == u"csv" || suffix == u"txt")
        return readCsv(path, table, error);
    error = texts::UnknownKind.arg(path);
    return false;
}

} // namespace sheets
