/*
 * Tests data::PeriodNamed, which maps a period item name and a reference date to an optional span
 * with an inclusive start and end. Each data row gives a name, a reference day and the expected
 * start and end. The function returns nothing for names that are not spans, and for an invalid
 * reference date.
 */
#include "data/Period.h"

#include <QTest>

// The period items of the report and search windows as spans of days.
class TestReportPeriod : public QObject {
    Q_OBJECT
private slots:
    void periods_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("reference");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        const QDate wed(2024, 5, 15); // a Wednesday in the second quarter of a leap year
        // Turns UTF-8 literals into QString names for the data rows.
        auto row = [](const char* tag, const char* name, QDate ref, QDate s, QDate e) {
            QTest::newRow(tag) << QString::fromUtf8(name) << ref << s << e;
        };
        row("today", "今天", wed, wed, wed);
        row("yesterday over new year", "昨天", QDate(2024, 1, 1), QDate(2023, 12, 31), QDate(2023, 12, 31));
        // Weeks run Monday to Sunday: 13 May 2024 is a Monday and 19 May a Sunday.
        row("this week", "本周", wed, QDate(2024, 5, 13), QDate(2024, 5, 19));
        // A Sunday belongs to the week that began on the Monday before it.
        row("this week on sunday", "本周", QDate(2024, 5, 19), QDate(2024, 5, 13), QDate(2024, 5, 19));
        row("last week", "上周", wed, QDate(2024, 5, 6), QDate(2024, 5, 12));
        row("this month", "本月", QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29));
        // Last month from 31 March is the whole of February, leap day included.
        row("last month from march 31", "上月", QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29));
        row("last month over new year", "上月", QDate(2024, 1, 20), QDate(2023, 12, 1), QDate(2023, 12, 31));
        row("this quarter", "本季", wed, QDate(2024, 4, 1), QDate(2024, 6, 30));
        // 1 February falls in the first quarter, so the previous quarter is the last quarter of
        // 2023.
        row("last quarter over new year", "上季", QDate(2024, 2, 1), QDate(2023, 10, 1), QDate(2023, 12, 31));
        row("this year", "本年", wed, QDate(2024, 1, 1), QDate(2024, 12, 31));
        row("last year", "上年", wed, QDate(2023, 1, 1), QDate(2023, 12, 31));
        // Seven days means the reference day and the six before it: 8 to 15 May.
        row("7 days", "7天", wed, QDate(2024, 5, 8), wed);
        // 30天前 goes back 30 days: from 1 March across the 29 days of February, it lands on 31
        // January.
        row("30 days back", "30天前", QDate(2024, 3, 1), QDate(2024, 1, 31), QDate(2024, 3, 1));
        // 30天, by contrast, goes back one calendar month: 31 March clamps to 29 February, where 30
        // days back would be 1 March.
        row("30天 is one month", "30天", QDate(2024, 3, 31), QDate(2024, 2, 29), QDate(2024, 3, 31));
        // Month spans keep the day of the month: 15 May gives 15 April.
        row("1个月", "1个月", wed, QDate(2024, 4, 15), wed);
        row("一个月", "一个月", wed, QDate(2024, 4, 15), wed);
        row("3个月", "3个月", wed, QDate(2024, 2, 15), wed);
        // 31 May minus three months clamps to 29 February.
        row("三个月 from may 31", "三个月", QDate(2024, 5, 31), QDate(2024, 2, 29), QDate(2024, 5, 31));
        row("6个月", "6个月", wed, QDate(2023, 11, 15), wed);
        row("六个月", "六个月", wed, QDate(2023, 11, 15), wed);
        // 29 February 2024 minus one year clamps to 28 February 2023.
        row("一年 from feb 29", "一年", QDate(2024, 2, 29), QDate(2023, 2, 28), QDate(2024, 2, 29));
        row("三年", "三年", wed, QDate(2021, 5, 15), wed);
    }
    void periods()
    {
        QFETCH(QString, name);
        QFETCH(QDate, reference);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const auto p = data::PeriodNamed(name, reference);
        QVERIFY(p.has_value());
        QCOMPARE(p->start, start);
        QCOMPARE(p->end, end);
    }

    // Items that are no span leave the dates to the window.
    void notAPeriod()
    {
        // Unlimited, custom, an empty name and an unknown name all give no span.
        for (const char* name : {"不限", "自定义", "", "本世纪"})
            QVERIFY(!data::PeriodNamed(QString::fromUtf8(name), QDate(2024, 5, 15)).has_value());
        // A valid name still gives nothing when the reference date is invalid.
        QVERIFY(!data::PeriodNamed(QStringLiteral("今天"), QDate()).has_value());
    }
};

QTEST_MAIN(TestReportPeriod)
#include "tst_reportperiod.moc"
