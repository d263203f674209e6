/*
 * Exercises the rules for cash accounts, payment methods and income/expense categories. Each test
 * builds fresh TestBooks and seeds rows with raw SQL. It then calls a Save, Delete or Set rule
 * with books.messages, and checks the returned bool, the last message shown and the rows left
 * behind. Data-driven tests pair each case with an empty refusal for success or the expected
 * message text.
 */
#include "TestBooks.h"
#include "masterdata/accounts/AccountRules.h"
#include "masterdata/accounts/CategoryRules.h"
#include "masterdata/accounts/PaymentMethodRules.h"

#include <QtTest>

using namespace masterdata::accounts;

namespace {

// The starting books hold 现金 (1) and 银行存款 (2); this adds a sub-account
// 零钱 (3) under 现金 holding 50 and 工行 (4) under 银行存款 holding 30, the
// parents carrying their children's balances as postings leave them.
int addAccount(data::Database& db, const QString& name, int parent, double balance)
{
    // Every added account gets the '现金类' type, whatever its parent.
    db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户名称, 帐户类别, 存款余额, 从属于) values (?, '现金类', ?, ?)"),
                  {name, balance, parent});
    // Raising the parent by the child's balance keeps each parent equal to the sum of its
    // children. A parent of 0 means top level, and nothing more is updated.
    if (parent)
        db.ExecuteSql(QStringLiteral("update 现金银行 set 存款余额 = 存款余额 + ? where 帐户ID = ?"), {balance, parent});
    return int(db.LastInsertId());
}

double balanceOf(data::Database& db, int id)
{
    return db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID = ?"), {id});
}

// Linear search over the loaded accounts. Returns a default CashAccount when the id is absent.
CashAccount stored(data::Database& db, int id)
{
    for (const CashAccount& a : LoadCashAccounts(db))
        if (a.id == id)
            return a;
    return {};
}

} // namespace

// Slots are declared here and defined below. A _data slot feeds the rows of the slot that shares
// its name.
class TestAccounts : public QObject {
    Q_OBJECT
private slots:
    void newAccountKeyIsReadBack();
    void parentMoves_data();
    void parentMoves();
    void accountDeletes_data();
    void accountDeletes();
    void paymentMethods();
    void categorySaves_data();
    void categorySaves();
    void categoryDeletes_data();
    void categoryDeletes();
};

void TestAccounts::newAccountKeyIsReadBack()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // A gap in the keys: the next key is the database's, not "last + 1".
    books.db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户ID, 帐户名称) values (40, 'x')"));
    books.db.ExecuteSql(QStringLiteral("delete from 现金银行 where 帐户ID = 40"));
    CashAccount a;
    a.name = QStringLiteral("支付宝");
    a.type = QStringLiteral("银行存款类");
    a.parentId = 2;
    // SaveCashAccount writes the new key back into a.
    QVERIFY(SaveCashAccount(books.db, books.messages, a));
    QCOMPARE(a.id, 41);
    const CashAccount s = stored(books.db, a.id);
    QCOMPARE(s.name, QStringLiteral("支付宝"));
    // The stored parent key 2 reads back with its name.
    QCOMPARE(s.parentName, QStringLiteral("银行存款"));
    QCOMPARE(s.balance, 0.0);

    // The same name twice would make look-ups by name ambiguous.
    CashAccount twin;
    twin.name = QStringLiteral("支付宝");
    // Only the name is set on twin, and it repeats an existing one.
    QVERIFY(!SaveCashAccount(books.db, books.messages, twin));
    QCOMPARE(books.messages.Last(), AccountTexts::NameTaken);
}

void TestAccounts::parentMoves_data()
{
    QTest::addColumn<QString>("account");  // 零钱, 工行 or 现金
    QTest::addColumn<QString>("newParent"); // name, or empty for top level
    QTest::addColumn<QString>("refusal");   // empty when the save goes through
    QTest::addColumn<double>("cash");       // balances after the attempt
    QTest::addColumn<double>("bank");

    // 零钱 carries its 50 from 现金 (50 to 0) to 银行存款 (30 to 80). As a top-level account it leaves 现金
    // at 0 and 银行存款 at 30.
    QTest::newRow("sub moves to another parent") << "零钱" << "银行存款" << "" << 0.0 << 80.0;
    QTest::newRow("sub becomes top level") << "零钱" << "" << "" << 0.0 << 30.0;
    QTest::newRow("same parent keeps balances") << "零钱" << "现金" << "" << 50.0 << 30.0;
    // 现金 cannot be its own parent. It also has 零钱 under it, so it cannot get a parent, and 零钱 is
    // not top level, so it cannot take 工行.
    QTest::newRow("own parent") << "现金" << "现金" << AccountTexts::OwnParent << 50.0 << 30.0;
    QTest::newRow("parent with subs gets a parent") << "现金" << "银行存款" << AccountTexts::HasSubAccounts << 50.0 << 30.0;
    QTest::newRow("parent must be top level") << "工行" << "零钱" << AccountTexts::ParentNotTop << 50.0 << 30.0;
}

void TestAccounts::parentMoves()
{
    QFETCH(QString, account);
    QFETCH(QString, newParent);
    QFETCH(QString, refusal);
    QFETCH(double, cash);
    QFETCH(double, bank);
    TestBooks books;
    QVERIFY(books.IsValid());
    // Keys from the database: per the helper's comment, 3 and 4 after the two starting accounts.
    const int small = addAccount(books.db, QStringLiteral("零钱"), 1, 50);
    const int icbc = addAccount(books.db, QStringLiteral("工行"), 2, 30);
    const QMap<QString, int> ids{{QStringLiteral("现金"), 1}, {QStringLiteral("银行存款"), 2},
                                 {QStringLiteral("零钱"), small}, {QStringLiteral("工行"), icbc}};

    CashAccount a = stored(books.db, ids[account]);
    // An empty new parent means top level, key 0.
    a.parentId = newParent.isEmpty() ? 0 : ids[newParent];
    const bool saved = SaveCashAccount(books.db, books.messages, a);
    QCOMPARE(saved, refusal.isEmpty());
    if (!saved)
        QCOMPARE(books.messages.Last(), refusal);
    QCOMPARE(balanceOf(books.db, 1), cash);
    QCOMPARE(balanceOf(books.db, 2), bank);
    // The moved account keeps its own balance.
    const QMap<QString, double> own{{QStringLiteral("现金"), 50.0}, {QStringLiteral("零钱"), 50.0}, {QStringLiteral("工行"), 30.0}};
    // On refusal the account is unchanged, so 现金 keeps its 50.
    QCOMPARE(balanceOf(books.db, ids[account]), own[account]);
    // Every parent is still the total of its children (no own movements here).
    for (int parent : {1, 2}) {
        const double children =
            books.db.ScalarDouble(QStringLiteral("select total(存款余额) from 现金银行 where 从属于 = ?"), {parent});
        // Parents left childless are skipped, as with 现金 after 零钱 becomes top level.
        if (books.db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 从属于 = ?"), {parent}) > 0)
            QCOMPARE(balanceOf(books.db, parent), children);
    }
}

void TestAccounts::accountDeletes_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("unused") << "" << "";
    // Each setup row ties account 9 to something: a balance, a child, a payment method's default,
    // or a document or reconciliation that names it.
    QTest::newRow("balance") << "update 现金银行 set 存款余额 = 12.5 where 帐户ID = 9" << AccountTexts::DeleteHasBalance;
    QTest::newRow("sub-account") << "insert into 现金银行 (帐户名称, 从属于) values ('子', 9)" << AccountTexts::DeleteHasSubs;
    QTest::newRow("payment method") << "update 收付款方式 set 帐户ID = 9 where 收付款方式 = '现金'"
                                    << AccountTexts::DeleteIsDefault;
    QTest::newRow("sales delivery") << "insert into 销售单 (单号, 帐户ID) values ('XS20240501001', 9)"
                                    << AccountTexts::DeleteUsed;
    QTest::newRow("bank transfer target") << "insert into 银行存取款 (单号, 转入帐户ID) values ('CQ20240501001', 9)"
                                          << AccountTexts::DeleteUsed;
    QTest::newRow("reconciliation") << "insert into 每日对帐 (帐户ID) values (9)" << AccountTexts::DeleteUsed;
}

void TestAccounts::accountDeletes()
{
    QFETCH(QString, setup);
    QFETCH(QString, refusal);
    TestBooks books;
    QVERIFY(books.IsValid());
    // Fixed keys let the setup SQL refer to 9 and the checks tell 9 apart from 10.
    QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户ID, 帐户名称) values (9, '备用金')")));
    // A second account of the same name must survive any delete of the first.
    QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户ID, 帐户名称) values (10, '备用金')")));
    if (!setup.isEmpty())
        QVERIFY2(books.db.ExecuteSql(setup), qPrintable(books.db.LastError()));
    const bool deleted = DeleteCashAccount(books.db, books.messages, 9);
    QCOMPARE(deleted, refusal.isEmpty());
    // Exactly one row for 9 remains when refused, none when deleted.
    QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 帐户ID = 9")), deleted ? 0 : 1);
    QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 帐户ID = 10")), 1);
    if (!deleted)
        QCOMPARE(books.messages.Last(), refusal);
}

void TestAccounts::paymentMethods()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // Books that hold the rows keep exactly them, however often this runs.
    QVERIFY(EnsurePaymentMethods(books.db));
    QVERIFY(EnsurePaymentMethods(books.db));
    QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 收付款方式")), 3);
    QCOMPARE(DefaultAccountNameOf(books.db, QStringLiteral("现金")), QStringLiteral("现金"));

    // Found by name, not position: a reordered table still updates "银行转帐".
    books.db.ExecuteSql(QStringLiteral("delete from 收付款方式"));
    books.db.ExecuteSql(QStringLiteral("insert into 收付款方式 (收付款方式, 帐户ID) values ('银行转帐', 0), ('现金', 1), ('挂帐', 0)"));
    // SetDefaultAccount finds 银行转帐 by name. 现金 keeps account 1, and 挂帐 refuses any account and
    // stays at 0.
    QVERIFY(SetDefaultAccount(books.db, QStringLiteral("银行转帐"), 2));
    QCOMPARE(DefaultAccountId(books.db, QStringLiteral("银行转帐")), 2);
    QCOMPARE(DefaultAccountId(books.db, QStringLiteral("现金")), 1);
    QVERIFY(!SetDefaultAccount(books.db, QStringLiteral("挂帐"), 1));
    QCOMPARE(DefaultAccountId(books.db, QStringLiteral("挂帐")), 0);

    // An empty table (new books) gets the three rows.
    books.db.ExecuteSql(QStringLiteral("delete from 收付款方式"));
    QVERIFY(EnsurePaymentMethods(books.db));
    QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 收付款方式")), 3);
    // Refilled rows come back in ID order as 挂帐, 现金, 银行转帐.
    QCOMPARE(books.db.ScalarText(QStringLiteral("select group_concat(收付款方式, ',') from (select 收付款方式 from 收付款方式 order by ID)")),
             QStringLiteral("挂帐,现金,银行转帐"));
}

// Tree used below: 2 业务支出 (root) → 10 房租 → 11 仓库房租; 4 家庭支出 (root).
void TestAccounts::categorySaves_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new under root") << 0 << 2 << 2 << "水电" << "";
    // 11 moves from under 10 to root 2. Putting 10 under 10, or under its child 11, would close a
    // loop.
    QTest::newRow("move under sibling root branch") << 11 << 2 << 2 << "仓库房租" << "";
    QTest::newRow("own parent") << 10 << 10 << 2 << "房租" << CategoryTexts::ParentInOwnBranch;
    QTest::newRow("under own descendant") << 10 << 11 << 2 << "房租" << CategoryTexts::ParentInOwnBranch;
    // Root 4 has type 4, not the new category's type 2.
    QTest::newRow("parent of other type") << 0 << 4 << 2 << "水电" << CategoryTexts::ParentOtherType;
    // Roots cannot be edited into another branch.
    QTest::newRow("root is fixed") << 2 << 4 << 4 << "业务支出" << CategoryTexts::RootFixed;
    QTest::newRow("no parent") << 0 << 0 << 2 << "水电" << CategoryTexts::ChooseParent;
    // A name of only a space counts as empty.
    QTest::newRow("empty name") << 0 << 2 << 2 << " " << CategoryTexts::EnterName;
    // 房租 is already the name of row 10.
    QTest::newRow("name taken") << 0 << 2 << 2 << "房租" << CategoryTexts::NameTaken;
}

void TestAccounts::categorySaves()
{
    QFETCH(int, id);
    QFETCH(int, parent);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    TestBooks books;
    QVERIFY(books.IsValid());
    books.db.ExecuteSql(QStringLiteral("insert into 收支类别 (收支ID, 收支名称, 父项目, 收支类别) values (10, '房租', 2, 2), "
                                       "(11, '仓库房租', 10, 2)"));
    Category c;
    // id 0 starts a new category. Otherwise the seeded row is loaded and changed.
    if (id)
        c = *LoadCategory(books.db, id);
    c.name = name;
    c.parentId = parent;
    c.type = type;
    // A fixed cost class lets the reload confirm that this field is stored too.
    c.costClass = 3;
    const bool saved = SaveCategory(books.db, books.messages, c);
    QCOMPARE(saved, refusal.isEmpty());
    if (!saved) {
        QCOMPARE(books.messages.Last(), refusal);
        // The four roots, 期初余额 of new books and the two added here.
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 收支类别")), 7);
        return;
    }
    // Reloads by c.id, which the save fills in for a new category.
    const Category back = *LoadCategory(books.db, c.id);
    QCOMPARE(back.parentId, parent);
    QCOMPARE(back.costClass, 3);
    QCOMPARE(back.name, name);
}

void TestAccounts::categoryDeletes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("refusal");
    // 11 has nothing under it. 10 holds 11, the seeded line uses 12, and 2 is a root.
    QTest::newRow("leaf") << 11 << "";
    QTest::newRow("with sub-category") << 10 << CategoryTexts::DeleteHasSubs;
    QTest::newRow("used by a line") << 12 << CategoryTexts::DeleteUsed;
    QTest::newRow("root") << 2 << CategoryTexts::RootFixed;
}

void TestAccounts::categoryDeletes()
{
    QFETCH(int, id);
    QFETCH(QString, refusal);
    TestBooks books;
    QVERIFY(books.IsValid());
    books.db.ExecuteSql(QStringLiteral("insert into 收支类别 (收支ID, 收支名称, 父项目, 收支类别) values (10, '房租', 2, 2), "
                                       "(11, '仓库房租', 10, 2), (12, '电费', 2, 2)"));
    books.db.ExecuteSql(QStringLiteral("insert into 收支明细表 (单号, 收支ID, 金额) values ('ZZ20240501001', 12, 80)"));
    const bool deleted = DeleteCategory(books.db, books.messages, id);
    QCOMPARE(deleted, refusal.isEmpty());
    // The row stays exactly when the delete is refused.
    QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 收支类别 where 收支ID = ?"), {id}), deleted ? 0 : 1);
    if (!deleted)
        QCOMPARE(books.messages.Last(), refusal);
}

QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
