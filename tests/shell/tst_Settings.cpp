#include "TestBooks.h"
#include "shell/IniFile.h"
#include "shell/ServerChoice.h"
#include "shell/Settings.h"
#include "shell/Startup.h"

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

    // Books on a server are named by an address without a password; the
    // command line and 选项.ini accept nothing else.
    void serverAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::newRow("full") << "postgresql://till2@192.168.1.5:5433/shop" << "服务器帐本 till2@192.168.1.5:5433/shop";
        QTest::newRow("default port") << "postgres://boss@server/books" << "服务器帐本 boss@server:5432/books";
        QTest::newRow("no user") << "postgresql://server/books" << "服务器帐本 server:5432/books";
        QTest::newRow("password") << "postgresql://boss:secret@server/books" << "";
        QTest::newRow("no database") << "postgresql://boss@server/" << "";
        QTest::newRow("other scheme") << "mysql://boss@server/books" << "";
        QTest::newRow("options") << "postgresql://boss@server/books?sslmode=disable" << "";
        QTest::newRow("a file") << "/home/shop/date.bdb" << "";
    }
    void serverAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QString why;
        const auto server = shell::ParseServerAddress(address, &why);
        QCOMPARE(bool(server), !name.isEmpty());
        QCOMPARE(shell::BooksName(address), name.isEmpty() ? shell::kLocalBooks : name);
        if (server) {
            QCOMPARE(shell::ParseServerAddress(server->Address())->Address(), server->Address());
        } else {
            QCOMPARE(why, address.contains(QLatin1String(":secret@")) ? shell::kAddressHasPassword : shell::kNotServerAddress);
        }
        const auto options = shell::ParseArguments({QStringLiteral("belvo"), QStringLiteral("--server"), address});
        QCOMPARE(bool(options), !name.isEmpty());
        if (options)
            QCOMPARE(options->server, address);

        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("选项.ini"));
        QCOMPARE(shell::WriteChosenServer(ini, address), !name.isEmpty());
        QCOMPARE(shell::ReadChosenServer(ini), name.isEmpty() ? QString() : address);
        QVERIFY(!shell::IniFile(ini).Value(QStringLiteral("帐套"), QStringLiteral("服务器")).contains(QLatin1String("secret")));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
