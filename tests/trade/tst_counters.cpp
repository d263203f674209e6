#include "ShopStream.h"
#include "TestBooks.h"
#include "data/BooksCheck.h"
#include "shell/maintenance/Consistency.h"

#include <QSet>
#include <QtTest>

#include <thread>
#include <vector>

using namespace trade::payments;

namespace {

// What one counter did: the numbers of the documents it made (each tagged
// with the counter's name in 备注), and what went wrong outside the rules.
struct Counter {
    QString name;
    QStringList made;
    int saves = 0;
    QString failure;
};

// A new receipt or delivery on the shop's goods and partners, tagged with
// the counter's name.
bool saveTagged(shell::Session& s, const stream::Shop& shop, QRandomGenerator& rng, bool receipt, Counter& counter)
{
    QString number;
    if (!stream::SaveNewDocument(s, shop, rng, receipt, counter.name, &number))
        return false;
    counter.made << number;
    return true;
}

// One counter: its own connection and session on the same books, saving
// receipts, deliveries, re-saves, payments and collections.
void runCounter(const QString& address, const QString& dir, int steps, Counter& counter, quint32 seed)
{
    data::Database db;
    if (!db.OpenDatabase(address)) {
        counter.failure = db.LastError();
        return;
    }
    ScriptedMessages messages;
    shell::Session s(db, messages);
    s.RunDir = dir;
    s.CurrentOperator = QStringLiteral("管理员");
    s.WorkDate = QDate(2024, 5, 1);
    const stream::Shop shop = stream::FindShop(db);
    QRandomGenerator rng(seed);
    for (int i = 0; i < steps; ++i) {
        bool saved = false;
        switch (rng.bounded(6)) {
        case 0:
        case 1: saved = saveTagged(s, shop, rng, true, counter); break;
        case 2: saved = saveTagged(s, shop, rng, false, counter); break;
        case 3: saved = stream::ResaveDocument(s, rng, rng.bounded(2) == 0); break;
        case 4: saved = stream::SaveSettlement(s, shop, rng, true); break;
        default: saved = stream::SaveSettlement(s, shop, rng, false); break;
        }
        counter.saves += saved ? 1 : 0;
    }
}

} // namespace

class CountersTest : public QObject {
    Q_OBJECT

private slots:
    // Four counters save at once on overlapping goods and partners. After
    // them the books pass their check and the consistency check, stock
    // rebuilt from the documents equals the stored stock, every number is
    // unique and every document a counter made is in the books.
    void fourCountersAtOnce()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        stream::SetUpShop(books.db);
        // Some stock first, so deliveries and payments have something to work on.
        QRandomGenerator first(5);
        QVERIFY(stream::SaveNewDocument(*books.session, stream::FindShop(books.db), first, true));

        std::vector<Counter> counters(4);
        std::vector<std::thread> running;
        for (int i = 0; i < int(counters.size()); ++i) {
            counters[i].name = QStringLiteral("柜台%1").arg(i + 1);
            running.emplace_back(runCounter, books.Address(), books.Dir(), 40, std::ref(counters[i]), quint32(11 + i));
        }
        for (std::thread& t : running)
            t.join();

        data::Database& db = books.db;
        QStringList everyNumber;
        for (const Counter& c : counters) {
            QVERIFY2(c.failure.isEmpty(), qPrintable(c.failure));
            QVERIFY2(c.saves > 10, qPrintable(c.name + QLatin1Char(' ') + QString::number(c.saves)));
            QCOMPARE(db.ScalarInt(QStringLiteral("select (select count(*) from 采购单 where 备注=?) + "
                                                 "(select count(*) from 销售单 where 备注=?)"),
                                  {c.name, c.name}),
                     qint64(c.made.size()));
            for (const QString& number : c.made)
                QCOMPARE(db.ScalarText(QStringLiteral("select 备注 from 采购单 where 单号=? union all "
                                                      "select 备注 from 销售单 where 单号=?"),
                                       {number, number}),
                         c.name);
            everyNumber << c.made;
        }
        QCOMPARE(QSet<QString>(everyNumber.begin(), everyNumber.end()).size(), everyNumber.size());

        QVERIFY(data::CheckBooks(db, data::CheckDepth::Full).sound);
        QCOMPARE(shell::CheckConsistency(db), QStringList());
        // Stock from the documents: what came in by receipts less what went
        // out by deliveries, in base units.
        const QString moved = QStringLiteral(
            "select total(l.数量 * p.比率) from 业务单货品表 l join %1 h on h.单号 = l.单号 "
            "join 价格信息表 p on p.货品ID = l.货品ID and p.单位名称 = l.单位名称 where l.货品ID = ?");
        for (int i = 0; i < 3; ++i) {
            const qint64 goods = db.ScalarInt(QStringLiteral("select 货品ID from 货品资料 where 货品编码=?"),
                                              {stream::Shop().goods[i]});
            const double rebuilt = db.ScalarDouble(moved.arg(QStringLiteral("采购单")), {goods}) -
                                   db.ScalarDouble(moved.arg(QStringLiteral("销售单")), {goods});
            QCOMPARE(fixture::Stock(db, goods), rebuilt);
        }
    }
};

QTEST_MAIN(CountersTest)
#include "tst_counters.moc"
