#include "masterdata/sheets/Workbook.h"
#include "masterdata/sheets/SheetTexts.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace sheets;

namespace {

bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A workbook as other programs write it: inline strings, rich text with a
// phonetic run, cells without references, sheet names in another case.
bool writeForeignXlsx(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    auto part = [&zip](const QString& name, const QByteArray& xml) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return false;
        f.write(xml);
        f.close();
        return f.getZipError() == ZIP_OK;
    };
    const bool ok =
        part("xl/workbook.xml",
             R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Other" sheetId="1" r:id="rId1"/><sheet name="SHEET3" sheetId="2" r:id="rId7"/></sheets></workbook>)")
        && part("xl/_rels/workbook.xml.rels",
                R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/a.xml"/><Relationship Id="rId7" Target="/xl/worksheets/b.xml"/></Relationships>)")
        && part("xl/sharedStrings.xml",
                R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>编码</t></si><si><r><t>苹</t></r><r><t>果</t></r><rPh sb="0" eb="1"><t>ピン</t></rPh></si></sst>)")
        && part("xl/worksheets/a.xml", R"(<worksheet><sheetData/></worksheet>)")
        && part("xl/worksheets/b.xml",
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>数量</t></is></c></row>)"
                R"(<row r="3"><c t="s"><v>1</v></c><c/><c><f>1+1</f><v>2.5E1</v></c><c t="b"><v>1</v></c></row>)"
                R"(</sheetData></worksheet>)");
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

} // namespace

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
};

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
    QCOMPARE(table.Cell(2, 3), QString("1e+15"));
    QCOMPARE(CellNumber(table.Cell(2, 3), nullptr), 1e15);

    QVERIFY2(ReadSheet(path, "价格信息表", table, error), qPrintable(error));
    QCOMPARE(table.rows, QList<QStringList>({{"1", "次"}}));
}

void TestSheets::xlsxFromOtherPrograms()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("counted.XLSX");
    QVERIFY(writeForeignXlsx(path));
    SheetTable table;
    QString error;
    QVERIFY2(ReadSheet(path, "sheet3", table, error), qPrintable(error));
    QCOMPARE(table.headings, QStringList({"编码", "", "数量", ""}));
    QCOMPARE(table.rows.size(), 2); // the missing row 2 is an empty row
    QCOMPARE(table.rows[0], QStringList({"", "", "", ""}));
    QCOMPARE(table.rows[1], QStringList({"苹果", "", "25", "TRUE"}));
}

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

void TestSheets::unreadable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: file not written
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing file") << "none.xlsx" << QByteArray() << "sheet1" << "文件不存在或不能读取";
    QTest::newRow("xlsx that is not a zip") << "bad.xlsx" << QByteArray("plain text") << "sheet1"
                                            << "不是可以读取的电子表格";
    QTest::newRow("xls that is not an xls") << "bad.xls" << QByteArray("plain text") << "sheet1"
                                            << "不是可以读取的电子表格";
    QTest::newRow("unknown kind") << "data.ods" << QByteArray("x") << "sheet1" << "不支持的文件类型";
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
    if (content == "write")
        QVERIFY(WriteXlsx(path, {SheetData{"Sheet1", {{"a"}}}}));
    else if (!content.isEmpty())
        QVERIFY(writeText(path, content));
    SheetTable table;
    table.headings = QStringList{"stale"};
    QString error;
    QVERIFY(!ReadSheet(path, sheet, table, error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY(error.contains(path));
    QVERIFY(table.headings.isEmpty());
}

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
}

void TestSheets::cellNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool good = !ok;
    QCOMPARE(CellNumber(text, &good), value);
    QCOMPARE(good, ok);
}

QTEST_GUILESS_MAIN(TestSheets)
#include "tst_sheets.moc"
