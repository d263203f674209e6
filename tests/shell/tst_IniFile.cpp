#include "shell/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using shell::IniFile;

class TestIniFile : public QObject {
    Q_OBJECT

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void gbkFileIsReadAndWrittenBackAsUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("选项.ini"));
        // As the options file of a shop on Chinese Windows: GBK, CRLF, a
        // comment and a company name with a character outside GBK.
        const QString original = QStringLiteral("; 本店设置\r\n[默认]\r\n操作员=营业员\r\n仓库=1\r\n\r\n"
                                                "[公司信息]\r\n公司名称=𠀀记百货€\r\n");
        QStringEncoder gb("GB18030");
        write(path, gb(original));
        IniFile ini(path);
        QCOMPARE(ini.Value(QStringLiteral("默认"), QStringLiteral("操作员")), QStringLiteral("营业员"));
        QCOMPARE(ini.Value(QStringLiteral("公司信息"), QStringLiteral("公司名称")), QStringLiteral("𠀀记百货€"));

        ini.SetValue(QStringLiteral("默认"), QStringLiteral("仓库"), QStringLiteral("2"));
        QVERIFY(ini.Save());
        QString expected = original;
        expected.replace(QStringLiteral("仓库=1"), QStringLiteral("仓库=2"));
        QCOMPARE(read(path), expected.toUtf8());
    }

    void chineseKeysRoundTripAsPlainUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("选项.ini"));
        {
            IniFile ini(path);
            QVERIFY(!ini.Exists());
            QCOMPARE(ini.Value(QStringLiteral("默认"), QStringLiteral("操作员"), QStringLiteral("管理员")),
                     QStringLiteral("管理员"));
            ini.SetValue(QStringLiteral("默认"), QStringLiteral("操作员"), QStringLiteral("营业员"));
            ini.SetValue(QStringLiteral("默认"), QStringLiteral("仓库"), QStringLiteral("2"));
            ini.SetValue(QStringLiteral("公司信息"), QStringLiteral("公司名称"), QStringLiteral("小店 = 百货"));
            QVERIFY(ini.Save());
        }
        const QByteArray bytes = read(path);
        QVERIFY(bytes.contains(QStringLiteral("[默认]").toUtf8()));
        QVERIFY(bytes.contains(QStringLiteral("操作员=营业员").toUtf8()));
        QVERIFY(!bytes.contains("%U"));

        const IniFile again(path);
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("操作员")), QStringLiteral("营业员"));
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("仓库")), QStringLiteral("2"));
        QCOMPARE(again.Value(QStringLiteral("公司信息"), QStringLiteral("公司名称")), QStringLiteral("小店 = 百货"));
        // A key is found only in its own section.
        QVERIFY(!again.Contains(QStringLiteral("公司信息"), QStringLiteral("仓库")));
    }

    void rewriteKeepsEveryOtherLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("选项.ini"));
        // As another editor may leave it: a byte-order mark, CRLF, blanks around '='.
        write(path, QByteArray("\xEF\xBB\xBF") +
                        QStringLiteral("; 本机设置\r\n[默认]\r\n 业务员 = 1 \r\n仓库=0\r\n\r\n[其它]\r\n仓库=9\r\n").toUtf8());
        {
            IniFile ini(path);
            QCOMPARE(ini.Value(QStringLiteral("默认"), QStringLiteral("业务员")), QStringLiteral("1"));
            ini.SetValue(QStringLiteral("默认"), QStringLiteral("仓库"), QStringLiteral("3"));
            ini.SetValue(QStringLiteral("默认"), QStringLiteral("货品自动排序"), QStringLiteral("假"));
            QVERIFY(ini.Save());
        }
        const IniFile again(path);
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("业务员")), QStringLiteral("1"));
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("仓库")), QStringLiteral("3"));
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("货品自动排序")), QStringLiteral("假"));
        QCOMPARE(again.Value(QStringLiteral("其它"), QStringLiteral("仓库")), QStringLiteral("9"));
        const QString text = QString::fromUtf8(read(path));
        QVERIFY(text.contains(QStringLiteral("; 本机设置")));
        // The new key joins its own section, before the next one.
        QVERIFY(text.indexOf(QStringLiteral("货品自动排序")) < text.indexOf(QStringLiteral("[其它]")));
    }

    void fileNameMatchesWithoutLetterCase()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("选项.INI")), QStringLiteral("[默认]\n操作员=营业员\n").toUtf8());

        IniFile ini(dir.filePath(QStringLiteral("选项.ini")));
        QVERIFY(ini.Exists());
        QCOMPARE(ini.Value(QStringLiteral("默认"), QStringLiteral("操作员")), QStringLiteral("营业员"));
        ini.SetValue(QStringLiteral("默认"), QStringLiteral("仓库"), QStringLiteral("1"));
        QVERIFY(ini.Save());

        // Still one file, under the name it had.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("选项.INI")});
        const IniFile again(dir.filePath(QStringLiteral("选项.Ini")));
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("操作员")), QStringLiteral("营业员"));
        QCOMPARE(again.Value(QStringLiteral("默认"), QStringLiteral("仓库")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
