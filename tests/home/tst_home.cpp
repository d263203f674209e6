#include "../reports/ReportFixture.h"
#include "TestBooks.h"
#include "data/RowChanges.h"
#include "home/HomeFigures.h"
#include "home/HomeWidget.h"
#include "reports/charts/ChartWidget.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QTest>

namespace {

QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The small shop of the report tests on 12 March 2024, with money in the
// accounts, an open processing fee, goods out of stock and two tasks.
reportfix::Shop makeShop(TestBooks& books)
{
    data::Database& db = books.db;
    const reportfix::Shop s = reportfix::MakeShop(db);
    books.session->WorkDate = d("2024-03-12");
    auto run = [&db](const QString& sql, const QVariantList& params = {}) {
        if (!db.ExecuteSql(sql, params))
            qFatal("%s", qPrintable(db.LastError()));
    };
    run(u"update 现金银行 set 存款余额 = 1234.5 where 帐户ID = 1"_qs);
    run(u"update 现金银行 set 存款余额 = 20000 where 帐户ID = 2"_qs);
    // A sub-account is already in its parent's balance.
    run(u"insert into 现金银行 (帐户名称, 帐户类别, 存款余额, 从属于) values ('工行', '银行存款类', 5000, 2)"_qs);
    run(u"update 加工组装单 set 未付款 = 80 where 单号 = 'JG20240305001'"_qs);
    run(u"update 供应商资料 set 应付款 = 80 where 供应商ID = ?"_qs, {s.processorA});
    run(u"update 货品资料 set 总库存量 = -1 where 货品ID = ?"_qs, {s.goodsB});
    run(u"update 货品资料 set 总库存量 = 5 where 货品ID = ?"_qs, {s.goodsA});
    run(u"insert into 事务管理 (事务, 完成) values ('给客户丙打电话', 0), ('盘点', -1)"_qs);
    return s;
}

QStringList names(const home::Owed& owed)
{
    QStringList out;
    for (const home::PartnerAmount& p : owed.largest)
        out << p.name + u" "_qs + QString::number(p.amount);
    return out;
}

} // namespace

// The home screen's figures against documents whose sums are known, its
// items opening their windows, and its refresh after a save.
class TestHome : public QObject {
    Q_OBJECT

private slots:
    void figures()
    {
        TestBooks books;
        const reportfix::Shop shop = makeShop(books);
        const auto f = home::ComputeHomeFigures(books.db, books.session->WorkDate);
        QVERIFY(f);
        // 12 March: 1 件 乙货 for 30 (cost 10).
        QCOMPARE(f->today.sales, 30.0);
        QCOMPARE(f->today.grossProfit, 20.0);
        QCOMPARE(f->today.documents, qint64(1));
        // 1–12 March: 100 + 50 (16 个 甲货 at 2.5) + 30.
        QCOMPARE(f->month.sales, 180.0);
        QCOMPARE(f->month.grossProfit, 130.0);
        QCOMPARE(f->month.documents, qint64(3));
        QCOMPARE(f->cash, 1234.5);
        QCOMPARE(f->bank, 20000.0);
        QCOMPARE(f->customers.total, 210.0);
        QCOMPARE(names(f->customers), (QStringList{u"客户丙 200"_qs, u"客户甲 10"_qs}));
        // 加工商甲's payable is its open fee: owed as a processor, not as a supplier.
        QCOMPARE(names(f->suppliers), QStringList{u"供应商甲 200"_qs});
        QCOMPARE(names(f->processors), QStringList{u"加工商甲 80"_qs});
        QCOMPARE(f->processors.total, 80.0);
        QCOMPARE(int(f->shortGoods.size()), 1);
        QCOMPARE(f->shortGoods[0].id, shop.goodsB);
        QCOMPARE(f->shortGoods[0].stock, -1.0);
        QCOMPARE(int(f->openTasks.size()), 1);
        QCOMPARE(f->openTasks[0].text, u"给客户丙打电话"_qs);
        // This month's expenses by category, household ones included.
        QCOMPARE(int(f->expenses.size()), 3);
        QCOMPARE(f->expenses[0].name, u"家用"_qs);
        QCOMPARE(f->expenses[0].amount, 700.0);
        QCOMPARE(f->expenses[2].name, u"运费"_qs);

        const auto months = home::ComputeMonthFigures(books.db, books.session->WorkDate);
        QVERIFY(months);
        QCOMPARE(int(months->size()), 12);
        QCOMPARE(months->front().month, d("2023-04-01"));
        QCOMPARE(months->back().month, d("2024-03-01"));
        QCOMPARE((*months)[8].month, d("2023-12-01"));
        QCOMPARE((*months)[8].sales, 60.0);
        QCOMPARE((*months)[8].grossProfit, 55.0);
        QCOMPARE(months->back().sales, 180.0);
        QCOMPARE((*months)[9].sales, 0.0);
    }

    // Empty books: every figure zero, every list empty.
    void emptyBooks()
    {
        TestBooks books;
        const auto f = home::ComputeHomeFigures(books.db, d("2024-03-12"));
        QVERIFY(f);
        QCOMPARE(f->month.documents, qint64(0));
        QCOMPARE(f->customers.total, 0.0);
        QVERIFY(f->customers.largest.empty() && f->shortGoods.empty() && f->expenses.empty());
    }

    // The screen shows the figures; each item opens the window behind it.
    void screenOpensWindows()
    {
        TestBooks books;
        makeShop(books);
        QStringList opened;
        home::HomeWidget w(*books.session, [&](const QString& c) { opened << c; });
        QTRY_VERIFY(w.Filled());
        QCOMPARE(w.findChild<QLabel*>(u"首页_客户欠款_数"_qs)->text(), u"210.00"_qs);
        QCOMPARE(w.findChild<QLabel*>(u"首页_银行_数"_qs)->text(), u"20,000.00"_qs);
        QCOMPARE(w.findChild<QListWidget*>(u"首页_欠加工商列表"_qs)->item(0)->text(), u"加工商甲  80.00"_qs);
        auto* bars = qobject_cast<QBarSeries*>(w.MonthsChart()->chart()->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->barSets().size(), 2);
        QCOMPARE(bars->barSets()[0]->at(11), 180.0);
        QCOMPARE(bars->barSets()[1]->at(11), 130.0);
        auto* pie = qobject_cast<QPieSeries*>(w.ExpensesChart()->chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 3);

        for (const char* card : {"首页_今日", "首页_本月", "首页_现金", "首页_客户欠款", "首页_欠供应商", "首页_欠加工商"})
            QTest::mouseClick(w.findChild<QWidget*>(QString::fromUtf8(card)), Qt::LeftButton);
        auto* shortGoods = w.findChild<QListWidget*>(u"首页_缺货货品"_qs);
        emit shortGoods->itemClicked(shortGoods->item(0));
        emit w.MonthsChart()->Clicked();
        QCOMPARE(opened, (QStringList{u"销售业务报表"_qs, u"利润表"_qs, u"现金银行"_qs, u"销售收款"_qs, u"采购付款"_qs,
                                      u"加工付款"_qs, u"采购入库"_qs, u"利润表"_qs}));
    }

    // A save elsewhere (any write to a table it shows) refreshes the screen
    // shortly after; the goods lists' watch of the same connection still
    // sees its own changes.
    void refreshesAfterASave()
    {
        TestBooks books;
        const reportfix::Shop shop = makeShop(books);
        data::RowChanges goodsWatch({u"货品资料"_qs});
        goodsWatch.Follow(books.db);
        home::HomeWidget w(*books.session, [](const QString&) {});
        QTRY_VERIFY(w.Filled());
        QVERIFY(goodsWatch.Follow(books.db)); // the screen's watch did not push it out
        QVERIFY(books.db.ExecuteSql(u"update 客户资料 set 应收款 = 1210 where 客户ID = ?"_qs, {shop.customerA}));
        QVERIFY(books.db.ExecuteSql(u"update 货品资料 set 总库存量 = 9 where 货品ID = ?"_qs, {shop.goodsB}));
        QTRY_COMPARE(w.findChild<QLabel*>(u"首页_客户欠款_数"_qs)->text(), u"1,410.00"_qs);
        QVERIFY(w.Figures().shortGoods.empty());
        QVERIFY(goodsWatch.Follow(books.db));
        QCOMPARE(goodsWatch.Take(u"货品资料"_qs), std::vector<qint64>{shop.goodsB});
    }
};

QTEST_MAIN(TestHome)
#include "tst_home.moc"
