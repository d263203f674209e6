// Quantities below the smallest one the program shows, on the lines of
// every warehouse document: refused before anything is written, naming
// the row, as on purchase and sales lines.

#include "ProcessingRepairFixture.h"
#include "data/Bounds.h"
#include "trade/TradeTexts.h"
#include "warehouse/movements/Movements.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace docs_fixture;
using data::GoodsLines;
using movement_fixture::Line;

// Saves a document of one kind with these lines; true when stored.
using SaveKind = std::function<bool(shell::Session&, const Shop&, const GoodsLines&)>;
// SaveKind and GoodsLines must be metatypes to serve as QTest data columns in
// tinyQuantityRefused_data.
Q_DECLARE_METATYPE(SaveKind)
Q_DECLARE_METATYPE(data::GoodsLines)

namespace {

// Fills both the single-warehouse field and the from/to pair, so one header serves requisitions
// and returns (主仓库) as well as transfers (主仓库 to 二号仓). The number is proposed from the kind's
// prefix and the work date.
bool saveMovement(const warehouse::movements::MovementKind& kind, shell::Session& s, const Shop& shop,
                  const GoodsLines& lines)
{
    warehouse::movements::MovementHeader h;
    h.date = s.WorkDate;
    h.number = data::NewDocumentNumberFor(s.Db(), kind.info->prefix, h.date);
    h.salespersonId = 1;
    h.warehouseId = shop.main;
    h.outWarehouseId = shop.main;
    h.inWarehouseId = shop.second;
    return warehouse::movements::SaveMovement(s, kind, h, lines);
}

} // namespace

class LineQuantitiesTest : public QObject {
    Q_OBJECT

private slots:
    void tinyQuantityRefused_data()
    {
        QTest::addColumn<SaveKind>("save");
        QTest::addColumn<GoodsLines>("lines");
        QTest::addColumn<int>("row");
        namespace mv = warehouse::movements;
        // Six document kinds, each wrapped to the SaveKind signature: three movements, a
        // processing requisition, a repair shipment and an assembly.
        const std::vector<std::pair<const char*, SaveKind>> kinds{
            {"仓库领料", [](shell::Session& s, const Shop& shop, const GoodsLines& l) {
                 return saveMovement(mv::RequisitionKind(), s, shop, l);
             }},
            {"仓库退料", [](shell::Session& s, const Shop& shop, const GoodsLines& l) {
                 return saveMovement(mv::ReturnKind(), s, shop, l);
             }},
            {"仓库调拨", [](shell::Session& s, const Shop& shop, const GoodsLines& l) {
                 return saveMovement(mv::TransferKind(), s, shop, l);
             }},
            {"加工领料", [](shell::Session& s, const Shop& shop, const GoodsLines& l) {
                 return !SaveRequisition(s, shop, OwnWorkshop, l).isEmpty();
             }},
            {"返修发货", [](shell::Session& s, const Shop& shop, const GoodsLines& l) {
                 return !SaveShipment(s, shop, l).isEmpty();
             }},
            // The finished goods of an assembly of the first requisition.
            {"加工组装", [](shell::Session& s, const Shop& shop, const GoodsLines& l) {
                 // The assembly case first stores a requisition of 5 A1, a normal quantity that is
                 // accepted. It then saves an assembly that consumes all 5 and turns the tested
                 // lines into P1 outputs at price 2, so only the output quantities are tiny.
                 const QString requisition =
                     SaveRequisition(s, shop, OwnWorkshop, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 5)});
                 AssemblyHeader h = Assembly(s, shop, OwnWorkshop);
                 GoodsLines outputs = l;
                 for (data::GoodsLine& o : outputs) {
                     o.code = QStringLiteral("P1");
                     o.price = 2;
                 }
                 return SaveAssembly(s, h, {Consume(s.Db(), requisition, 5, 0)}, outputs);
             }},
        };
        // 1.5e-7 is below 0.000001, the smallest quantity that the expected message names.
        const double tiny = 1.5e-7;
        for (const auto& [name, save] : kinds) {
            const QString unit = QStringLiteral("个");
            // Each kind gets two rows. In one, the tiny quantity is on row 1. In the other, it
            // sits on row 2 below a valid line, so the message must name the row of the tiny line
            // and not just the first row.
            QTest::addRow("%s 第1行", name) << save << GoodsLines{Line(1, QStringLiteral("A1"), unit, tiny)} << 1;
            QTest::addRow("%s 第2行", name)
                << save << GoodsLines{Line(1, QStringLiteral("A1"), unit, 2), Line(2, QStringLiteral("A1"), unit, tiny)}
                << 2;
        }
    }
    void tinyQuantityRefused()
    {
        QFETCH(SaveKind, save);
        QFETCH(GoodsLines, lines);
        QFETCH(int, row);
        // Books and shop are built for each data row, so the counts below start from the fixture's
        // tables.
        TestBooks books;
        const Shop shop = SetUpShop(books.db);
        QVERIFY(!save(*books.session, shop, lines));
        // The refusal names the row and the smallest quantity, written as text.
        QCOMPARE(books.messages.Last(), trade::Texts::RowQuantityTooSmall(row, QStringLiteral("0.000001")));
        // Nothing of the refused document was written.
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 出入库明细 where 单号 not like 'JL%'")),
                 qint64(0));
        // 业务单货品表 and 加工组装单 must stay empty. The 出入库明细 count above skips JL numbers because those
        // belong to the requisition that the assembly case stores first.
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 业务单货品表")), qint64(0));
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 加工组装单")), qint64(0));
    }

    // The smallest quantity itself is a quantity.
    void smallestQuantityStored()
    {
        TestBooks books;
        const Shop shop = SetUpShop(books.db);
        // A quantity of exactly MinQuantity is accepted on a repair shipment, so the bound is
        // inclusive.
        const QString number = SaveShipment(*books.session, shop,
                                            {Line(1, QStringLiteral("A1"), QStringLiteral("个"),
                                                  bounds::MinQuantity)});
        // On failure the last message shown is printed.
        QVERIFY2(!number.isEmpty(), qPrintable(books.messages.Last()));
    }
};

QTEST_MAIN(LineQuantitiesTest)
#include "tst_linequantities.moc"
