#include "TestBooks.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"

#include <QtTest>

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesDefaults()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::Session& s = *books.session;
        s.DefaultSalespersonIndex = 7;
        s.DefaultWarehouseIndex = 7;
        s.Goods = {false, false};

        QCOMPARE(shell::ReadDefaultOperator(s), QStringLiteral("管理员"));
        shell::LoadWorkSettings(s);
        QCOMPARE(s.DefaultSalespersonIndex, 0);
        QCOMPARE(s.DefaultWarehouseIndex, 0);
        QVERIFY(s.Goods.autoSort);
        QVERIFY(s.Goods.autoPurchasePrice);
    }

    void valuesAreRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("number");
        QTest::newRow("真") << QStringLiteral("真") << true << 0;
        QTest::newRow("假") << QStringLiteral("假") << false << 0;
        QTest::newRow("other text") << QStringLiteral("是") << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("English true") << QStringLiteral("True") << false << 0;
        QTest::newRow("number") << QStringLiteral("3") << false << 3;
        QTest::newRow("none chosen") << QStringLiteral("-1") << false << -1;
    }
    void valuesAreRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, yes);
        QFETCH(int, number);
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::Session& s = *books.session;
        // Written as start-up asks for it; the session reads "选项.ini".
        shell::IniFile ini(s.RunDir + QStringLiteral("选项.INI"));
        for (const char* key : {"业务员", "仓库", "货品自动排序", "进价自动修改"})
            ini.SetValue(QStringLiteral("默认"), QString::fromUtf8(key), stored);
        ini.SetValue(QStringLiteral("默认"), QStringLiteral("操作员"), QStringLiteral("营业员"));
        QVERIFY(ini.Save());

        shell::LoadWorkSettings(s);
        QCOMPARE(s.Goods.autoSort, yes);
        QCOMPARE(s.Goods.autoPurchasePrice, yes);
        QCOMPARE(s.DefaultSalespersonIndex, number);
        QCOMPARE(s.DefaultWarehouseIndex, number);
        QCOMPARE(shell::ReadDefaultOperator(s), QStringLiteral("营业员"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
