/*
 * Builds the report tests' shop by inserting rows straight into the books' tables, so every stored
 * figure is one set by hand here. Insert is the single path to the database: it ends the test
 * process on any failed statement and returns the new row's ID. The Add helpers pass that ID back
 * so MakeShop can tie goods, units, partners and categories into the documents that follow.
 * MakeShop needs a database that already has these tables, and the starting record that category 3
 * refers to. It returns a Shop with the IDs of the goods, partners and clerk it made.
 */
#pragma once

// A small shop for the report and search tests, written row by row so each
// golden figure can be worked out by hand:
//   goods 甲货 (个, and 箱 of 12; 加权价 2.5), 乙货 (件; 加权价 10);
//   客户甲 with cash sales of 100 and 50, a credit sale of 30, an advance of
//   20 and a collection of 40 in March 2024; 客户乙 with nothing; 客户丙
//   with a cash sale in December 2023 and a credit sale in April 2024;
//   供应商甲 with receipts and payments in March; two processors;
//   business expenses of each cost class around the December–November
//   year, household ones, other income, requisitions, returns, a transfer,
//   processing requisitions and two assemblies consuming the same one.

#include "TestBooks.h"
#include "data/Database.h"

#include <QString>
#include <QVariantList>

namespace reportfix {

// IDs that MakeShop hands back so tests can add more documents against the same goods and
// partners; the int fields are narrowed from the 64-bit row IDs that Insert returns.
struct Shop {
    qint64 goodsA = 0, goodsB = 0;
    int customerA = 0, customerB = 0, customerC = 0;
    int supplier = 0, processorA = 0, processorB = 0;
    int clerk = 0;
};

// A failed statement is fatal rather than returned, so a fixture that does not fit the schema
// stops the run at the first bad row instead of leaving the golden figures built on a partial
// shop.
inline qint64 Insert(data::Database& db, const QString& sql, const QVariantList& params)
{
    if (!db.ExecuteSql(sql, params))
        qFatal("fixture insert failed: %s", qPrintable(db.LastError()));
    return db.LastInsertId();
}

// The name is also written as the 货品编码, so goods added twice under one name, as the sold-goods
// test does, share a code and differ only by ID.
inline qint64 AddGoods(data::Database& db, const QString& name, const QString& base, double weighted)
{
    return Insert(db, QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 基本单位, 加权价) values (?, ?, ?, ?)"),
                  {name, name, base, weighted});
}

// Ratio is how many base units one of this unit holds: 箱 at 12 makes one 箱 of 甲货 count as 12 个,
// which with the 4 个 sold in March gives 16 base units.
inline void AddUnit(data::Database& db, qint64 goods, const QString& unit, int ratio)
{
    Insert(db, QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率) values (?, ?, ?)"), {goods, unit, ratio});
}

// Only the table name 客户资料 selects 应收款; any other table gets 应付款, so suppliers and processors
// alike open with a payable balance. The name is also used as the code.
inline int AddPartner(data::Database& db, const QString& table, const QString& name, double balance)
{
    const QString column = table == QStringLiteral("客户资料") ? QStringLiteral("应收款") : QStringLiteral("应付款");
    // The table and column names are spliced into the SQL text, while the values stay bound
    // parameters.
    return int(Insert(db, QStringLiteral("insert into %1 (名称, 编码, %2) values (?, ?, ?)").arg(table, column),
                      {name, name, balance}));
}

// Quantity is counted in the line's own unit and price is per that unit, so the stored amount is
// their product: 1 箱 at 50 is 50, not 12 × 50.
struct GoodsLine {
    qint64 goods;
    QString unit;
    double quantity;
    double price;
};

// A delivery (销售单) or receipt (采购单) with its goods lines.
inline void AddGoodsDocument(data::Database& db, const QString& table, const QString& number, const QString& date,
                             int partner, int method, double open, int employee, std::vector<GoodsLine> lines)
{
    // Each of the three column choices compares the table against 销售单 only, so any other table
    // name gets the purchase columns.
    const QString partnerColumn = table == QStringLiteral("销售单") ? QStringLiteral("客户ID") : QStringLiteral("供应商ID");
    const QString methodColumn = table == QStringLiteral("销售单") ? QStringLiteral("收款方式") : QStringLiteral("付款方式");
    const QString openColumn = table == QStringLiteral("销售单") ? QStringLiteral("未收款") : QStringLiteral("未付款");
    // The header's 金额 is summed from the lines here, so it matches them exactly: XS20231215001's
    // single line of 2 × 30 gives 60.
    double total = 0;
    for (const GoodsLine& l : lines) {
        total += l.quantity * l.price;
        // Lines are tied to their header only by 单号, and each line's 金额 is the same quantity ×
        // price that is added to total.
        Insert(db, QStringLiteral("insert into 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额) values (?, ?, ?, ?, ?, ?)"),
               {number, l.goods, l.unit, l.quantity, l.price, l.quantity * l.price});
    }
    // 仓库ID is fixed at 1, and 帐户ID receives the method value. The open amount is stored as given,
    // not derived from method or total.
    Insert(db, QStringLiteral("insert into %1 (单号, 日期, %2, 仓库ID, 员工ID, %3, 帐户ID, 金额, %4) values (?, ?, ?, 1, ?, ?, ?, ?, ?)")
                   .arg(table, partnerColumn, methodColumn, openColumn),
           {number, date, partner, employee, method, method == 0 ? 0 : method, total, open});
}

// A collection (收款单) or payment (付款单); `settles` gets one allocation row.
inline void AddSettlement(data::Database& db, const QString& table, const QString& number, const QString& date,
                          int partner, int type, int method, double amount, const QString& settles = {})
{
    // Only 收款单 counts as the sales side; any other table gets the supplier columns. 帐户ID and 员工ID
    // are both fixed at 1.
    const bool sales = table == QStringLiteral("收款单");
    Insert(db, QStringLiteral("insert into %1 (单号, 日期, %2, %3, %4, 帐户ID, 员工ID, 金额) values (?, ?, ?, ?, ?, 1, 1, ?)")
                   .arg(table, sales ? QStringLiteral("客户ID") : QStringLiteral("供应商ID"),
                        sales ? QStringLiteral("收款类型") : QStringLiteral("付款类型"),
                        sales ? QStringLiteral("收付款方式") : QStringLiteral("付款方式")),
           {number, date, partner, type, method, amount});
    // With no settles, no allocation row is written and the settlement stands unallocated, as
    // SK20240315001 and FK20240321001 do. Otherwise the full amount is recorded as both due and
    // paid.
    if (!settles.isEmpty())
        Insert(db, QStringLiteral("insert into 收付款明细表 (单号, 单据单号, 应收付金额, 实收付金额) values (?, ?, ?, ?)"),
               {number, settles, amount, amount});
}

// An income (收入表) or expense (支出表) document with its category lines.
inline void AddMoneyDocument(data::Database& db, const QString& table, const QString& number, const QString& date,
                             std::vector<std::pair<int, double>> lines)
{
    // The header holds no amount. The figures live only in the 收支明细表 rows that follow, one per
    // (category, amount) pair, in the order given; 员工ID is fixed at 1.
    Insert(db, QStringLiteral("insert into %1 (单号, 日期, 员工ID) values (?, ?, 1)").arg(table), {number, date});
    for (const auto& [category, amount] : lines)
        Insert(db, QStringLiteral("insert into 收支明细表 (单号, 收支ID, 金额) values (?, ?, ?)"), {number, category, amount});
}

// Every category is top level (父项目 0). Type and costClass are stored as given, and the returned ID
// is what the AddMoneyDocument lines refer to.
inline int AddCategory(data::Database& db, const QString& name, int type, int costClass)
{
    return int(Insert(db, QStringLiteral("insert into 收支类别 (收支名称, 父项目, 收支类别, 成本类别) values (?, 0, ?, ?)"),
                      {name, type, costClass}));
}

// Order matters only where a later row needs an earlier ID: goods before their units and
// documents, partners before the documents that name them, categories before the money documents.
inline Shop MakeShop(data::Database& db)
{
    Shop s;
    const QString sales = QStringLiteral("销售单");
    const QString receipts = QStringLiteral("采购单");
    s.goodsA = AddGoods(db, QStringLiteral("甲货"), QStringLiteral("个"), 2.5);
    AddUnit(db, s.goodsA, QStringLiteral("个"), 1);
    AddUnit(db, s.goodsA, QStringLiteral("箱"), 12);
    s.goodsB = AddGoods(db, QStringLiteral("乙货"), QStringLiteral("件"), 10);
    AddUnit(db, s.goodsB, QStringLiteral("件"), 1);
    // The clerk is inserted with literal values and no bound parameters; its ID goes into the Shop
    // and onto two of the sales.
    s.clerk = int(Insert(db, QStringLiteral("insert into 员工资料 (员工姓名, 编号, 员类ID, 在职, 业务员) values ('小王', '002', 2, -1, -1)"), {}));

    // Opening balances: 客户甲 starts owing 10 and 客户丙 200; 供应商甲 is owed 200 and the processors
    // nothing.
    s.customerA = AddPartner(db, QStringLiteral("客户资料"), QStringLiteral("客户甲"), 10);
    s.customerB = AddPartner(db, QStringLiteral("客户资料"), QStringLiteral("客户乙"), 0);
    s.customerC = AddPartner(db, QStringLiteral("客户资料"), QStringLiteral("客户丙"), 200);
    s.supplier = AddPartner(db, QStringLiteral("供应商资料"), QStringLiteral("供应商甲"), 200);
    s.processorA = AddPartner(db, QStringLiteral("供应商资料"), QStringLiteral("加工商甲"), 0);
    s.processorB = AddPartner(db, QStringLiteral("供应商资料"), QStringLiteral("加工商乙"), 0);

    // Sales; employee 99 has been deleted since.
    AddGoodsDocument(db, sales, QStringLiteral("XS20231215001"), QStringLiteral("2023-12-15"), s.customerC, 1, 0, s.clerk,
                     {{s.goodsA, QStringLiteral("个"), 2, 30}});
    // With XS20240310001 this gives 客户甲 the cash sales of 100 (4 × 25) and 50 (one 箱). Together
    // with XS20240312001 they make 16 base units of 甲货 and one 件 of 乙货 sold in March.
    AddGoodsDocument(db, sales, QStringLiteral("XS20240305001"), QStringLiteral("2024-03-05"), s.customerA, 1, 0, 1,
                     {{s.goodsA, QStringLiteral("个"), 4, 25}});
    AddGoodsDocument(db, sales, QStringLiteral("XS20240310001"), QStringLiteral("2024-03-10"), s.customerA, 2, 0, s.clerk,
                     {{s.goodsA, QStringLiteral("箱"), 1, 50}});
    AddGoodsDocument(db, sales, QStringLiteral("XS20240312001"), QStringLiteral("2024-03-12"), s.customerA, 0, 30, 99,
                     {{s.goodsB, QStringLiteral("件"), 1, 30}});
    // 客户丙's April sale is stored with its whole 5 × 40 = 200 open.
    AddGoodsDocument(db, sales, QStringLiteral("XS20240420001"), QStringLiteral("2024-04-20"), s.customerC, 0, 200, 1,
                     {{s.goodsB, QStringLiteral("件"), 5, 40}});
    // The advance has no allocation row, so its 20 is received without settling any sale.
    AddSettlement(db, QStringLiteral("收款单"), QStringLiteral("SK20240315001"), QStringLiteral("2024-03-15"), s.customerA,
                  1, 0, 20);
    AddSettlement(db, QStringLiteral("收款单"), QStringLiteral("SK20240316001"), QStringLiteral("2024-03-16"), s.customerA,
                  0, 1, 40, QStringLiteral("XS20240312001"));

    // Purchases.
    AddGoodsDocument(db, receipts, QStringLiteral("JH20240302001"), QStringLiteral("2024-03-02"), s.supplier, 0, 300, 1,
                     {{s.goodsA, QStringLiteral("个"), 100, 3}});
    // JH20240302001 above leaves its 100 × 3 = 300 open, and FK20240320001 pays 100 of it. This
    // receipt of 12 件 at 10 is written with nothing open.
    AddGoodsDocument(db, receipts, QStringLiteral("JH20240303001"), QStringLiteral("2024-03-03"), s.supplier, 1, 0, 1,
                     {{s.goodsB, QStringLiteral("件"), 12, 10}});
    AddSettlement(db, QStringLiteral("付款单"), QStringLiteral("FK20240320001"), QStringLiteral("2024-03-20"), s.supplier,
                  0, 1, 100, QStringLiteral("JH20240302001"));
    AddSettlement(db, QStringLiteral("付款单"), QStringLiteral("FK20240321001"), QStringLiteral("2024-03-21"), s.supplier,
                  1, 0, 50);

    // Income and expense categories: one business expense of each cost class,
    // one without cost, household ones and two incomes.
    const int rent = AddCategory(db, QStringLiteral("房租"), 2, 3);
    const int power = AddCategory(db, QStringLiteral("水电"), 2, 2);
    const int freight = AddCategory(db, QStringLiteral("运费"), 2, 1);
    const int sundry = AddCategory(db, QStringLiteral("杂项"), 2, 0);
    const int household = AddCategory(db, QStringLiteral("家用"), 4, 1);
    const int interest = AddCategory(db, QStringLiteral("利息"), 1, 1);
    const int gift = AddCategory(db, QStringLiteral("捐赠"), 1, 0);
    const QString expenses = QStringLiteral("支出表");
    // The rent of 3650 falls on 1 December 2023 and the 7300 on 1 December 2024, so each
    // December–November year holds one rent. The power bills fall in different months.
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20231201001"), QStringLiteral("2023-12-01"), {{rent, 3650}});
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20240110001"), QStringLiteral("2024-01-10"), {{freight, 60}});
    // One document with three lines of different categories, household among them, 1290 in all;
    // figures per category must come from the lines, not from the document.
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20240301001"), QStringLiteral("2024-03-01"),
                     {{freight, 90}, {sundry, 500}, {household, 700}});
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20240331001"), QStringLiteral("2024-03-31"), {{power, 50}});
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20240405001"), QStringLiteral("2024-04-05"), {{power, 300}});
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20240505001"), QStringLiteral("2024-05-05"), {{power, 100}});
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20241201001"), QStringLiteral("2024-12-01"), {{rent, 7300}});
    AddMoneyDocument(db, expenses, QStringLiteral("ZZ20250115001"), QStringLiteral("2025-01-15"), {{power, 200}});
    // Two categories on one income document; 12.5 and 99 stay apart only through their lines.
    AddMoneyDocument(db, QStringLiteral("收入表"), QStringLiteral("SR20240308001"), QStringLiteral("2024-03-08"),
                     {{interest, 12.5}, {gift, 99}});
    AddMoneyDocument(db, QStringLiteral("收入表"), QStringLiteral("SR20240309001"), QStringLiteral("2024-03-09"),
                     {{3, 1000}}); // 家庭收入 of the starting records

    // Warehouse movements.
    Insert(db, QStringLiteral("insert into 领料单 (单号, 日期, 员工ID, 成本) values ('ZL20240215001', '2024-02-15', 1, 40)"), {});
    // Requisitions and the return carry only a cost (40 in February, 31 in March, a return of 6)
    // and no goods lines.
    Insert(db, QStringLiteral("insert into 领料单 (单号, 日期, 员工ID, 成本) values ('ZL20240310001', '2024-03-10', 1, 31)"), {});
    Insert(db, QStringLiteral("insert into 退料单 (单号, 日期, 员工ID, 成本) values ('TL20240311001', '2024-03-11', 1, 6)"), {});
    // The transfer's goods line goes into 出入库明细 under the same 单号, with 3 个 of 甲货 bound by ID.
    Insert(db, QStringLiteral("insert into 调拨单 (单号, 日期, 调出仓库ID, 调入仓库ID, 员工ID) values ('TB20240313001', '2024-03-13', 1, 1, 1)"), {});
    Insert(db, QStringLiteral("insert into 出入库明细 (单号, 货品ID, 单位, 数量) values ('TB20240313001', ?, '个', 3)"), {s.goodsA});

    // Processing: JL…301 is consumed by two assemblies (50, then 30 of 100).
    auto requisition = [&](const char* number, const char* date, int method, int processor, double issued, double left) {
        // 领料量 is stored as the amount issued and 未加工量 as what is still unprocessed, both as given.
        // JL20240301001 issues 100 with 20 left, matching the 50 and then 30 that the two
        // assemblies take.
        Insert(db, QStringLiteral("insert into 加工领料单 (单号, 日期, 员工ID, 加工方式, 加工商ID, 领料量, 未加工量) values (?, ?, 1, ?, ?, ?, ?)"),
               {QString::fromUtf8(number), QString::fromUtf8(date), method, processor, issued, left});
    };
    // JL20240105001 issues 999 and keeps all of it unprocessed. JL20240303001 has method 0 and
    // processor 0. JL20240304001 uses the second processor.
    requisition("JL20240105001", "2024-01-05", 1, s.processorA, 999, 999);
    requisition("JL20240301001", "2024-03-01", 1, s.processorA, 100, 20);
    requisition("JL20240302001", "2024-03-02", 1, s.processorA, 50, 50);
    requisition("JL20240303001", "2024-03-03", 0, 0, 70, 70);
    requisition("JL20240304001", "2024-03-04", 1, s.processorB, 10, 10);
    // Each tuple is (assembly number, amount processed, amount unprocessed before it): 100 − 50
    // leaves the 50 that the second one starts from.
    for (const auto& [assembly, processed, before] :
         {std::tuple{"JG20240305001", 50.0, 100.0}, std::tuple{"JG20240306001", 30.0, 50.0}}) {
        // Both assemblies are dated 2024-03-06 and booked to 加工商甲.
        Insert(db, QStringLiteral("insert into 加工组装单 (单号, 日期, 加工方式, 加工商ID, 员工ID) values (?, '2024-03-06', 1, ?, 1)"),
               {QString::fromUtf8(assembly), s.processorA});
        // Each links back to JL20240301001 by number, recording the amount unprocessed before it
        // and what it processed.
        Insert(db, QStringLiteral("insert into 加工料单表 (单号, 领料单号, 未加工量, 本次加工) values (?, 'JL20240301001', ?, ?)"),
               {QString::fromUtf8(assembly), before, processed});
    }
    // The Shop carries only the IDs of goods, partners and the clerk; category IDs stay inside
    // this function.
    return s;
}

} // namespace reportfix
