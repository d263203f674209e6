/*
 * Runs data::Statement against a fresh TestBooks database in each test. It checks how each kind of
 * SQLite value reads back through the typed accessors, and that typed binds outlive Reset. It also
 * checks that two statements over the same SQL text keep separate cursors. Prepare, bind and step
 * failures must all surface through Failed and Error, and also through Database::ForEachRow.
 */
#include "TestBooks.h"
#include "data/KeyList.h"
#include "data/Statement.h"

#include <QtTest>

using data::Statement;

class TestStatement : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a one-column select expression, the QVariant that Value must return, and what
    // Int, Double and Text read from it; for example, 2.5 reads as Int 2, and text, null and blob
    // all read as 0 through the numeric accessors.
    void valuesAsStored_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<QString>("asText");
        QTest::newRow("whole number") << "12" << QVariant(qint64(12)) << qint64(12) << 12.0 << "12";
        QTest::newRow("floating") << "2.5" << QVariant(2.5) << qint64(2) << 2.5 << "2.5";
        QTest::newRow("text") << "'货品甲'" << QVariant(QStringLiteral("货品甲")) << qint64(0) << 0.0 << "货品甲";
        QTest::newRow("null") << "null" << QVariant() << qint64(0) << 0.0 << "";
        // sum() over a table with no rows is SQL NULL rather than 0, so it must read exactly like
        // the plain null row.
        QTest::newRow("empty sum") << "(select sum(金额) from 销售单)" << QVariant() << qint64(0) << 0.0 << "";
        // The blob keeps its QByteArray type through Value, while Text reads its bytes as UTF-8
        // with a replacement character for the byte that is not valid UTF-8.
        QTest::newRow("bytes") << "x'41ff'" << QVariant(QByteArray("\x41\xff", 2)) << qint64(0) << 0.0 << "A\ufffd";
    }

    void valuesAsStored()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, value);
        TestBooks books;
        Statement s(books.db, QStringLiteral("select ") + expression);
        QVERIFY(s.Next());
        QCOMPARE(s.ColumnCount(), 1);
        QCOMPARE(s.Value(0), value);
        // QVariant equality can hold across numeric types, so the type is compared on its own; 12
        // must come back as qint64, not as double.
        QCOMPARE(s.Value(0).typeId(), value.typeId());
        QCOMPARE(s.IsNull(0), !value.isValid());
        QTEST(s.Int(0), "asInt");
        QTEST(s.Double(0), "asDouble");
        QTEST(s.Text(0), "asText");
        // Utf8 is only checked for text rows, where its bytes must decode to the same string that
        // Value gives.
        if (value.typeId() == QMetaType::QString)
            QCOMPARE(QString::fromUtf8(s.Utf8(0).data(), qsizetype(s.Utf8(0).size())), value.toString());
        // Exactly one row is expected, and reaching the end must not count as a failure.
        QVERIFY(!s.Next());
        QVERIFY(!s.Failed());
    }

    // Typed binds replace the values given with the text and stay bound
    // across Reset; dates are stored as ISO text, as Database binds them.
    void typedBindsRunAgain()
    {
        TestBooks books;
        // The five 1s are the values given at construction; the typed binds below replace them by
        // 1-based position, while reads use 0-based columns.
        Statement s(books.db, QStringLiteral("select ?, ?, ?, ?, ?"), {1, 1, 1, 1, 1});
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this proves that BindInt
        // and Int keep all 64 bits.
        QVERIFY(s.BindInt(1, 9'007'199'254'740'993LL));
        QVERIFY(s.BindDouble(2, 0.1));
        // Quotes and a comment marker in a bound value come back verbatim, because the value is
        // never part of the SQL text.
        QVERIFY(s.BindText(3, QStringLiteral("甲'; drop table 货品资料; --")));
        QVERIFY(s.BindDate(4, QDate(2024, 5, 1)));
        QVERIFY(s.BindNull(5));
        QVERIFY(s.Next());
        QCOMPARE(s.Int(0), 9'007'199'254'740'993LL);
        QCOMPARE(s.Double(1), 0.1);
        QCOMPARE(s.Text(2), QStringLiteral("甲'; drop table 货品资料; --"));
        QCOMPARE(s.Text(3), QStringLiteral("2024-05-01"));
        QVERIFY(s.IsNull(4));
        QVERIFY(!s.Next());

        // After Reset only position 1 is rebound, yet column 3 still reads the date, so the other
        // binds survive the reset.
        s.Reset();
        QVERIFY(s.BindInt(1, 7));
        QVERIFY(s.Next());
        QCOMPARE(s.Int(0), 7);
        QCOMPARE(s.Text(3), QStringLiteral("2024-05-01"));
    }

    // The same text read twice at once (a row handler that asks again)
    // gets two statements, each with its own position and values.
    void sameTextNested()
    {
        TestBooks books;
        const QString sql = QStringLiteral("select value from %1 j").arg(data::KeyListTable());
        Statement outer(books.db, sql, {data::KeyListValue({3, 1, 2})});
        QList<qint64> seen;
        while (outer.Next()) {
            // Each inner statement uses the same SQL text while the outer one is still stepping,
            // with the outer value times 10 as its only key.
            Statement inner(books.db, sql, {data::KeyListValue({outer.Int(0) * 10})});
            QVERIFY(inner.Next());
            seen << outer.Int(0) << inner.Int(0);
            QVERIFY(!inner.Next());
        }
        // The outer keys come back in the order given (3, 1, 2), not sorted.
        QCOMPARE(seen, (QList<qint64>{3, 30, 1, 10, 2, 20}));

        // An empty key list yields no rows and is not an error.
        Statement none(books.db, sql, {data::KeyListValue({})});
        QVERIFY(!none.Next());
        QVERIFY(!none.Failed());
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("prepared");
        // The prepared column says whether preparation succeeded: bad syntax, an unknown table and
        // too few values all fail before any step, while abs() of the smallest 64-bit integer
        // overflows only when stepped.
        QTest::newRow("not sql") << "selec 1" << QVariantList{} << false;
        QTest::newRow("no such table") << "select * from 没有的表" << QVariantList{} << false;
        QTest::newRow("values missing") << "select ?, ?" << QVariantList{1} << false;
        QTest::newRow("fails while stepping") << "select abs(-9223372036854775807 - 1)" << QVariantList{} << true;
    }

    void failuresAreReported()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(bool, prepared);
        TestBooks books;
        Statement s(books.db, sql, params);
        QCOMPARE(s.Prepared(), prepared);
        QVERIFY(!s.Next());
        QVERIFY(s.Failed());
        QVERIFY(!s.Error().isEmpty());
        // ForEachRow over the same SQL and values must report the failure by returning false.
        QVERIFY(!books.db.ForEachRow(sql, params, [](const data::StatementRow&) {}));
    }
};

QTEST_MAIN(TestStatement)
#include "tst_statement.moc"
