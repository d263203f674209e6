/*
 * Checks that the key lookups for goods, warehouses and free-form queries return the key of the
 * matching row, and 0 otherwise. Each test builds fresh books with TestBooks and inserts its own
 * rows. It then compares each helper's result with the id the database reported for that insert.
 * LookupKey is also given broken or unsuitable statements, to show that it answers 0 instead of
 * failing.
 */
#include "TestBooks.h"
#include "data/Lookups.h"

#include <QtTest>

class TestLookups : public QObject {
    Q_OBJECT

private slots:
    void goodsKeyByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("exists");
        QTest::newRow("plain code") << "A01" << true;
        // The quote and the non-Latin code must be matched exactly as they were stored.
        QTest::newRow("code with a quote") << "A'02" << true;
        QTest::newRow("Chinese code") << "货01" << true;
        QTest::newRow("missing code") << "NONE" << false;
        QTest::newRow("empty code") << "" << false;
        // Codes compare with letter case, so a01 must not find A01.
        QTest::newRow("differs in letter case") << "a01" << false;
    }
    void goodsKeyByCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, exists);
        TestBooks books;
        QVERIFY(books.IsValid());
        // This stays 0 unless the fetched code is one of the three inserted below, so 0 is also
        // the expected result for the missing, empty and lower-case rows.
        int expected = 0;
        for (const QString c : {"A01", "A'02", "货01"}) {
            QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称) values (?, ?)"),
                                        {c, c + "名"}));
            if (c == code)
                expected = int(books.db.LastInsertId());
        }
        // This confirms that the data row's exists flag agrees with what was actually inserted.
        QCOMPARE(expected != 0, exists);
        QCOMPARE(data::GoodsKeyByCode(books.db, code), expected);
        // With select *, the expected key shows that LookupKey reads the first column of the first
        // row.
        QCOMPARE(data::LookupKey(books.db, QStringLiteral("select * from 货品资料 where 货品编码=?"), {code}), expected);
    }

    void lookupFailsQuietly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("broken statement") << "select * from";
        QTest::newRow("missing table") << "select * from 没有的表";
        QTest::newRow("no row") << "select 货品ID from 货品资料 where 1=0";
        QTest::newRow("null value") << "select null";
        // A text column gives 0, not a converted number.
        QTest::newRow("text column") << "select 货品名称 from 货品资料";
    }
    void lookupFailsQuietly()
    {
        QFETCH(QString, sql);
        TestBooks books;
        QVERIFY(books.IsValid());
        QCOMPARE(data::LookupKey(books.db, sql), 0);
    }

    void keyByField()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values (?)"), {"北仓"}));
        const int key = int(books.db.LastInsertId());
        QCOMPARE(data::KeyByField(books.db, QStringLiteral("仓库资料"), QStringLiteral("仓库名称"), "北仓"), key);
        // A name that no row holds gives 0.
        QCOMPARE(data::KeyByField(books.db, QStringLiteral("仓库资料"), QStringLiteral("仓库名称"), "南仓"), 0);
    }
};

QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
