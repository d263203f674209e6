#include "TestBooks.h"
#include "data/DocumentKinds.h"
#include "data/Numbering.h"

#include <QSet>
#include <QtTest>

using data::NewDocumentNumber;

class TestNumbering : public QObject {
    Q_OBJECT

    // Stores `count` documents (purchase receipts unless another table is
    // named) dated `date` with distinct numbers: tag + 001, 002, ...
    static bool storeReceipts(TestBooks& books, const QDate& date, int count, const QString& tag = QStringLiteral("X"),
                              const QString& table = QStringLiteral("采购单"))
    {
        return books.db.ExecuteSql(
            QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<?) "
                           "insert into %1 (单号, 日期) select ?||substr(1000+x, 2), ? from c")
                .arg(table),
            {count, tag, date});
    }

private slots:
    void dateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("month and day padded") << QDate(2008, 5, 1) << "20080501";
        QTest::newRow("two-digit month and day") << QDate(2024, 12, 31) << "20241231";
    }
    void dateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(data::DateText(date), text);
    }

    // The sequence follows the highest number of the same prefix and day.
    void sequence_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("sequence");
        QTest::newRow("first of the day") << 0 << "001";
        QTest::newRow("tenth") << 9 << "010";
        QTest::newRow("999th") << 998 << "999";
        QTest::newRow("day full") << 999 << "";
    }
    void sequence()
    {
        QFETCH(int, stored);
        QFETCH(QString, sequence);
        TestBooks books;
        QVERIFY(books.IsValid());
        const QDate day(2024, 5, 1);
        if (stored > 0)
            QVERIFY(storeReceipts(books, day, stored, QStringLiteral("JH20240501")));
        // Noise: the day before and after, and a sale of the same day.
        QVERIFY(storeReceipts(books, day.addDays(-1), 3, QStringLiteral("JH20240430")));
        QVERIFY(storeReceipts(books, day.addDays(1), 3, QStringLiteral("JH20240502")));
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 销售单 (单号, 日期) values (?, ?)"),
                                    {QStringLiteral("XS20240501005"), day}));

        const QString number = NewDocumentNumber(books.db, QStringLiteral("采购单"), QStringLiteral("日期"), day);
        QCOMPARE(number, sequence.isEmpty() ? QString() : QStringLiteral("20240501") + sequence);
    }

    void unknownTableGivesNoNumber()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(NewDocumentNumber(books.db, QStringLiteral("没有的表"), QStringLiteral("日期"), QDate(2024, 5, 1))
                    .isEmpty());
    }

    // Numbers are not reserved: two windows that number before either saves
    // get the same number, and the save then takes the next free one. A
    // deleted or re-dated document never makes a stored number come again.
    void numbersNeverRepeat()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        const QDate day(2024, 5, 1);
        QStringList saved;
        for (int i = 0; i < 3; ++i) {
            const QString number = data::NewDocumentNumberFor(books.db, QStringLiteral("JH"), day);
            QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 采购单 (单号, 日期) values (?, ?)"),
                                        {number, day}));
            saved << number;
        }
        QCOMPARE(saved, (QStringList{"JH20240501001", "JH20240501002", "JH20240501003"}));
        QCOMPARE(data::NewDocumentNumberFor(books.db, QStringLiteral("JH"), day),
                 data::NewDocumentNumberFor(books.db, QStringLiteral("JH"), day));

        QVERIFY(books.db.ExecuteChanging(QStringLiteral("delete from 采购单 where 单号=?"), {saved[0]}));
        QVERIFY(books.db.ExecuteChanging(QStringLiteral("update 采购单 set 日期=? where 单号=?"),
                                         {day.addDays(3), saved[2]}));
        QCOMPARE(data::NewDocumentNumberFor(books.db, QStringLiteral("JH"), day), QStringLiteral("JH20240501004"));

        QCOMPARE(data::FreeDocumentNumber(books.db, QStringLiteral("采购单"), saved[1], day),
                 QStringLiteral("JH20240501004"));
        QCOMPARE(data::FreeDocumentNumber(books.db, QStringLiteral("采购单"), QStringLiteral("JH20240501009"), day),
                 QStringLiteral("JH20240501009"));
        // A document saved again keeps its own number.
        QCOMPARE(data::FreeDocumentNumber(books.db, QStringLiteral("采购单"), saved[1], day, saved[1]), saved[1]);
    }

    // Every prefix counts the documents of its own header table in new books.
    void prefixes_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("table");
        for (const auto& t : data::DocumentKinds())
            QTest::newRow(qPrintable(t.prefix)) << t.prefix << t.headerTable;
    }
    void prefixes()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, table);
        TestBooks books;
        QVERIFY(books.IsValid());
        const QDate day(2024, 5, 1);
        QCOMPARE(data::HeaderTableOf(prefix), table);
        QCOMPARE(data::PrefixOf(table), prefix);
        QCOMPARE(data::NewDocumentNumberFor(books.db, prefix, day), prefix + "20240501001");
        QVERIFY2(books.db.ExecuteSql(QStringLiteral("insert into %1 (单号, 日期) values (?, ?)").arg(table),
                                     {prefix + "20240501001", day}),
                 qPrintable(books.db.LastError()));
        QCOMPARE(data::NewDocumentNumberFor(books.db, prefix, day), prefix + "20240501002");
    }

    // A day that holds 999 documents of a kind takes no more of that kind:
    // neither the window's proposal nor the save's free number is ever the
    // bare prefix, for every kind. Texts that are not numbers of the kind
    // give way to the next free number.
    void fullDayRefusedForEveryKind_data() { prefixes_data(); }
    void fullDayRefusedForEveryKind()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, table);
        TestBooks books;
        QVERIFY(books.IsValid());
        const QDate day(2024, 5, 1);
        QVERIFY2(storeReceipts(books, day, 999, prefix + "20240501", table), qPrintable(books.db.LastError()));
        QCOMPARE(data::NewDocumentNumberFor(books.db, prefix, day), QString());
        for (const QString& proposed : {QString(), prefix, prefix + "20240501000", prefix + "20240501999"})
            QCOMPARE(data::FreeDocumentNumber(books.db, table, proposed, day), QString());
        // The next day is free again.
        QCOMPARE(data::FreeDocumentNumber(books.db, table, prefix, day.addDays(1)), prefix + "20240502001");
    }

    void onlyNumbersOfTheKindAreKept_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("well formed") << "JH20240501007" << "JH20240501007";
        QTest::newRow("bare prefix") << "JH" << "JH20240501001";
        QTest::newRow("other kind") << "XS20240501007" << "JH20240501001";
        QTest::newRow("sequence 000") << "JH20240501000" << "JH20240501001";
        QTest::newRow("too long") << "JH202405010071" << "JH20240501001";
        QTest::newRow("sql text") << "x'); drop table 采购单; --" << "JH20240501001";
        QTest::newRow("lower case") << "jh20240501007" << "JH20240501001";
    }
    void onlyNumbersOfTheKindAreKept()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, stored);
        TestBooks books;
        QVERIFY(books.IsValid());
        QCOMPARE(data::FreeDocumentNumber(books.db, QStringLiteral("采购单"), proposed, QDate(2024, 5, 1)), stored);
    }

    void prefixTableIsComplete()
    {
        const auto& types = data::DocumentKinds();
        QSet<QString> prefixes, tables;
        for (const auto& t : types) {
            QVERIFY(t.prefix.size() == 2 && t.prefix == t.prefix.toUpper());
            prefixes << t.prefix;
            tables << t.headerTable;
        }
        QCOMPARE(prefixes.size(), 16);
        QCOMPARE(tables.size(), 16);
        QVERIFY(data::HeaderTableOf(QStringLiteral("QQ")).isEmpty());
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(data::NewDocumentNumberFor(books.db, QStringLiteral("QQ"), QDate(2024, 5, 1)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
