/*
 * Tests sheets::ReadSheet, WriteXlsx and CellNumber against files built on the fly in temporary
 * folders. Xlsx inputs are made by writeParts, which zips raw XML parts with QuaZip, so each test
 * controls the exact markup: writeWorkbook gives a one-sheet book named Sheet1, and
 * writeForeignXlsx a book shaped the way another writer lays one out. ReadSheet fills a
 * SheetTable, with the first row as headings and the rest as rows of text, or returns false with
 * an error naming the path. The data-driven tests list each input with the outcome it must give.
 */
#include "data/Progress.h"
#include "masterdata/sheets/Workbook.h"
#include "masterdata/sheets/SheetTexts.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheets;

namespace {

// Succeeds only if the file opens and every byte is written; a short write returns false.
bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes a zip of the given parts, as a workbook is.
bool writeParts(const QString& path, const QList<std::pair<QString, QByteArray>>& parts)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool ok = true;
    for (const auto& [name, xml] : parts) {
        QuaZipFile f(&zip);
        // Each part becomes one zip entry under its given path. The archive's own error is checked
        // after zip.close, since closing finishes the archive.
        ok = ok && f.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        f.write(xml);
        f.close();
        ok = ok && f.getZipError() == ZIP_OK;
    }
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

// A workbook as other programs write it: inline strings, rich text with a
// phonetic run, cells without references, sheet names in another case.
bool writeForeignXlsx(const QString& path)
{
    // The book lists Other and SHEET3, and rId7's target starts with /xl/ while rId1's is relative
    // to xl/, so both forms must resolve. Row 2 is absent and row 3's cells carry no r attribute,
    // so their columns follow from their order.
    return writeParts(
        path,
        {{"xl/workbook.xml",
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Other" sheetId="1" r:id="rId1"/><sheet name="SHEET3" sheetId="2" r:id="rId7"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/a.xml"/><Relationship Id="rId7" Target="/xl/worksheets/b.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml",
          R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>编码</t></si><si><r><t>苹</t></r><r><t>果</t></r><rPh sb="0" eb="1"><t>ピン</t></rPh></si></sst>)"},
         {"xl/worksheets/a.xml", R"(<worksheet><sheetData/></worksheet>)"},
         {"xl/worksheets/b.xml",
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
          R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>数量</t></is></c></row>)"
          R"(<row r="3"><c t="s"><v>1</v></c><c/><c><f>1+1</f><v>2.5E1</v></c><c t="b"><v>1</v></c></row>)"
          R"(</sheetData></worksheet>)"}});
}

// A workbook of one sheet "Sheet1" with the given sheetData content, and
// optionally shared strings and styles.
bool writeWorkbook(const QString& path, const QByteArray& sheetData, const QByteArray& sharedStrings = {},
                   const QByteArray& styles = {})
{
    // Shared strings and styles are added only when given, so most books have neither part and the
    // reader must do without them.
    QList<std::pair<QString, QByteArray>> parts{
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}};
    if (!sharedStrings.isEmpty())
        parts.push_back({"xl/sharedStrings.xml", "<sst>" + sharedStrings + "</sst>"});
    if (!styles.isEmpty())
        parts.push_back({"xl/styles.xml", "<styleSheet>" + styles + "</styleSheet>"});
    return writeParts(path, parts);
}

// Stops the reading at its first report.
class StoppingProgress : public data::Progress {
public:
    void Stage(const QString&) override {}
    // Returning false asks the reader to stop; the other two overrides do nothing.
    bool Report(qint64, qint64) override { return false; }
    void SetCancelable(bool) override {}
};

} // namespace

// Each slot with a _data twin runs once per row added there.
class TestSheets : public QObject {
    Q_OBJECT
private slots:
    void xlsxRoundTrip();
    void xlsxFromOtherPrograms();
    void csv();
    void unreadable_data();
    void unreadable();
    void cellNumber_data();
    void cellNumber();
    void hostileWorkbooks_data();
    void hostileWorkbooks();
    void dateCellsReadAsDates();
    void gbkCsv();
    void readingStopped();
};

// Writes two sheets and reads each back by name. This checks that quotes, ampersands and angle
// brackets survive XML escaping, that a null QVariant becomes an empty cell, and how numbers come
// back as text.
void TestSheets::xlsxRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("导出.xlsx");
    SheetData goods{"货品资料", {{"货品ID", "货品编码", "货品名称", "总库存量"},
                                {1, "qt", QString("其它 \"引号\" & <尖括号>"), 0.1},
                                {2, "007", QVariant(), -12.5},
                                {3, "", "第三", 1e15}}};
    SheetData prices{"价格信息表", {{"货品ID", "单位名称"}, {1, "次"}}};
    QVERIFY(WriteXlsx(path, {goods, prices}));

    SheetTable table;
    QString error;
    QVERIFY2(ReadSheet(path, "货品资料", table, error), qPrintable(error));
    QCOMPARE(table.headings, QStringList({"货品ID", "货品编码", "货品名称", "总库存量"}));
    QCOMPARE(table.rows.size(), 3);
    QCOMPARE(table.rows[0], QStringList({"1", "qt", "其它 \"引号\" & <尖括号>", "0.1"}));
    // A code of digits written as text keeps its leading zeros; an empty
    // cell in the middle keeps its column.
    QCOMPARE(table.rows[1], QStringList({"2", "007", "", "-12.5"}));
    // 1e15 reads back as the text 1e+15, which CellNumber still turns into the same double.
    QCOMPARE(table.Cell(2, 3), QString("1e+15"));
    QCOMPARE(CellNumber(table.Cell(2, 3), nullptr), 1e15);

    // The same table is reused, so reading the second sheet must replace its rows, not append to
    // them.
    QVERIFY2(ReadSheet(path, "价格信息表", table, error), qPrintable(error));
    QCOMPARE(table.rows, QList<QStringList>({{"1", "次"}}));
}

// The name sheet3 must match SHEET3 whatever the case, and the sheet is reached through its
// absolute target.
void TestSheets::xlsxFromOtherPrograms()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("counted.XLSX");
    QVERIFY(writeForeignXlsx(path));
    SheetTable table;
    QString error;
    QVERIFY2(ReadSheet(path, "sheet3", table, error), qPrintable(error));
    // Row 1 has cells in A and C only, so B reads empty. The width of four comes from row 3's four
    // cells, and row 1 is padded to it.
    QCOMPARE(table.headings, QStringList({"编码", "", "数量", ""}));
    QCOMPARE(table.rows.size(), 2); // the missing row 2 is an empty row
    QCOMPARE(table.rows[0], QStringList({"", "", "", ""}));
    // Rich-text runs join to 苹果 and the phonetic run is dropped. The formula's cached value 2.5E1
    // reads as 25, and a boolean 1 as TRUE.
    QCOMPARE(table.rows[1], QStringList({"苹果", "", "25", "TRUE"}));
}

// The file starts with a UTF-8 byte order mark, which must not end up in the first heading. Quoted
// fields hold a comma, doubled quotes and a line break, lines end with CRLF or LF, and the
// trailing blank line gives no row.
void TestSheets::csv()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stock.csv");
    QVERIFY(writeText(path, "\xEF\xBB\xBF" "仓库名称,货品编码,备注\r\n"
                            "主仓库,pg,\"含,逗号\"\r\n"
                            "\"主\"\"仓\"\"\",,\"两\n行\"\n"
                            "\n"));
    SheetTable table;
    QString error;
    QVERIFY2(ReadSheet(path, "sheet1", table, error), qPrintable(error));
    QCOMPARE(table.headings, QStringList({"仓库名称", "货品编码", "备注"}));
    QCOMPARE(table.rows, QList<QStringList>({{"主仓库", "pg", "含,逗号"}, {"主\"仓\"", "", "两\n行"}}));
}

// Each row names the file, what to put in it, the sheet asked for and a part the error must
// contain.
void TestSheets::unreadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: file not written
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");

    // No content, so the file is never written and ReadSheet meets a missing path.
    QTest::newRow("missing file") << "none.xlsx" << QByteArray() << "sheet1" << "文件不存在或不能读取";
    QTest::newRow("xlsx that is not a zip") << "bad.xlsx" << QByteArray("plain text") << "sheet1"
                                            << "不是可以读取的电子表格";
    QTest::newRow("xls that is not an xls") << "bad.xls" << QByteArray("plain text") << "sheet1"
                                            << "不是可以读取的电子表格";
    // Found by fuzzing: the .xls library reads past a buffer while converting
    // this file's code page (under the address sanitizer); the import must
    // refuse it like any other broken file.
    QTest::newRow("xls that overruns the reader's code page") << "crafted.xls" << QByteArray("file:masterdata/files/codepage-overrun.xls")
                                                              << "sheet1" << "不是可以读取的电子表格";
    // The file exists, but its kind is refused as not supported.
    QTest::newRow("unknown kind") << "data.ods" << QByteArray("x") << "sheet1" << "不支持的文件类型";
    // A valid book holding only Sheet1 is asked for sheet9.
    QTest::newRow("sheet missing") << "book.xlsx" << QByteArray("write") << "sheet9" << "中没有名为 sheet9 的工作表";
}

void TestSheets::unreadable()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // content picks how the file is made: the marker write builds a real book with WriteXlsx, a
    // file: prefix copies a test data file found by QFINDTESTDATA, and any other non-empty bytes
    // are written as they are.
    if (content == "write")
        QVERIFY(WriteXlsx(path, {SheetData{"Sheet1", {{"a"}}}}));
    else if (content.startsWith("file:")) {
        // mid(5) drops the five characters of the file: prefix.
        QFile source(QFINDTESTDATA(QString::fromUtf8(content.mid(5))));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(writeText(path, source.readAll()));
    } else if (!content.isEmpty())
        QVERIFY(writeText(path, content));
    SheetTable table;
    // A stale heading is planted so the test shows that a failed read clears the table instead of
    // leaving old content.
    table.headings = QStringList{"stale"};
    QString error;
    QVERIFY(!ReadSheet(path, sheet, table, error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY(error.contains(path));
    QVERIFY(table.headings.isEmpty());
}

// CellNumber accepts full-width digits, signs and points, the ideographic full stop as a point,
// and surrounding ASCII or ideographic spaces. Empty text, words, inf and digits mixed with
// letters fail and give 0.
void TestSheets::cellNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << 12.0;
    QTest::newRow("blanks") << " 1.5 " << true << 1.5;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("text") << "十" << false << 0.0;
    QTest::newRow("not finite") << "inf" << false << 0.0;
    QTest::newRow("full-width") << "１２" << true << 12.0;
    QTest::newRow("full-width sign and point") << "－３．５" << true << -3.5;
    QTest::newRow("full-width plus, ideographic blanks") << "\u3000＋２\u3000" << true << 2.0;
    QTest::newRow("ideographic full stop") << "１。２５" << true << 1.25;
    QTest::newRow("full-width text") << "１２ａ" << false << 0.0;
}

void TestSheets::cellNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // good starts as the opposite of the expected result, so the last comparison proves CellNumber
    // writes it in every case.
    bool good = !ok;
    QCOMPARE(CellNumber(text, &good), value);
    QCOMPARE(good, ok);
}

void TestSheets::hostileWorkbooks_data()
{
    // A crafted sheet, and what reading it must give: the refusal's words,
    // or (when they are empty) the headings and rows read.
    QTest::addColumn<QByteArray>("sheetData");
    QTest::addColumn<QByteArray>("sharedStrings");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<QStringList>>("rows");
    const QList<QStringList> none;
    // A row number far past any limit is refused, and the message carries the cell's reference.
    QTest::newRow("row 2000000000") << QByteArray(R"(<row r="2000000000"><c r="A2000000000"><v>1</v></c></row>)")
                                    << QByteArray() << "无效的单元格位置 2000000000" << QStringList() << none;
    QTest::newRow("column ZZZZZZ") << QByteArray(R"(<row r="1"><c r="ZZZZZZ1"><v>1</v></c></row>)") << QByteArray()
                                   << "无效的单元格位置 ZZZZZZ1" << QStringList() << none;
    // Cells without references take the next column each time, so the 16385th would land one past
    // XFD, the last column, and is refused.
    QTest::newRow("cells without places past the last column")
        << "<row r=\"1\">" + QByteArray("<c><v>1</v></c>").repeated(16385) + "</row>" << QByteArray()
        << "无效的单元格位置" << QStringList() << none;
    // Row 500001 is one more than the 500000 rows allowed, and the whole read fails, not only that
    // row.
    QTest::newRow("row past the import limit")
        << QByteArray(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="500001"><c r="A500001"><v>1</v></c></row>)")
        << QByteArray() << "超过 500000 行" << QStringList() << none;
    // The lone cells in XFD and AH are dropped rather than widening every row out to their
    // columns, so the table keeps only column A.
    QTest::newRow("stray cell in column XFD is left out")
        << QByteArray(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>编码</t></is></c><c r="XFD1"><v>9</v></c></row>)"
                      R"(<row r="2"><c r="A2"><v>5</v></c><c r="AH2"><v>7</v></c></row>)")
        << QByteArray() << QString() << QStringList{"编码"} << QList<QStringList>{{"5"}};
    // 65 << 20 bytes of spaces unzip to 65 MB, one more than the 64 MB allowed for a sheet, yet
    // they compress to a small file.
    QTest::newRow("sheet unzipping past its limit")
        << QByteArray(65 << 20, ' ') << QByteArray() << "工作表 Sheet1 超过 64 MB" << QStringList() << none;
    // 33 << 20 bytes is 33 MB of shared text, one more than the 32 MB allowed.
    QTest::newRow("shared strings unzipping past their limit")
        << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")
        << "<si><t>" + QByteArray(33 << 20, 'x') + "</t></si>" << "共享文本 超过 32 MB" << QStringList() << none;
    // With one shared string, index 7 and index -1 both read as empty instead of failing the read;
    // index 0 gives 数量.
    QTest::newRow("shared string index out of range reads empty")
        << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>7</v></c><c r="B1" t="s"><v>-1</v></c><c r="C1" t="s"><v>0</v></c></row>)")
        << QByteArray("<si><t>数量</t></si>") << QString() << QStringList{"", "", "数量"} << none;
}

void TestSheets::hostileWorkbooks()
{
    QFETCH(QByteArray, sheetData);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(QString, refusal);
    QFETCH(QStringList, headings);
    QFETCH(QList<QStringList>, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("crafted.xlsx");
    QVERIFY(writeWorkbook(path, sheetData, sharedStrings));
    // Every crafted input stays under 1 MB on disk, so the limits are reached by unzipping or by
    // references, never by the file's own size.
    QVERIFY(QFileInfo(path).size() < (1 << 20)); // small files, all of them
    SheetTable table;
    QString error;
    const bool read = ReadSheet(path, "Sheet1", table, error);
    // A non-empty refusal means the read must fail with those words and the path; the table is
    // then not checked.
    if (!refusal.isEmpty()) {
        QVERIFY(!read);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY(error.contains(path));
        return;
    }
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(table.headings, headings);
    QCOMPARE(table.rows, rows);
}

// Only number formats that show dates turn a serial into a date text. A unit in quotes or a colour
// in brackets leaves a plain number.
void TestSheets::dateCellsReadAsDates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dates.xlsx");
    // Styles: 0 general, 1 the built-in short date, 2 a date of the
    // workbook's own, 3 a number with a unit in quotes, 4 a colour in brackets.
    const QByteArray styles =
        R"(<numFmts><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)"
        R"(<numFmt numFmtId="165" formatCode="0.00&quot;kg/day&quot;"/><numFmt numFmtId="166" formatCode="[Red]0.0"/></numFmts>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/></cellXfs>)";
    const QByteArray cells = R"(<row r="1"><c r="A1" s="1"><v>45291</v></c><c r="B1" s="2"><v>45291.5</v></c>)"
                             R"(<c r="C1" s="3"><v>2</v></c><c r="D1" s="4"><v>3.5</v></c><c r="E1" s="0"><v>45291</v></c>)"
                             R"(<c r="F1"><v>12</v></c></row>)";
    QVERIFY(writeWorkbook(path, cells, {}, styles));
    SheetTable table;
    QString error;
    QVERIFY2(ReadSheet(path, "Sheet1", table, error), qPrintable(error));
    // Serial 45291 reads as 2023-12-31 with style 1 or 2, and 45291.5 as noon of that day. The
    // same serial with the general style, or a cell with no style, stays a number.
    QCOMPARE(table.headings, QStringList({"2023-12-31", "2023-12-31 12:00:00", "2", "3.5", "45291", "12"}));
    // A date typed where a quantity belongs is no quantity.
    bool isNumber = true;
    CellNumber(table.headings[0], &isNumber);
    QVERIFY(!isNumber);
}

// A CSV written in GB18030 with no byte order mark must read back as the same text; the comparison
// checks every heading and cell.
void TestSheets::gbkCsv()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("counted.csv");
    const QString text = QStringLiteral("仓库名称,货品编码,货品名称,单位,库存量,实际库存\r\n主仓库,a01,可乐,瓶,3,5\r\n");
    QStringEncoder gb("GB18030");
    QVERIFY(writeText(path, gb(text)));
    SheetTable table;
    QString error;
    QVERIFY2(ReadSheet(path, "Sheet1", table, error), qPrintable(error));
    QCOMPARE(table.headings, QStringList({"仓库名称", "货品编码", "货品名称", "单位", "库存量", "实际库存"}));
    QCOMPARE(table.rows, QList<QStringList>({{"主仓库", "a01", "可乐", "瓶", "3", "5"}}));
}

// The test relies on the reader reporting progress within 3000 rows. Since the progress stops at
// its first report, both the xlsx and the csv must return false with texts::ReadStopped naming the
// path, and leave no rows.
void TestSheets::readingStopped()
{
    QTemporaryDir dir;
    QByteArray rows;
    for (int r = 1; r <= 3000; ++r)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c></row>").arg(r).toUtf8();
    const QString xlsx = dir.filePath("long.xlsx");
    QVERIFY(writeWorkbook(xlsx, rows));
    const QString csv = dir.filePath("long.csv");
    QVERIFY(writeText(csv, QByteArray("1,2\n").repeated(3000)));
    for (const QString& path : {xlsx, csv}) {
        StoppingProgress stop;
        SheetTable table;
        QString error;
        QVERIFY(!ReadSheet(path, "Sheet1", table, error, &stop));
        QCOMPARE(error, texts::ReadStopped.arg(path));
        QVERIFY(table.rows.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestSheets)
#include "tst_sheets.moc"
