// Requisitions, returns and transfers through their rules: stock figures
// and 成本 of fractional, negative and service lines, re-saves that move
// nothing, refusals before anything is written, and failed writes that
// roll the whole save back.

#include "MovementFixture.h"
#include "data/DocumentKinds.h"
#include "data/Numbering.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "shell/maintenance/Consistency.h"
#include "trade/TradeTexts.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/movements/MovementTexts.h"
#include "warehouse/movements/Movements.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace warehouse::movements;
using data::GoodsLines;
using movement_fixture::Line;

// GoodsLines is a QTest data column type, so it needs a metatype.
Q_DECLARE_METATYPE(data::GoodsLines)

namespace {

// Looks the kind up from a number made of the prefix followed by "1". The pointer is dereferenced
// without a check, so only the prefixes used in the data tables (ZL, TL, TB) are passed.
const MovementKind& kindOf(const QString& prefix) { return *MovementKindOfNumber(prefix + QStringLiteral("1")); }

// Where a movement goes: a requisition or return names one warehouse, a
// transfer goes from the first named to the second.
enum Where { Main, Second, MainToSecond, SecondToMain, MainToMain, Gone };

} // namespace

// Where is a QTest data column type as well.
Q_DECLARE_METATYPE(Where)

class MovementTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { books.reset(); }

    void movementsAndUnchangedResaves_data();
    void movementsAndUnchangedResaves();
    void resaveKeepsStoredCostOfUnchangedLines_data();
    void resaveKeepsStoredCostOfUnchangedLines();
    void warehouseChangedOnResave();
    void storedLinesComeBackInOrder();
    void refused_data();
    void refused();
    void failedWritesRollBack_data();
    void failedWritesRollBack();
    void sameDayNumbersNeverRepeat();
    void consistencyFindsPartialMovements();

private:
    data::Database& db() { return books->db; }
    shell::Session& session() { return *books->session; }
    double stock(qint64 goods) { return fixture::Stock(db(), goods); }
    // stock reads the goods' total figure; held reads one warehouse's figure.
    double held(qint64 goods, int warehouse) { return fixture::WarehouseStock(db(), goods, warehouse); }

    // Sets only the warehouse fields that the Where case calls for; the rest keep their defaults.
    // Gone puts 99, an id the fixture never creates, into both the single and the outgoing field,
    // so requisitions and transfers alike meet a deleted warehouse. The number is proposed last
    // and is not reserved, which is why two headers can share one (see sameDayNumbersNeverRepeat).
    MovementHeader header(const MovementKind& kind, Where where)
    {
        MovementHeader h;
        h.date = session().WorkDate;
        h.salespersonId = 1;
        h.remark = QStringLiteral("车间用");
        switch (where) {
        case Main: h.warehouseId = shop.main; break;
        case Second: h.warehouseId = shop.second; break;
        case MainToSecond: h.outWarehouseId = shop.main; h.inWarehouseId = shop.second; break;
        case SecondToMain: h.outWarehouseId = shop.second; h.inWarehouseId = shop.main; break;
        case MainToMain: h.outWarehouseId = shop.main; h.inWarehouseId = shop.main; break;
        case Gone: h.warehouseId = 99; h.outWarehouseId = 99; h.inWarehouseId = shop.main; break;
        }
        h.number = data::NewDocumentNumberFor(db(), kind.info->prefix, h.date);
        return h;
    }

    // Saves the document as it is stored, unchanged.
    bool resave(const MovementKind& kind, const QString& number)
    {
        // Loads the header and lines from the books and saves them back under the same number;
        // returns false when the header cannot be loaded.
        auto h = LoadMovementHeader(db(), kind, number);
        return h && SaveMovement(session(), kind, *h, LoadMovementLines(db(), number), number);
    }

    std::unique_ptr<TestBooks> books;
    movement_fixture::Shop shop;
};

void MovementTest::init()
{
    books = std::make_unique<TestBooks>();
    QVERIFY(books->IsValid());
    shop = movement_fixture::SetUpShop(db());
    // Registered after the shop is set up; the CheckConsistency calls in the tests run with these
    // warehouse checks in place.
    warehouse::RegisterWarehouseChecks();
}

void MovementTest::movementsAndUnchangedResaves_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<Where>("where");
    QTest::addColumn<GoodsLines>("lines");
    // Changes of A1 in 主仓库, 二号仓 and in total, of K1 in 主仓库 and in total.
    QTest::addColumn<double>("a1Main");
    // Each is a change against the opening stock: A1 100 in 主仓库 and 20 in 二号仓 (120 in total), K1
    // 10.5.
    QTest::addColumn<double>("a1Second");
    QTest::addColumn<double>("a1Total");
    QTest::addColumn<double>("k1Main");
    QTest::addColumn<double>("k1Total");
    QTest::addColumn<double>("cost");

    const QString pc = QStringLiteral("个"), box = QStringLiteral("箱"), kg = QStringLiteral("kg");
    const QString a1 = QStringLiteral("A1"), k1 = QStringLiteral("K1");
    // 成本 = base quantity × 加权价 (A1 4.25, K1 3.1), each line to the cent.
    QTest::newRow("requisition of 2.7 pieces") << "ZL" << Main << GoodsLines{Line(1, a1, pc, 2.7)} << -2.7 << 0.0
                                               << -2.7 << 0.0 << 0.0 << 11.48;
    QTest::newRow("requisition of half a kilo") << "ZL" << Main << GoodsLines{Line(1, k1, kg, 0.5)} << 0.0 << 0.0
                                                << 0.0 << -0.5 << -0.5 << 1.55;
    QTest::newRow("requisition of a quarter box") << "ZL" << Main << GoodsLines{Line(1, a1, box, 0.25)} << -3.0 << 0.0
                                                  << -3.0 << 0.0 << 0.0 << 12.75;
    QTest::newRow("requisition of -3 (a surplus)") << "ZL" << Main << GoodsLines{Line(1, a1, pc, -3)} << 3.0 << 0.0
                                                   << 3.0 << 0.0 << 0.0 << -12.75;
    // The service line qt moves no stock and adds no cost; only A1's 1 × 4.25 counts.
    QTest::newRow("requisition with a service line")
        << "ZL" << Second << GoodsLines{Line(1, a1, pc, 1), Line(2, QStringLiteral("qt"), QStringLiteral("次"), 2)}
        << 0.0 << -1.0 << -1.0 << 0.0 << 0.0 << 4.25;
    // 11.48 + 1.55 = 13.03, with each line rounded to the cent before summing. One box into 二号仓 is
    // 12 pieces, and 12 × 4.25 = 51.
    QTest::newRow("return of fractions") << "TL" << Main << GoodsLines{Line(1, a1, pc, 2.7), Line(2, k1, kg, 0.5)}
                                         << 2.7 << 0.0 << 2.7 << 0.5 << 0.5 << 13.03;
    QTest::newRow("return of a box into 二号仓") << "TL" << Second << GoodsLines{Line(1, a1, box, 1)} << 0.0 << 12.0
                                                << 12.0 << 0.0 << 0.0 << 51.0;
    // Transfers leave the totals unchanged and carry cost 0. The −0.5 box from 二号仓 to 主仓库 moves 6
    // pieces the other way: 主仓库 −6, 二号仓 +6.
    QTest::newRow("transfer of fractions") << "TB" << MainToSecond
                                           << GoodsLines{Line(1, a1, pc, 2.7), Line(2, k1, kg, 0.5)} << -2.7 << 2.7
                                           << 0.0 << -0.5 << 0.0 << 0.0;
    QTest::newRow("transfer of -0.5 box") << "TB" << SecondToMain << GoodsLines{Line(1, a1, box, -0.5)} << -6.0
                                          << 6.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void MovementTest::movementsAndUnchangedResaves()
{
    QFETCH(QString, prefix);
    QFETCH(Where, where);
    QFETCH(GoodsLines, lines);
    QFETCH(double, a1Main);
    QFETCH(double, a1Second);
    QFETCH(double, a1Total);
    QFETCH(double, k1Main);
    QFETCH(double, k1Total);
    QFETCH(double, cost);
    const MovementKind& kind = kindOf(prefix);

    MovementHeader h = header(kind, where);
    // On failure, every message shown is printed, joined by '|'.
    QVERIFY2(SaveMovement(session(), kind, h, lines), qPrintable(books->messages.Texts().join('|')));
    QVERIFY(session().OperationOk);
    // Fractional quantities added in double need not land exactly on the figure, so stock is
    // compared within 1e-9.
    const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    QVERIFY(near(held(shop.pieces, shop.main), 100 + a1Main));
    QVERIFY(near(held(shop.pieces, shop.second), 20 + a1Second));
    QVERIFY(near(stock(shop.pieces), 120 + a1Total));
    QVERIFY(near(held(shop.weighed, shop.main), 10.5 + k1Main));
    QVERIFY(near(stock(shop.weighed), 10.5 + k1Total));
    QCOMPARE(stock(shop.service), 0.0);
    const auto stored = LoadMovementHeader(db(), kind, h.number);
    QVERIFY(stored);
    QCOMPARE(stored->cost, cost);
    // Cost is checked both as stored and on h, so SaveMovement writes the cost it computes back
    // into the header it is given.
    QCOMPARE(h.cost, cost);
    QCOMPARE(LoadMovementLines(db(), h.number).size(), lines.size());
    QCOMPARE(shell::CheckConsistency(db()), QStringList());

    // Saved again unchanged, twice: nothing moves, the cost stays.
    const QString figures = movement_fixture::StockFigures(db());
    // After each of the two unchanged re-saves, the stock figures are identical and the detail row
    // count equals the line count. So a re-save undoes the stored lines' effect before writing the
    // same lines again, and it replaces detail rows rather than adding to them.
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(resave(kind, h.number), qPrintable(books->messages.Texts().join('|')));
        QCOMPARE(movement_fixture::StockFigures(db()), figures);
        QCOMPARE(LoadMovementHeader(db(), kind, h.number)->cost, cost);
        QCOMPARE(fixture::Rows(db(), QStringLiteral("出入库明细")), qint64(lines.size()));
    }
    // Still one header row: a re-save under the number never inserts a second header.
    QCOMPARE(fixture::Rows(db(), kind.info->headerTable), qint64(1));
    QCOMPARE(shell::CheckConsistency(db()), QStringList());
}

void MovementTest::resaveKeepsStoredCostOfUnchangedLines_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<GoodsLines>("resaved");
    QTest::addColumn<double>("cost");
    const QString pc = QStringLiteral("个"), box = QStringLiteral("箱"), kg = QStringLiteral("kg");
    const QString a1 = QStringLiteral("A1"), k1 = QStringLiteral("K1");
    // Stored as A1 2 个 + K1 1 kg at 4.25 and 3.10 = 11.60; A1 now costs 5.00.
    for (const char* prefix : {"ZL", "TL"}) {
        const QString p = QString::fromLatin1(prefix);
        QTest::addRow("%s, remarks changed", prefix)
            << p << GoodsLines{Line(1, a1, pc, 2, QStringLiteral("改")), Line(2, k1, kg, 1, QStringLiteral("注"))}
            << 11.60;
        QTest::addRow("%s, a quantity changed", prefix) << p << GoodsLines{Line(1, a1, pc, 3), Line(2, k1, kg, 1)}
                                                        << 18.10;
        QTest::addRow("%s, a unit changed", prefix) << p << GoodsLines{Line(1, a1, box, 2), Line(2, k1, kg, 1)}
                                                    << 123.10;
        QTest::addRow("%s, lines swapped", prefix) << p << GoodsLines{Line(1, k1, kg, 1), Line(2, a1, pc, 2)} << 13.10;
        QTest::addRow("%s, a line added", prefix)
            << p << GoodsLines{Line(1, a1, pc, 2), Line(2, k1, kg, 1), Line(3, k1, kg, 1)} << 16.20;
        QTest::addRow("%s, a line dropped", prefix) << p << GoodsLines{Line(1, a1, pc, 2)} << 10.00;
    }
}

void MovementTest::resaveKeepsStoredCostOfUnchangedLines()
{
    QFETCH(QString, prefix);
    QFETCH(GoodsLines, resaved);
    QFETCH(double, cost);
    const MovementKind& kind = kindOf(prefix);
    MovementHeader h = header(kind, Main);
    QVERIFY(SaveMovement(session(), kind, h,
                         {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 2), Line(2, QStringLiteral("K1"), QStringLiteral("kg"), 1)}));
    QCOMPARE(h.cost, 11.60);
    // Raising A1's 加权价 after the first save is what tells a kept line cost (4.25) apart from a
    // recomputed one (5).
    db().ExecuteSql(QStringLiteral("update 货品资料 set 加权价=5 where 货品ID=?"), {shop.pieces});

    // h comes straight from the first save with only its remark changed, and it is saved again
    // under its own number.
    h.remark = QStringLiteral("补记");
    QVERIFY2(SaveMovement(session(), kind, h, resaved, h.number), qPrintable(books->messages.Texts().join('|')));
    QCOMPARE(h.cost, cost);
    QCOMPARE(LoadMovementHeader(db(), kind, h.number)->cost, cost);
    QCOMPARE(shell::CheckConsistency(db()), QStringList());
}

void MovementTest::warehouseChangedOnResave()
{
    // A requisition moved to the other warehouse gives the old one back its goods.
    MovementHeader r = header(RequisitionKind(), Main);
    // 5 A1 are taken from 主仓库. Moved to 二号仓, 主仓库 gets back to 100 and 二号仓 drops from 20 to 15; the
    // total is 115.
    QVERIFY(SaveMovement(session(), RequisitionKind(), r, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 5)}));
    r.warehouseId = shop.second;
    QVERIFY(SaveMovement(session(), RequisitionKind(), r, LoadMovementLines(db(), r.number), r.number));
    QCOMPARE(held(shop.pieces, shop.main), 100.0);
    QCOMPARE(held(shop.pieces, shop.second), 15.0);
    QCOMPARE(stock(shop.pieces), 115.0);

    // A transfer turned round: both warehouses end where the new direction says.
    MovementHeader t = header(TransferKind(), MainToSecond);
    // Transferring 4 from 主仓库 to 二号仓 gives 96 and 19. Turned round, it becomes 二号仓 to 主仓库: 100 + 4
    // = 104 and 15 − 4 = 11, and the total stays 115.
    QVERIFY(SaveMovement(session(), TransferKind(), t, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 4)}));
    std::swap(t.outWarehouseId, t.inWarehouseId);
    QVERIFY(SaveMovement(session(), TransferKind(), t, LoadMovementLines(db(), t.number), t.number));
    QCOMPARE(held(shop.pieces, shop.main), 104.0);
    QCOMPARE(held(shop.pieces, shop.second), 11.0);
    QCOMPARE(stock(shop.pieces), 115.0);
    QCOMPARE(shell::CheckConsistency(db()), QStringList());
}

void MovementTest::storedLinesComeBackInOrder()
{
    MovementHeader h = header(ReturnKind(), Second);
    // A fractional kg line with a remark and two lines of the same goods in different units: the
    // lines must come back by row, not grouped by goods or unit.
    const GoodsLines lines{Line(1, QStringLiteral("K1"), QStringLiteral("kg"), 0.125, QStringLiteral("称重")),
                           Line(2, QStringLiteral("A1"), QStringLiteral("箱"), 2),
                           Line(3, QStringLiteral("A1"), QStringLiteral("个"), 1)};
    QVERIFY(SaveMovement(session(), ReturnKind(), h, lines));
    const GoodsLines back = LoadMovementLines(db(), h.number);
    QCOMPARE(back.size(), size_t(3));
    for (size_t i = 0; i < back.size(); ++i) {
        QCOMPARE(back[i].row, int(i) + 1);
        QCOMPARE(back[i].code, lines[i].code);
        QCOMPARE(back[i].unit, lines[i].unit);
        QCOMPARE(back[i].quantity, lines[i].quantity);
        QCOMPARE(back[i].remark, lines[i].remark);
    }
    // Line() sets no name; the loaded line gets its name from the goods record.
    QCOMPARE(back[0].name, QStringLiteral("货品K1"));
    const auto stored = LoadMovementHeader(db(), ReturnKind(), h.number);
    // The stored header keeps what header() set: warehouse, salesperson 1, remark 车间用 and the work
    // date.
    QCOMPARE(stored->warehouseId, shop.second);
    QCOMPARE(stored->salespersonId, 1);
    QCOMPARE(stored->remark, QStringLiteral("车间用"));
    QCOMPARE(stored->date, session().WorkDate);
}

void MovementTest::refused_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<Where>("where");
    QTest::addColumn<GoodsLines>("lines");
    QTest::addColumn<QString>("message");

    const QString pc = QStringLiteral("个"), a1 = QStringLiteral("A1");
    namespace tt = trade::Texts;
    // No lines, a zero first row, a first row without goods, and a document whose only line is
    // numbered 2 all get QuantityMissing, not a per-row message.
    QTest::newRow("no lines") << "ZL" << Main << GoodsLines{} << Texts::QuantityMissing;
    QTest::newRow("first row 0.0") << "ZL" << Main << GoodsLines{Line(1, a1, pc, 0.0)} << Texts::QuantityMissing;
    QTest::newRow("first row without goods") << "TL" << Main << GoodsLines{Line(1, QString(), pc, 2)}
                                             << Texts::QuantityMissing;
    QTest::newRow("first row empty, second filled") << "ZL" << Main << GoodsLines{Line(2, a1, pc, 1)}
                                                    << Texts::QuantityMissing;
    QTest::newRow("transfer without lines") << "TB" << MainToSecond << GoodsLines{} << Texts::QuantityMissing;
    // Per-row refusals name the row at fault: an unknown code on row 2, A1 in a unit with no ratio
    // on row 1, row 3 after a gap, a zero on row 2 between filled rows, and NaN on row 1.
    QTest::newRow("code of no goods") << "ZL" << Main << GoodsLines{Line(1, a1, pc, 1), Line(2, "ZZ9", pc, 1)}
                                      << tt::RowUnknownCode(2);
    QTest::newRow("unit without ratio") << "TB" << MainToSecond << GoodsLines{Line(1, a1, QStringLiteral("件"), 1)}
                                        << tt::RowNoUnit(1);
    QTest::newRow("row below an empty row") << "ZL" << Main << GoodsLines{Line(1, a1, pc, 1), Line(3, a1, pc, 1)}
                                            << tt::RowBelowEmpty(3);
    QTest::newRow("row below a zero row")
        << "TL" << Main << GoodsLines{Line(1, a1, pc, 1), Line(2, a1, pc, 0), Line(3, a1, pc, 1)}
        << tt::RowQuantityZero(2);
    QTest::newRow("quantity not a number")
        << "ZL" << Main << GoodsLines{Line(1, a1, pc, std::numeric_limits<double>::quiet_NaN())} << tt::RowNotFinite(1);
    // A transfer with one warehouse on both sides is refused. Gone is refused as a deleted key
    // whether it is the requisition's warehouse or the transfer's source.
    QTest::newRow("transfer within one warehouse") << "TB" << MainToMain << GoodsLines{Line(1, a1, pc, 1)}
                                                   << Texts::SameWarehouse;
    QTest::newRow("warehouse deleted meanwhile") << "ZL" << Gone << GoodsLines{Line(1, a1, pc, 1)}
                                                 << documents::Texts::KeyGone(QStringLiteral("仓库"));
    QTest::newRow("transfer from a deleted warehouse") << "TB" << Gone << GoodsLines{Line(1, a1, pc, 1)}
                                                       << documents::Texts::KeyGone(QStringLiteral("仓库"));
}

void MovementTest::refused()
{
    QFETCH(QString, prefix);
    QFETCH(Where, where);
    QFETCH(GoodsLines, lines);
    QFETCH(QString, message);
    const MovementKind& kind = kindOf(prefix);
    // Figures are taken before the save and compared after, so a refusal must leave no header, no
    // detail row, no stock change and exactly one message.
    const QString figures = movement_fixture::StockFigures(db());

    MovementHeader h = header(kind, where);
    QVERIFY(!SaveMovement(session(), kind, h, lines));
    QVERIFY(!session().OperationOk);
    QCOMPARE(books->messages.Texts(), QStringList{message});
    QCOMPARE(fixture::Rows(db(), kind.info->headerTable), qint64(0));
    QCOMPARE(fixture::Rows(db(), QStringLiteral("出入库明细")), qint64(0));
    QCOMPARE(movement_fixture::StockFigures(db()), figures);
}

void MovementTest::failedWritesRollBack_data()
{
    QTest::addColumn<QString>("prefix");
    // Each sabotage breaks one write of the re-save after a good first save of 3 A1: it deletes
    // the stock row that the re-save must take back from, makes the total's update ignored, aborts
    // inserting the quantity-7 line, or aborts the transfer header's update.
    QTest::addColumn<QString>("sabotage"); // run after the first save
    QTest::addColumn<bool>("staleStamp");
    QTest::addColumn<QString>("message");

    QTest::newRow("stock row lost before a re-save")
        << "ZL" << "delete from 分仓库存 where 仓库ID=1" << false << trade::Texts::WriteWarehouseStock;
    QTest::newRow("transfer's stock row lost before a re-save")
        << "TB" << "delete from 分仓库存 where 仓库ID=2" << false << trade::Texts::WriteWarehouseStock;
    QTest::newRow("total stock take-back changes nothing")
        << "TL"
        << "create trigger keep before update of 总库存量 on 货品资料 begin select raise(ignore); end" << false
        << trade::Texts::WriteTotalStock;
    QTest::newRow("a line cannot be stored")
        << "ZL" << "create trigger no7 before insert on 出入库明细 when new.数量 = 7 begin select raise(abort, 'no'); end"
        << false << Texts::WriteLines;
    QTest::newRow("header cannot be stored")
        << "TB" << "create trigger nohead before update on 调拨单 begin select raise(abort, 'no'); end" << false
        << Texts::WriteTransferFailed;
    // No sabotage: the stamp on the header is replaced, so the save finds that the stored stamp
    // differs.
    QTest::newRow("saved elsewhere since it was shown") << "TL" << "" << true << documents::Texts::ChangedElsewhere;
}

void MovementTest::failedWritesRollBack()
{
    QFETCH(QString, prefix);
    QFETCH(QString, sabotage);
    QFETCH(bool, staleStamp);
    QFETCH(QString, message);
    const MovementKind& kind = kindOf(prefix);

    MovementHeader h = header(kind, kind.IsTransfer() ? MainToSecond : Main);
    QVERIFY(SaveMovement(session(), kind, h, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 3)}));
    // The sabotage statement itself is checked, with the database error as the message, so that a
    // bad statement does not pass as a rollback.
    if (!sabotage.isEmpty())
        QVERIFY2(db().ExecuteSql(sabotage), qPrintable(db().LastError()));
    const QString figures = movement_fixture::StockFigures(db());
    // The stamp the first save left on h; clearing the messages leaves only the re-save's message
    // to compare.
    const QString stamp = h.loadedStamp;
    books->messages.Clear();

    if (staleStamp)
        h.loadedStamp = QStringLiteral("shown before another window saved it");
    h.remark = QStringLiteral("改过");
    // The re-save writes lines of 5 and 7. The no7 trigger aborts at the second line, after the
    // first has been written.
    QVERIFY(!SaveMovement(session(), kind, h,
                          {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 5),
                           Line(2, QStringLiteral("A1"), QStringLiteral("个"), 7)},
                          h.number));
    QVERIFY(!session().OperationOk);
    QCOMPARE(books->messages.Texts(), QStringList{message});
    // The stored document and every stock figure are as before the save.
    QCOMPARE(movement_fixture::StockFigures(db()), figures);
    // The remark, the single line of 3 and the stored stamp are still those of the first save, so
    // everything the re-save wrote before it failed was rolled back.
    QCOMPARE(LoadMovementHeader(db(), kind, h.number)->remark, QStringLiteral("车间用"));
    const GoodsLines stored = LoadMovementLines(db(), h.number);
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].quantity, 3.0);
    QCOMPARE(documents::StoredStamp(db(), *kind.info, h.number), stamp);
}

void MovementTest::sameDayNumbersNeverRepeat()
{
    // Two requisitions started the same day propose the same number; the
    // second is stored under the next free one.
    MovementHeader first = header(RequisitionKind(), Main);
    // Both headers are proposed before either is saved, so they carry the same number.
    MovementHeader second = header(RequisitionKind(), Second);
    QCOMPARE(second.number, first.number);
    QVERIFY(SaveMovement(session(), RequisitionKind(), first, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 1)}));
    QVERIFY(SaveMovement(session(), RequisitionKind(), second, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 1)}));
    QCOMPARE(first.number, QStringLiteral("ZL20240501001"));
    // The second save stores under the next free number and writes that number back into
    // second.number.
    QCOMPARE(second.number, QStringLiteral("ZL20240501002"));
    QCOMPARE(LoadMovementLines(db(), second.number).size(), size_t(1));
}

void MovementTest::consistencyFindsPartialMovements()
{
    MovementHeader h = header(TransferKind(), MainToSecond);
    QVERIFY(SaveMovement(session(), TransferKind(), h, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 1)}));
    QCOMPARE(shell::CheckConsistency(db()), QStringList());

    // Three planted faults: a requisition header with no lines, a detail row whose number matches
    // no document, and 1 extra in 二号仓 that the goods total does not match. Each must give exactly
    // one finding, and the valid transfer gives none.
    db().ExecuteSql(QStringLiteral("insert into 领料单 (单号, 日期, 仓库ID) values ('ZL20240501009', '2024-05-01', 1)"));
    db().ExecuteSql(QStringLiteral("insert into 出入库明细 (单号, 货品ID, 单位, 数量) values ('TL20240501003', ?, '个', 1)"),
                    {shop.pieces});
    db().ExecuteSql(QStringLiteral("update 分仓库存 set 库存量=库存量+1 where 仓库ID=2"));
    const QStringList findings = shell::CheckConsistency(db());
    QCOMPARE(findings.size(), 3);
    QVERIFY(findings.filter(QStringLiteral("领料单 ZL20240501009 没有货品明细")).size() == 1);
    QVERIFY(findings.filter(QStringLiteral("单号 TL20240501003 的 1 条出入库明细找不到所属的单据")).size() == 1);
    QVERIFY(findings.filter(QStringLiteral("货品「货品A1」的总库存量")).size() == 1);
}

QTEST_GUILESS_MAIN(MovementTest)
#include "tst_movement.moc"
