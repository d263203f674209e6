#include "ReportFixture.h"
#include "TestBooks.h"
#include "../trade/LighterShop.h"
#include "reports/profit/ProfitStatement.h"
#include "reports/profit/ProfitStatementWindow.h"
#include "reports/profit/SoldGoods.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using reports::ProfitPeriod;

namespace {

// One expected row; an invalid QVariant is an empty amount.
struct Line {
    QString item;
    QVariant income;
    QVariant expense;
};
using Lines = QList<Line>;

const QVariant none;

QString describe(const std::optional<double>& v) { return v ? QString::number(*v, 'g', 12) : QStringLiteral("—"); }
QString describe(const QVariant& v) { return v.isValid() ? QString::number(v.toDouble(), 'g', 12) : QStringLiteral("—"); }

bool same(const std::optional<double>& actual, const QVariant& expected)
{
    if (!expected.isValid() || !actual)
        return !expected.isValid() && !actual;
    return std::abs(*actual - expected.toDouble()) < 1e-9;
}

QString tableText(const std::vector<reports::ProfitLine>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QStringLiteral("%1 | %2 | %3").arg(l.item, describe(l.income), describe(l.expense));
    return out.join(QLatin1Char('\n'));
}

QString tableText(const Lines& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QStringLiteral("%1 | %2 | %3").arg(l.item, describe(l.income), describe(l.expense));
    return out.join(QLatin1Char('\n'));
}

QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace

Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(ProfitPeriod)
Q_DECLARE_METATYPE(data::CostMethod)

// The profit statement as golden tables: each period type over the small
// shop, with the cost classes spread as the shop books them.
class TestProfit : public QObject {
    Q_OBJECT

private slots:
    void statement_data()
    {
        QTest::addColumn<ProfitPeriod>("type");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("shownStart");
        QTest::addColumn<QDate>("shownEnd");
        QTest::addColumn<Lines>("expected");
        const QString a = QStringLiteral("甲货"), b = QStringLiteral("乙货"), rent = QStringLiteral("房租"),
                      power = QStringLiteral("水电"), freight = QStringLiteral("运费"),
                      income = QStringLiteral("其它收入"), req = QStringLiteral("领料成本"),
                      ret = QStringLiteral("退料收入");

        // March: 16 base units of 甲货 (4 个 and a 箱 of 12) at 2.5; rent
        // 3650 over 365 days × 31; 上月成本 of March booked in April; freight of March.
        QTest::newRow("monthly March") << ProfitPeriod::Monthly << d("2024-03-15") << d("2024-03-20") << d("2024-03-01")
                                       << d("2024-03-31")
                                       << Lines{{b, 30.0, 10.0},      {a, 150.0, 40.0},     {rent, none, 310.0},
                                                {power, none, 300.0}, {freight, none, 90.0}, {income, 12.5, none},
                                                {req, none, 31.0},    {ret, 6.0, none}};
        // 15 March to 10 May: whole months, D = 92; 上月成本 from 1 April to 30 June.
        QTest::newRow("monthly March to May")
            << ProfitPeriod::Monthly << d("2024-03-15") << d("2024-05-10") << d("2024-03-01") << d("2024-05-31")
            << Lines{{b, 230.0, 60.0},    {a, 150.0, 40.0},     {rent, none, 920.0}, {power, none, 400.0},
                     {freight, none, 90.0}, {income, 12.5, none}, {req, none, 31.0},  {ret, 6.0, none}};
        // February's 上月成本 is booked in all of March, the 31st included.
        QTest::newRow("monthly February") << ProfitPeriod::Monthly << d("2024-02-10") << d("2024-02-10")
                                          << d("2024-02-01") << d("2024-02-29")
                                          << Lines{{rent, none, 290.0}, {power, none, 50.0}, {income, none, none},
                                                   {req, none, 40.0},   {ret, none, none}};
        // One day: D = 1; rent 3650 since 1 December gives 10; freight and
        // requisitions of the year so far (70 days) per day; nothing received that day.
        QTest::newRow("daily one day") << ProfitPeriod::Daily << d("2024-03-10") << d("2024-03-10") << d("2024-03-10")
                                       << d("2024-03-10")
                                       << Lines{{a, 50.0, 30.0},      {rent, none, 10.0}, {freight, none, 150.0 / 70},
                                                {income, none, none}, {req, none, 71.0 / 70}, {ret, none, none}};
        // Ten days of May: 上月成本 as its average line (50, 300, 100) over thirty days.
        QTest::newRow("daily ten days") << ProfitPeriod::Daily << d("2024-05-01") << d("2024-05-10") << d("2024-05-01")
                                        << d("2024-05-10")
                                        << Lines{{rent, none, 100.0},         {power, none, 150.0 / 30 * 10},
                                                 {freight, none, 150.0 / 131 * 10}, {income, none, none},
                                                 {req, none, 71.0 / 131 * 10}, {ret, 6.0 / 131 * 10, none}};
        // December belongs to the next December–November year: its rent of
        // 7300 is not yet counted, the year ending 30 November is.
        QTest::newRow("daily in December") << ProfitPeriod::Daily << d("2024-12-15") << d("2024-12-15")
                                           << d("2024-12-15") << d("2024-12-15")
                                           << Lines{{rent, none, 10.0},          {power, none, 150.0 / 30},
                                                    {freight, none, 150.0 / 350}, {income, none, none},
                                                    {req, none, 71.0 / 350},     {ret, 6.0 / 350, none}};
        // Two December–November years (3650 + 7300) are spread over 2 × 365
        // days, 62 of them taken.
        QTest::newRow("daily over New Year")
            << ProfitPeriod::Daily << d("2024-12-01") << d("2025-01-31") << d("2024-12-01") << d("2025-01-31")
            << Lines{{rent, none, 10950.0 / 730 * 62}, {power, none, 650.0 / 4 / 30 * 62},
                     {freight, none, 150.0 / 397 * 62}, {income, none, none},
                     {req, none, 71.0 / 397 * 62},     {ret, 6.0 / 397 * 62, none}};
        // The year: rent of December 2023 to November 2024; 上月成本 from
        // February 2024 to January 2025.
        QTest::newRow("yearly") << ProfitPeriod::Yearly << d("2024-06-01") << d("2024-06-02") << d("2024-01-01")
                                << d("2024-12-31")
                                << Lines{{b, 230.0, 60.0},      {a, 150.0, 40.0},      {rent, none, 3650.0},
                                         {power, none, 650.0},  {freight, none, 150.0}, {income, 12.5, none},
                                         {req, none, 71.0},     {ret, 6.0, none}};
        // No document at all: the three fixed rows, empty.
        QTest::newRow("empty period") << ProfitPeriod::Daily << d("2030-06-01") << d("2030-06-01") << d("2030-06-01")
                                      << d("2030-06-01")
                                      << Lines{{income, none, none}, {req, none, none}, {ret, none, none}};
    }
    void statement()
    {
        QFETCH(ProfitPeriod, type);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QDate, shownStart);
        QFETCH(QDate, shownEnd);
        QFETCH(Lines, expected);
        TestBooks books;
        QVERIFY(books.IsValid());
        reportfix::MakeShop(books.db);
        const auto statement = reports::ComputeProfit(books.db, type, {start, end});
        QVERIFY(statement);
        QCOMPARE(statement->period.start, shownStart);
        QCOMPARE(statement->period.end, shownEnd);
        bool equal = int(statement->lines.size()) == expected.size();
        for (int i = 0; equal && i < expected.size(); ++i) {
            const auto& l = statement->lines[size_t(i)];
            equal = l.item == expected[i].item && same(l.income, expected[i].income) &&
                    same(l.expense, expected[i].expense);
        }
        if (!equal)
            QFAIL(qPrintable(QStringLiteral("\nactual:\n%1\nexpected:\n%2").arg(tableText(statement->lines), tableText(expected))));
        for (const auto& l : statement->lines)
            QVERIFY(std::isfinite(l.Profit()));
    }

    // Sold goods are charged at the 加权价 the books' costing method built:
    // 40 of LighterShop's 140 lighters sold at 1.00 in May.
    void followsTheCostMethod_data()
    {
        QTest::addColumn<data::CostMethod>("method");
        QTest::addColumn<Lines>("expected");
        const QString lighter = QStringLiteral("货品HJ");
        const Lines fixed{{QStringLiteral("其它收入"), none, none},
                          {QStringLiteral("领料成本"), none, none},
                          {QStringLiteral("退料收入"), none, none}};
        QTest::newRow("按进货单行平均: 40 × 11 / 3") << data::CostMethod::LineMean
                                                 << Lines{{lighter, 40.0, 40 * (11.0 / 3)}} + fixed;
        QTest::newRow("移动加权平均: 40 × 79.50 / 140") << data::CostMethod::MovingAverage
                                                   << Lines{{lighter, 40.0, 40 * (79.5 / 140)}} + fixed;
    }
    void followsTheCostMethod()
    {
        QFETCH(data::CostMethod, method);
        QFETCH(Lines, expected);
        TestBooks books;
        const fixture::LighterShop shop = fixture::BuyLighters(books, method);
        QVERIFY(fixture::SellLighters(books, shop, 40));
        const auto statement = reports::ComputeProfit(books.db, ProfitPeriod::Monthly, {d("2024-05-01"), d("2024-05-01")});
        QVERIFY(statement);
        QCOMPARE(tableText(statement->lines), tableText(expected));
        QCOMPARE(QString::number(statement->TotalExpense(), 'f', 2),
                 method == data::CostMethod::LineMean ? QStringLiteral("146.67") : QStringLiteral("22.71"));
    }

    // Sold goods group by name and weighted price, in the order of the name's
    // bytes; a line counts only through a unit row of its goods. The same
    // with a catalogue large enough that the few goods sold are looked up
    // by their IDs instead of read in a pass.
    void soldGoods_data()
    {
        QTest::addColumn<int>("otherGoods");
        QTest::newRow("small catalogue") << 0;
        QTest::newRow("large catalogue") << 300;
    }
    void soldGoods()
    {
        QFETCH(int, otherGoods);
        using reportfix::AddGoods, reportfix::AddUnit;
        TestBooks books;
        const reportfix::Shop shop = reportfix::MakeShop(books.db);
        const QString c = QStringLiteral("丙货"), piece = QStringLiteral("个"), box = QStringLiteral("盒");
        const qint64 c1 = AddGoods(books.db, c, piece, 4), c2 = AddGoods(books.db, c, piece, 4),
                     c3 = AddGoods(books.db, c, piece, 5);
        AddUnit(books.db, c1, piece, 1);
        AddUnit(books.db, c1, box, 6);
        AddUnit(books.db, c2, piece, 1);
        AddUnit(books.db, c3, piece, 1);
        data::Transaction catalogue(books.db);
        for (int i = 0; i < otherGoods; ++i)
            AddUnit(books.db, AddGoods(books.db, QStringLiteral("其它%1").arg(i), piece, 1), piece, 1);
        QVERIFY(catalogue.Commit());
        reportfix::AddGoodsDocument(books.db, QStringLiteral("销售单"), QStringLiteral("XS20240610001"),
                                    QStringLiteral("2024-06-10"), shop.customerA, 1, 0, 1,
                                    {{c1, piece, 2, 3},
                                     {c3, piece, 1, 7},
                                     {shop.goodsA, QStringLiteral("包"), 5, 1}, // no such unit of 甲货
                                     {c1, box, 1, 20},
                                     {9999, piece, 1, 1}, // goods deleted since
                                     {shop.goodsA, piece, 1, 25},
                                     {c2, piece, 3, 3}});
        const auto sold = reports::SoldGoodsOf(books.db, {d("2024-06-01"), d("2024-06-30")});
        QVERIFY(sold);
        QStringList actual;
        for (const reports::SoldGoods& g : *sold)
            actual << QStringLiteral("%1 %2: %3, %4").arg(g.name).arg(g.weightedPrice).arg(g.baseQuantity).arg(g.amount);
        QCOMPARE(actual, (QStringList{QStringLiteral("丙货 4: 11, 35"), QStringLiteral("丙货 5: 1, 7"),
                                      QStringLiteral("甲货 2.5: 1, 25")}));
    }

    // A period that ends before it starts computes nothing.
    void endBeforeStart()
    {
        TestBooks books;
        reportfix::MakeShop(books.db);
        for (ProfitPeriod type : {ProfitPeriod::Daily, ProfitPeriod::Monthly, ProfitPeriod::Yearly})
            QVERIFY(!reports::ComputeProfit(books.db, type, {d("2024-03-10"), d("2024-03-09")}));
    }

    // The window: opens on the month of the work date, a type choice writes
    // the whole period back, the total row adds the unrounded rows, and the
    // books are left as they were.
    void window()
    {
        TestBooks books;
        reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-20");
        const qint64 changesBefore = books.db.ScalarInt(QStringLiteral("select total_changes()"));
        reports::ProfitStatementWindow w(*books.session);
        auto* type = w.findChild<QComboBox*>(QStringLiteral("组合框_类型"));
        auto* start = w.findChild<QDateEdit*>(QStringLiteral("日期框_开始日期"));
        auto* end = w.findChild<QDateEdit*>(QStringLiteral("日期框_结束日期"));
        QVERIFY(type && start && end && w.findChild<QPushButton*>(QStringLiteral("按钮_刷新")));
        QCOMPARE(type->currentText(), QStringLiteral("月利润"));
        QCOMPARE(start->date(), d("2024-03-01"));
        QCOMPARE(end->date(), d("2024-03-31"));
        ui::ReportTableModel* m = w.Model();
        QCOMPARE(m->DataRowCount(), 8);
        QCOMPARE(m->TextAt(8, 1), QStringLiteral("合计"));
        QCOMPARE(m->TextAt(8, 2), QStringLiteral("198.50"));
        QCOMPARE(m->TextAt(8, 3), QStringLiteral("781.00"));
        QCOMPARE(m->TextAt(8, 4), QStringLiteral("-582.50"));
        QCOMPARE(m->TextAt(0, 0), QStringLiteral("1"));
        QCOMPARE(m->TextAt(8, 0), QString());
        QCOMPARE(m->TextAt(5, 3), QString()); // 其它收入 has no expense

        type->setCurrentIndex(2);
        emit type->activated(2);
        QCOMPARE(start->date(), d("2024-01-01"));
        QCOMPARE(end->date(), d("2024-12-31"));
        QCOMPARE(m->DataRowCount(), 8);

        end->setDate(d("2023-01-01"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮_刷新")), Qt::LeftButton);
        QCOMPARE(books.messages.Last(), QStringLiteral("注意，结束日期不能在开始日期之前！"));
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select total_changes()")), changesBefore);
    }
};

QTEST_MAIN(TestProfit)
#include "tst_profit.moc"
