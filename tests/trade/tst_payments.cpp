// Payment, collection and processing payment rules: allocation, advances,
// re-saving and the balances they move.

#include "data/Money.h"
#include "PaymentFixture.h"
#include "documents/DocumentTexts.h"
#include "trade/TradeTexts.h"
#include "trade/payments/PaymentTexts.h"
#include "trade/payments/Payments.h"

#include <QtTest>

#include <map>

using namespace trade;
using namespace trade::payments;
using money::RoundCents;

// QtTest calls init before and cleanup after each test function and each data row, so every case
// starts on fresh books.
class PaymentRulesTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init can replace the whole set of books for each case.
    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }

    // Builds a header dated on the session's work date with method 1 and salesperson 1; account
    // defaults to 2, which the tests treat as the parent of sub-accounts made by AddSubAccount.
    PaymentHeader header(int partner, int type, double amount, int account = 2)
    {
        PaymentHeader h;
        h.date = s().WorkDate;
        h.partnerId = partner;
        h.type = type;
        h.method = 1;
        h.accountId = account;
        h.salespersonId = 1;
        h.amount = amount;
        return h;
    }

    // Pays `amount` of `type` spread by "自动付款" over the partner's open documents.
    QString pay(const SettlementKind& kind, int partner, int type, double amount, int account = 2)
    {
        std::vector<AllocationRow> rows;
        // An advance allocates to no document, so its row list stays empty and nothing reaches the
        // detail table.
        if (type != PayInAdvance) {
            rows = ListOpenDocuments(db(), kind, partner);
            // Rows that get no share of the amount stay unticked and are not written.
            AutoAllocate(rows, amount);
        }
        PaymentHeader h = header(partner, type, amount, account);
        // SavePayment writes the new number into h; an empty string means the save was refused.
        return SavePayment(s(), kind, h, rows) ? h.number : QString();
    }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        // Stops the case at once if the books did not open.
        QVERIFY(books->IsValid());
    }
    void cleanup() { books.reset(); }

    void autoAllocate_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("box");
        QTest::addColumn<QList<double>>("settled");
        QTest::addColumn<QList<bool>>("ticked");
        // Receipts of 300 and 500; the third column is what AutoAllocate returns for the amount
        // box, the last two are per row.
        QTest::newRow("nothing typed pays all") << true << 0.0 << 800.0 << QList<double>{300, 500}
                                                << QList<bool>{true, true};
        // Oldest first: 300 fills row 1, the other 300 goes to the 500 receipt, leaving 200 open.
        QTest::newRow("600 leaves 200 open") << false << 600.0 << 600.0 << QList<double>{300, 300}
                                             << QList<bool>{true, true};
        // 200 stops inside row 1, so row 2 gets 0 and stays unticked.
        QTest::newRow("200 reaches one row") << false << 200.0 << 200.0 << QList<double>{200, 0}
                                             << QList<bool>{true, false};
        // Rows are capped at their due, but the box still shows the typed 1000.
        QTest::newRow("too much fills all") << false << 1000.0 << 1000.0 << QList<double>{300, 500}
                                            << QList<bool>{true, true};
        // A typed zero, unlike no amount at all, settles nothing.
        QTest::newRow("zero ticks nothing") << false << 0.0 << 0.0 << QList<double>{0, 0}
                                            << QList<bool>{false, false};
    }
    void autoAllocate()
    {
        QFETCH(bool, empty);
        QFETCH(double, amount);
        QFETCH(double, box);
        QFETCH(QList<double>, settled);
        QFETCH(QList<bool>, ticked);
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        payfix::Receipt(s(), supplier, 300);
        payfix::Receipt(s(), supplier, 500);
        std::vector<AllocationRow> rows = ListOpenDocuments(db(), PurchasePaymentKind(), supplier);
        QCOMPARE(rows.size(), size_t(2));
        // Rows come back in the order the receipts were made, 300 first, as the expected lists
        // assume.
        QCOMPARE(rows[0].due + rows[1].due, 800.0);
        // std::nullopt stands for nothing typed, which pays every open document in full and
        // returns their sum.
        QCOMPARE(AutoAllocate(rows, empty ? std::nullopt : std::optional<double>(amount)), box);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(rows[size_t(i)].settled, settled[i]);
            QCOMPARE(rows[size_t(i)].ticked, ticked[i]);
        }
    }

    // 600 over receipts of 300 and 500 from a sub-account of the bank.
    void payOpenReceipts()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        const int sub = payfix::AddSubAccount(db(), QStringLiteral("工行"));
        const QString r1 = payfix::Receipt(s(), supplier, 300);
        const QString r2 = payfix::Receipt(s(), supplier, 500);
        // Paid from the sub-account; 600 covers r1's 300 and 300 of r2.
        const QString number = pay(PurchasePaymentKind(), supplier, PayOpenDocuments, 600, sub);
        QVERIFY2(!number.isEmpty(), qPrintable(books->messages.Texts().join(';')));
        QVERIFY(number.startsWith(QStringLiteral("FK20240501")));
        // r1 is fully paid and r2 has 500 - 300 = 200 left.
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("采购单"), QStringLiteral("未付款"), r1), 0.0);
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("采购单"), QStringLiteral("未付款"), r2), 200.0);
        // Both receipts touched by the payment carry 封帐 -1.
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 采购单 where 封帐=-1")), 2);
        // One detail row per receipt that got a share.
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 收付款明细表 where 单号=?"), {number}), 2);
        // 800 owed less 600 paid.
        QCOMPARE(payfix::Payable(db(), supplier), 200.0);
        // The sub-account and its parent account 2 both fall by 600, while account 1 is untouched.
        QCOMPARE(payfix::Balance(db(), sub), -600.0);
        QCOMPARE(payfix::Balance(db(), 2), -600.0);
        QCOMPARE(payfix::Balance(db(), 1), 0.0);
        // The remaining 200 is still listed.
        const auto open = ListOpenDocuments(db(), PurchasePaymentKind(), supplier);
        QCOMPARE(open.size(), size_t(1));
        QCOMPARE(open[0].document, r2);
    }

    // The rules refuse an allocation the window's list would never offer:
    // another partner's document, one already settled, or more than is open.
    void allocationRefused_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<double>("settled");
        // Each row is built by hand, so the checks in SavePayment and not ListOpenDocuments must
        // refuse it.
        QTest::newRow("another supplier's receipt") << "foreign" << 100.0;
        QTest::newRow("settled receipt") << "settled" << 100.0;
        // 300.01 goes one cent past the 300 open.
        QTest::newRow("more than is open") << "own" << 300.01;
    }
    void allocationRefused()
    {
        QFETCH(QString, which);
        QFETCH(double, settled);
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        const int other = payfix::AddSupplier(db(), QStringLiteral("乙"));
        const QString own = payfix::Receipt(s(), supplier, 300);
        const QString foreign = payfix::Receipt(s(), other, 300);
        QString document = which == "foreign" ? foreign : own;
        if (which == "settled")
            QVERIFY(!pay(PurchasePaymentKind(), supplier, PayOpenDocuments, 300).isEmpty());
        // The snapshot taken before the refused save must match the one after, proving nothing was
        // written.
        const QString before = payfix::Snapshot(db());
        AllocationRow row;
        row.document = document;
        // The row claims 300 due whatever the stored open amount really is.
        row.due = 300;
        row.settled = settled;
        row.ticked = true;
        // The header amount equals the row's share, so the sum check passes and only the
        // allocation check can refuse.
        PaymentHeader h = header(supplier, PayOpenDocuments, settled);
        QVERIFY(!SavePayment(s(), PurchasePaymentKind(), h, {row}));
        // A document of another partner gets its own message; a settled document and an overpaid
        // one share AllocationNotOpen.
        QCOMPARE(books->messages.Last(), which == "foreign" ? trade::payments::Texts::AllocationForeign(document)
                                                            : trade::payments::Texts::AllocationNotOpen(document));
        QCOMPARE(payfix::Snapshot(db()), before);
    }

    // Sum checks compare to the cent and count only ticked rows.
    void sumCheck_data()
    {
        QTest::addColumn<int>("kind"); // 0 purchase, 1 collection, 2 processing
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("untickedSettled");
        QTest::addColumn<bool>("saved");
        QTest::newRow("purchase too much") << 0 << 1000.0 << 0.0 << false;
        // 800.01 against 800 allocated fails, so sums are compared to the cent.
        QTest::newRow("purchase a cent off") << 0 << 800.01 << 0.0 << false;
        QTest::newRow("purchase exact") << 0 << 800.0 << 0.0 << true;
        // Deliveries total 900; after unticking the 100 one with 70 typed on it, 870 would match
        // only if unticked rows counted, so it is refused.
        QTest::newRow("collection unticked amount counted") << 1 << 870.0 << 70.0 << false;
        // 800 matches the ticked 300 + 500 and saves, and the 70 on the unticked row is ignored.
        QTest::newRow("collection unticked amount not allocated") << 1 << 800.0 << 70.0 << true;
        QTest::newRow("processing differs") << 2 << 700.0 << 0.0 << false;
        QTest::newRow("processing exact") << 2 << 800.0 << 0.0 << true;
    }
    void sumCheck()
    {
        QFETCH(int, kind);
        QFETCH(double, amount);
        QFETCH(double, untickedSettled);
        QFETCH(bool, saved);
        const SettlementKind& k = kind == 0 ? PurchasePaymentKind()
                                  : kind == 1 ? SalesCollectionKind()
                                              : ProcessingPaymentKind();
        int partner;
        if (kind == 1) {
            partner = payfix::AddCustomer(db(), QStringLiteral("乙"));
            payfix::Delivery(s(), partner, 300);
            payfix::Delivery(s(), partner, 500);
            payfix::Delivery(s(), partner, 100);
        } else {
            partner = payfix::AddSupplier(db(), QStringLiteral("甲"));
            if (kind == 0) {
                payfix::Receipt(s(), partner, 300);
                payfix::Receipt(s(), partner, 500);
            } else {
                // Processing uses assembly documents made straight in the database instead of
                // saved receipts.
                payfix::Assembly(db(), partner, QStringLiteral("JG20240501001"), 300);
                payfix::Assembly(db(), partner, QStringLiteral("JG20240501002"), 500);
            }
        }
        std::vector<AllocationRow> rows = ListOpenDocuments(db(), k, partner);
        // Every open document is allocated in full before the collection case changes its third
        // row.
        AutoAllocate(rows, std::nullopt);
        if (kind == 1) {
            // The third delivery, 100, is unticked but keeps an amount, to show that only ticked
            // rows are counted.
            rows[2].ticked = false;
            rows[2].settled = untickedSettled;
        }
        const QString before = payfix::Snapshot(db());
        PaymentHeader h = header(partner, PayOpenDocuments, amount);
        QCOMPARE(SavePayment(s(), k, h, rows), saved);
        if (!saved) {
            // Each kind brings its own sum-mismatch message.
            QCOMPARE(books->messages.Last(), k.sumMismatch);
            QCOMPARE(payfix::Snapshot(db()), before);
            return;
        }
        // Two detail rows totalling 800: the unticked row wrote nothing.
        QCOMPARE(db().ScalarDouble(QStringLiteral("select total(实收付金额) from 收付款明细表")), 800.0);
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 收付款明细表")), 2);
        // Collections raise account 2 and payments lower it, hence the sign flip.
        QCOMPARE(kind == 1 ? payfix::Balance(db(), 2) : -payfix::Balance(db(), 2), 800.0);
        // The 100 delivery left unticked stays receivable.
        if (kind == 1)
            QCOMPARE(payfix::Receivable(db(), partner), 100.0);
        else
            QCOMPARE(payfix::Payable(db(), partner), 0.0);
    }

    // An advance of 1000, then an offset of 800 or 1200 against receipts of
    // 300, 500 and 600.
    void advanceThenOffset_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("prepaid");
        QTest::addColumn<double>("payable");
        QTest::addColumn<double>("bank");
        QTest::addColumn<double>("lastOpen");
        // Receipts total 1400. The advance makes prepaid 1000, payable 400 and the bank -1000;
        // offsetting 800 from it pays the 300 and 500 receipts, leaves prepaid 200 and the bank
        // unchanged, and leaves the 600 receipt open.
        QTest::newRow("800 within the advance") << 800.0 << 200.0 << 400.0 << -1000.0 << 600.0;
        // 1200 uses the whole 1000 advance plus 200 new money: bank -1200, payable 1400 - 1200 =
        // 200, and the 600 receipt gets 400, leaving 200.
        QTest::newRow("1200 beyond the advance") << 1200.0 << 0.0 << 200.0 << -1200.0 << 200.0;
    }
    void advanceThenOffset()
    {
        QFETCH(double, amount);
        QFETCH(double, prepaid);
        QFETCH(double, payable);
        QFETCH(double, bank);
        QFETCH(double, lastOpen);
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        payfix::Receipt(s(), supplier, 300);
        payfix::Receipt(s(), supplier, 500);
        const QString last = payfix::Receipt(s(), supplier, 600);
        QVERIFY(!pay(PurchasePaymentKind(), supplier, PayInAdvance, 1000).isEmpty());
        QCOMPARE(payfix::Prepaid(db(), supplier), 1000.0);
        QCOMPARE(payfix::Payable(db(), supplier), 400.0);
        QCOMPARE(payfix::Balance(db(), 2), -1000.0);

        // Offsetting the advance still spreads over the open documents like a normal payment.
        QVERIFY(!pay(PurchasePaymentKind(), supplier, UseAdvance, amount).isEmpty());
        QCOMPARE(payfix::Prepaid(db(), supplier), prepaid);
        QCOMPARE(payfix::Payable(db(), supplier), payable);
        QCOMPARE(payfix::Balance(db(), 2), bank);
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("采购单"), QStringLiteral("未付款"), last), lastOpen);
    }

    // An advance that goes below zero on a supplier with nothing owed.
    void advanceMayMakePayableNegative()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        QVERIFY(!pay(PurchasePaymentKind(), supplier, PayInAdvance, 1000).isEmpty());
        // The advance lowers the payable below zero when nothing was owed.
        QCOMPARE(payfix::Payable(db(), supplier), -1000.0);
        QCOMPARE(payfix::Prepaid(db(), supplier), 1000.0);
        // No detail rows, since an advance allocates to no document.
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 收付款明细表")), 0);
    }

    void storedOffsetRefused_data()
    {
        QTest::addColumn<bool>("collection");
        QTest::newRow("预付冲应付") << false;
        QTest::newRow("预收冲应收款") << true;
    }
    void storedOffsetRefused()
    {
        QFETCH(bool, collection);
        const SettlementKind& k = collection ? SalesCollectionKind() : PurchasePaymentKind();
        const int partner = collection ? payfix::AddCustomer(db(), QStringLiteral("乙"))
                                       : payfix::AddSupplier(db(), QStringLiteral("甲"));
        // One open document of 500; the advance covers 300 of it and the offset takes the rest
        // from new money.
        collection ? payfix::Delivery(s(), partner, 500) : payfix::Receipt(s(), partner, 500);
        QVERIFY(!pay(k, partner, PayInAdvance, 300).isEmpty());
        const QString number = pay(k, partner, UseAdvance, 500);
        QVERIFY(!number.isEmpty());
        const QString before = payfix::Snapshot(db());
        // The stored offset, reloaded and saved again unchanged under its own number, is still
        // refused.
        PaymentHeader h = *LoadPayment(db(), k, number);
        // The fifth argument is the stored number, which makes SavePayment re-save instead of
        // adding a payment.
        QVERIFY(!SavePayment(s(), k, h, LoadAllocationRows(db(), k.allocation, number), number));
        QCOMPARE(books->messages.Last(), k.storedOffsetRefused);
        QCOMPARE(payfix::Snapshot(db()), before);
    }

    // A stored payment saved again with another amount: the old allocations
    // and money are given back first.
    void resaveGivesBackFirst()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        const QString r1 = payfix::Receipt(s(), supplier, 300);
        const QString r2 = payfix::Receipt(s(), supplier, 500);
        // 600 pays r1's 300 and 300 of r2.
        const QString number = pay(PurchasePaymentKind(), supplier, PayOpenDocuments, 600);
        PaymentHeader h = *LoadPayment(db(), PurchasePaymentKind(), number);
        // Loads the stored allocation through the purchase-payment AllocationKind that
        // PurchaseKind returns.
        std::vector<AllocationRow> rows = LoadAllocationRows(db(), PurchaseKind(), number);
        // r2's share drops from 300 to 100 and the amount from 600 to 400, so the two still agree.
        rows[1].settled = 100;
        h.amount = 400;
        QVERIFY(SavePayment(s(), PurchasePaymentKind(), h, rows, number));
        // The re-save keeps the stored number.
        QCOMPARE(h.number, number);
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("采购单"), QStringLiteral("未付款"), r1), 0.0);
        // r1 stays paid and r2 has 500 - 100 = 400 open, so the old 300 was given back before the
        // new 100 was taken.
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("采购单"), QStringLiteral("未付款"), r2), 400.0);
        QCOMPARE(payfix::Payable(db(), supplier), 400.0);
        QCOMPARE(payfix::Balance(db(), 2), -400.0);
        // Still one payment document: no second payment was added.
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 付款单")), 1);
        QCOMPARE(db().ScalarDouble(QStringLiteral("select total(实收付金额) from 收付款明细表")), 400.0);
    }

    // Every write of a save is checked, the give-back included: a failure
    // leaves the books as they were.
    void failedWriteRollsBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // Account 2 is deleted while payment comes from its sub-account, so the cash write fails.
        QTest::newRow("account gone") << "account" << trade::Texts::WriteCash;
        // The supplier is deleted after its rows were listed.
        QTest::newRow("supplier gone") << "supplier" << documents::Texts::KeyGone(QStringLiteral("供应商"));
        // After r1 is paid, its number is changed, so the give-back of the stored payment cannot
        // find the receipt.
        QTest::newRow("give-back finds no receipt") << "receipt" << payments::Texts::WriteOpenPurchase;
    }
    void failedWriteRollsBack()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        const QString r1 = payfix::Receipt(s(), supplier, 300);
        const int sub = payfix::AddSubAccount(db(), QStringLiteral("工行"));
        QString stored;
        if (fault == QLatin1String("receipt")) {
            stored = pay(PurchasePaymentKind(), supplier, PayOpenDocuments, 300);
            db().ExecuteSql(QStringLiteral("update 采购单 set 单号='JH20240501999' where 单号=?"), {r1});
        } else if (fault == QLatin1String("account")) {
            db().ExecuteSql(QStringLiteral("delete from 现金银行 where 帐户ID=2"));
        }
        std::vector<AllocationRow> rows = ListOpenDocuments(db(), PurchasePaymentKind(), supplier);
        AutoAllocate(rows, std::nullopt);
        if (fault == QLatin1String("supplier"))
            db().ExecuteSql(QStringLiteral("delete from 供应商资料 where 供应商ID=?"), {supplier});
        // Fully paid, r1 no longer lists as open, so the rows are rebuilt as the stored 300
        // allocation.
        if (!stored.isEmpty()) // the stored allocation, as the window still shows it
            rows = {AllocationRow{s().WorkDate, r1, 300, 300, true, {}}};
        // Taken after the breaking edits, so an equal snapshot after the save means the give-back
        // was undone too.
        const QString before = payfix::Snapshot(db());
        PaymentHeader h = header(supplier, PayOpenDocuments, 300, fault == QLatin1String("account") ? sub : 2);
        QVERIFY(!SavePayment(s(), PurchasePaymentKind(), h, rows, stored));
        QCOMPARE(books->messages.Last(), message);
        // The session flag records the failed operation as well as the message.
        QVERIFY(!s().OperationOk);
        QCOMPARE(payfix::Snapshot(db()), before);
    }

    // Processing payments: the amount is posted and given back the same.
    void processingPayment()
    {
        const int processor = payfix::AddSupplier(db(), QStringLiteral("加工厂"));
        payfix::Assembly(db(), processor, QStringLiteral("JG20240501001"), 300);
        payfix::Assembly(db(), processor, QStringLiteral("JG20240501002"), 500);
        const QString number = pay(ProcessingPaymentKind(), processor, PayOpenDocuments, 600);
        // The processing kind numbers its payments with JF; on failure the collected messages are
        // printed.
        QVERIFY2(number.startsWith(QStringLiteral("JF")), qPrintable(books->messages.Texts().join(';')));
        // 800 owed on the two assembly documents less 600 paid.
        QCOMPARE(payfix::Payable(db(), processor), 200.0);
        QCOMPARE(payfix::Balance(db(), 2), -600.0);
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("加工组装单"), QStringLiteral("未付款"),
                                QStringLiteral("JG20240501002")),
                 200.0);
        const PaymentHeader h0 = *LoadPayment(db(), ProcessingPaymentKind(), number);
        QCOMPARE(h0.amount, 600.0);
        const QString before = payfix::Snapshot(db());
        PaymentHeader h = h0;
        // Re-saving unchanged gives back and posts the same amounts, which leaves the snapshot
        // equal.
        QVERIFY(SavePayment(s(), ProcessingPaymentKind(), h,
                            LoadAllocationRows(db(), ProcessingPaymentKind().allocation, number), number));
        QCOMPARE(payfix::Snapshot(db()), before);
    }

    // Mixed receipts, deliveries, payments and collections: each partner's
    // balance is its documents on account less what was paid from accounts,
    // and the open amounts less the unused advance; re-saving every stored
    // payment unchanged moves nothing.
    void invariantOverMixedSequence()
    {
        const int sup[2] = {payfix::AddSupplier(db(), QStringLiteral("甲")), payfix::AddSupplier(db(), QStringLiteral("丙"))};
        const int cus[2] = {payfix::AddCustomer(db(), QStringLiteral("乙")), payfix::AddCustomer(db(), QStringLiteral("丁"))};
        const int sub = payfix::AddSubAccount(db(), QStringLiteral("工行"));
        // Per partner: what went on account through documents and what money really moved in
        // payments.
        std::map<int, double> onAccountS, paidS, onAccountC, paidC;
        auto receipt = [&](int p, double a) { QVERIFY(!payfix::Receipt(s(), p, a).isEmpty()); onAccountS[p] += a; };
        auto delivery = [&](int p, double a) { QVERIFY(!payfix::Delivery(s(), p, a).isEmpty()); onAccountC[p] += a; };
        // Money that left an account for a supplier (or came in from a customer).
        auto paySup = [&](int p, int type, double a, int account) {
            const double before = payfix::Prepaid(db(), p);
            QVERIFY2(!pay(PurchasePaymentKind(), p, type, a, account).isEmpty(),
                     qPrintable(books->messages.Texts().join(';')));
            // Offsetting an advance moves money only past the prepaid balance; for sup[1], after
            // the 1000 advance, using 700 moves 0 and then using 500 against the 300 left moves
            // 200.
            paidS[p] += type == UseAdvance ? std::max(0.0, a - before) : a;
        };
        auto collect = [&](int p, int type, double a, int account) {
            const double before = payfix::Received(db(), p);
            QVERIFY2(!pay(SalesCollectionKind(), p, type, a, account).isEmpty(),
                     qPrintable(books->messages.Texts().join(';')));
            paidC[p] += type == UseAdvance ? std::max(0.0, a - before) : a;
        };
        receipt(sup[0], 300);
        receipt(sup[0], 500.55);
        receipt(sup[1], 1200);
        delivery(cus[0], 700);
        delivery(cus[1], 99.99);
        // Paid in cash at once, so it is not on account and only lowers account 1 by 80.
        QVERIFY(!payfix::SaveDocument(s(), true, sup[1], 80, 1, 1).isEmpty());  // paid in cash at once
        // Received into the sub-account at once, raising the money total by 45.
        QVERIFY(!payfix::SaveDocument(s(), false, cus[0], 45, 2, sub).isEmpty()); // received at once
        paySup(sup[0], PayOpenDocuments, 400, 2);
        paySup(sup[1], PayInAdvance, 1000, sub);
        collect(cus[0], PayInAdvance, 250, 1);
        receipt(sup[0], 120);
        paySup(sup[1], UseAdvance, 700, 2);
        paySup(sup[0], PayOpenDocuments, 200, 1);
        // cus[0] has 250 received in advance, so 350 of the 600 is new money: paidC 600 against
        // 700 delivered leaves 100 receivable.
        collect(cus[0], UseAdvance, 600, sub);
        collect(cus[1], PayOpenDocuments, 50, 2);
        delivery(cus[1], 300);
        paySup(sup[1], UseAdvance, 500, 2);
        collect(cus[1], PayOpenDocuments, 349.99, 1);

        auto check = [&] {
            for (int p : sup) {
                // Each balance is checked two ways: documents on account less money paid, and open
                // document amounts less the unused advance.
                QCOMPARE(payfix::Payable(db(), p), RoundCents(onAccountS[p] - paidS[p]));
                const double open = db().ScalarDouble(
                    QStringLiteral("select total(未付款) from 采购单 where 供应商ID=?"), {p});
                QCOMPARE(payfix::Payable(db(), p), RoundCents(open - payfix::Prepaid(db(), p)));
            }
            for (int p : cus) {
                QCOMPARE(payfix::Receivable(db(), p), RoundCents(onAccountC[p] - paidC[p]));
                const double open = db().ScalarDouble(
                    QStringLiteral("select total(未收款) from 销售单 where 客户ID=?"), {p});
                QCOMPARE(payfix::Receivable(db(), p), RoundCents(open - payfix::Received(db(), p)));
            }
            // All money: out for receipts paid at once and payments, in for deliveries and collections.
            const double total = db().ScalarDouble(QStringLiteral("select total(存款余额) from 现金银行 where 从属于=0"));
            // Only top-level accounts are summed, since a sub-account's movements also show on its
            // parent and would count twice.
            QCOMPARE(total, RoundCents(-80 + 45 - paidS[sup[0]] - paidS[sup[1]] + paidC[cus[0]] + paidC[cus[1]]));
        };
        check();

        const QString before = payfix::Snapshot(db());
        // Every stored payment and collection is saved again in number order with its own stored
        // rows.
        for (const SettlementKind* k : {&PurchasePaymentKind(), &SalesCollectionKind()}) {
            data::RecordSet rs(db());
            rs.OpenRecordSet(QStringLiteral("select 单号 from %1 order by 单号").arg(k->table));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const QString number = rs.Value(0).toString();
                PaymentHeader h = *LoadPayment(db(), *k, number);
                const bool saved = SavePayment(s(), *k, h, LoadAllocationRows(db(), k->allocation, number), number);
                // Only advance offsets are refused on re-save; every other type saves.
                QCOMPARE(saved, h.type != UseAdvance);
            }
        }
        // Re-saving moved nothing, and the balances still hold afterwards.
        QCOMPARE(payfix::Snapshot(db()), before);
        check();
    }

private:
    // The allocation kind for purchase payments, used when loading stored purchase allocations.
    static AllocationKind PurchaseKind() { return trade::PurchasePayment; }
};

// Runs every private slot, with init and cleanup around each case.
QTEST_MAIN(PaymentRulesTest)
#include "tst_payments.moc"
