/*
 * Drives CustomerWindow and RegionWindow through their child controls on a fresh TestBooks each
 * time, then checks the result in the window's list model and in the tables read through b.db.
 * Controls are reached by their object names, either through findChild or through the drive
 * helpers. Each test checks IsValid before opening a window on b.session. Answers to questions are
 * queued in b.messages.answers before the click that asks, and what was asked or shown is read
 * back from b.messages afterwards.
 */
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "masterdata/partners/CustomerWindow.h"
#include "masterdata/partners/PartnerTexts.h"
#include "masterdata/partners/RegionWindow.h"
#include "masterdata/partners/Regions.h"
#include "ui/QueryTableModel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace masterdata;
namespace T = PartnerTexts;

// The customer and region windows driven through their controls.
class TestPartnersWindow : public QObject {
    Q_OBJECT

private:
    // qobject_cast yields null if the list holds a model of another class, so every test that
    // calls RowOfKey, KeyAt or TextAt relies on the window installing a QueryTableModel on its
    // list.
    static ui::QueryTableModel* model(CustomerWindow& w)
    {
        return qobject_cast<ui::QueryTableModel*>(w.List()->model());
    }
    // Choosing a row only changes the list's selection; the tests then expect the window to have
    // loaded that row's record into its edit boxes and to report its key through CurrentKey.
    static void chooseRow(CustomerWindow& w, int row) { w.List()->selectRow(row); }

private slots:
    // Two customers may share the code K1. Saving the second must add a record, not overwrite the
    // first, and later edits and deletes must touch only the record under CurrentKey.
    void twoCustomersWithOneCodeStayTwo()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        CustomerWindow w(*b.session);
        QCOMPARE(w.windowTitle(), QStringLiteral("客户资料"));
        auto* region = w.findChild<QComboBox*>(QStringLiteral("组合框_所属地区"));
        // The region combo starts on its first entry, so the customers below are saved with that
        // region without one being chosen.
        QVERIFY(region && region->currentIndex() == 0);

        // Each pass clicks 新增 before typing, so the save that follows creates a record;
        // OperationOk confirms each save before the row count is checked.
        for (const QString& name : {QStringLiteral("张三"), QStringLiteral("李四")}) {
            drive::Click(&w, "按钮_新增");
            drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_名称"), name);
            drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_编码"), QStringLiteral("K1"));
            drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_联系电话"), QStringLiteral("8800"));
            drive::Click(&w, "按钮_保存");
            QVERIFY(b.session->OperationOk);
        }
        QCOMPARE(model(w)->rowCount(), 2);
        // After the second save the window stays on the record just created, so this is 李四's key,
        // and the retype below edits that record.
        const int second = w.CurrentKey();

        // Edit the second one: the first one keeps its phone.
        drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_联系电话"), QStringLiteral("9900"));
        drive::Click(&w, "按钮_保存");
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 电话 from 客户资料 where 名称='张三'")), QStringLiteral("8800"));
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 电话 from 客户资料 where 客户ID=?"), {second}),
                 QStringLiteral("9900"));

        // Choose the first row (张三) and delete it: 李四 stays.
        const int row = model(w)->RowOfKey(second) == 0 ? 1 : 0;
        // The list order is not fixed by the test, so 张三's row is taken as the one that is not
        // 李四's: row 1 if 李四 sits at row 0, else row 0.
        chooseRow(w, row);
        QCOMPARE(drive::Control<QLineEdit>(&w, "编辑框_名称")->text(), QStringLiteral("张三"));
        QCOMPARE(drive::Control<QLineEdit>(&w, "编辑框_联系电话")->text(), QStringLiteral("8800"));
        drive::Click(&w, "按钮_删除");
        // After the delete only 李四 is left, no record is current (key 0) and the form is empty; no
        // message was shown at any step.
        QCOMPARE(model(w)->rowCount(), 1);
        QCOMPARE(model(w)->KeyAt(0), second);
        QCOMPARE(w.CurrentKey(), 0);
        QVERIFY(drive::Control<QLineEdit>(&w, "编辑框_名称")->text().isEmpty());
        QVERIFY(b.messages.shown.empty());
    }

    // Moving to another row with unsaved edits asks T::SaveQuestion once. Answering yes saves the
    // edit to the row being left, then loads the chosen row, leaving nothing modified.
    void leavingAnEditedCustomerAsksToSave()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QVERIFY(b.db.ExecuteChanging(QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID) values ('甲', 'A', 1), "
                                                    "('乙', 'B', 1)")));
        CustomerWindow w(*b.session);
        chooseRow(w, 0);
        drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_名称"), QStringLiteral("甲改"));
        // The answer must be queued before the row change, because the question is asked while
        // chooseRow runs.
        b.messages.answers = {true};
        chooseRow(w, 1);
        QCOMPARE(b.messages.asked.size(), size_t(1));
        QCOMPARE(b.messages.asked[0].text, T::SaveQuestion);
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 名称 from 客户资料 where 编码='A'")), QStringLiteral("甲改"));
        QCOMPARE(drive::Control<QLineEdit>(&w, "编辑框_名称")->text(), QStringLiteral("乙"));
        // Once 甲 is saved and 乙 loaded, the window holds no pending edits.
        QVERIFY(!w.IsModified());
    }

    // A customer whose 应收款 is not zero is refused with T::CustomerOwes; its row stays in the list.
    void customerWithAReceivableIsNotDeleted()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QVERIFY(b.db.ExecuteChanging(
            QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID, 应收款) values ('欠款户', 'Q', 1, 100)")));
        CustomerWindow w(*b.session);
        chooseRow(w, 0);
        drive::Click(&w, "按钮_删除");
        QCOMPARE(b.messages.Last(), T::CustomerOwes);
        QCOMPARE(qobject_cast<ui::QueryTableModel*>(w.List()->model())->rowCount(), 1);
        // The inserted customer is expected to have key 1 and to stay chosen after the refusal.
        QCOMPARE(w.CurrentKey(), 1);
    }

    // A second SortByColumn on the same column reverses the order, and the first direction depends
    // on the column. The sort index is one less than the model column read back: sort 0 reorders
    // model column 1 and sort 9 model column 10.
    void titleClicksSort()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QVERIFY(b.db.ExecuteChanging(QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID, 应收款) values "
                                                    "('甲', 'A', 1, 100), ('乙', 'C', 1, 35), ('丙', 'B', 1, 1280.5)")));
        CustomerWindow w(*b.session);
        const auto column = [&](int c) {
            QStringList texts;
            for (int r = 0; r < model(w)->rowCount(); ++r)
                texts << model(w)->TextAt(r, c);
            return texts.join(QLatin1Char(' '));
        };
        // Before any sort the rows come in code order A, B, C, not in the order inserted (A, C,
        // B).
        QCOMPARE(column(1), QStringLiteral("A B C"));
        w.SortByColumn(0); // 编码: descending first
        QCOMPARE(column(1), QStringLiteral("C B A"));
        w.SortByColumn(0);
        QCOMPARE(column(1), QStringLiteral("A B C"));
        w.SortByColumn(9); // 应收款: ascending first, by amount and not by its text
        // As text 1,280.50 would come before 100.00 and 35.00; by amount the order is 35 < 100 <
        // 1280.5.
        QCOMPARE(column(10), QStringLiteral("35.00 100.00 1,280.50"));
        w.SortByColumn(9);
        QCOMPARE(column(10), QStringLiteral("1,280.50 100.00 35.00"));
        // A column that does not sort leaves the previous order, 1,280.50 first, in place.
        w.SortByColumn(3); // 手机 does not sort
        QCOMPARE(column(10), QStringLiteral("1,280.50 100.00 35.00"));
    }

    // Making 华东 a child of its own sub-region 上海 would form a loop; the save is refused with
    // T::RegionParentInvalid and 华东 keeps parent 0.
    void regionCannotMoveUnderItsChild()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // Key 0 makes SaveRegion create a region; the last argument is the parent key, 0 for a top
        // region.
        const int east = SaveRegion(b.db, b.messages, 0, QStringLiteral("华东"), 0);
        const int city = SaveRegion(b.db, b.messages, 0, QStringLiteral("上海"), east);
        RegionWindow w(*b.session);
        auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("树型框"));
        auto* parent = w.findChild<QComboBox*>(QStringLiteral("组合框_从属于"));
        QVERIFY(tree && parent);
        // MatchRecursive searches the whole tree, not only the top level where 华东 sits; if nothing
        // matched, value(0) yields null and the CurrentKey check then fails.
        tree->setCurrentItem(tree->findItems(QStringLiteral("华东"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
        QCOMPARE(w.CurrentKey(), east);
        parent->setCurrentIndex(parent->findData(city));
        drive::Click(&w, "按钮_保存");
        QCOMPARE(b.messages.Last(), T::RegionParentInvalid);
        QCOMPARE(RegionParent(b.db, east), 0);

        // Deleting asks first and then refuses a region with sub-regions.
        b.messages.answers = {true};
        drive::Click(&w, "按钮_删除");
        // The confirmation names the region; the sub-region refusal comes only after the yes
        // answer.
        QCOMPARE(b.messages.asked.back().text, T::DeleteQuestion(QStringLiteral("华东")));
        QCOMPARE(b.messages.Last(), T::RegionHasChildren);
        QVERIFY(b.db.Scalar(QStringLiteral("select 1 from 地区表 where 地区ID=?"), {east}).isValid());
    }

    // A saved sub-region stays chosen under its parent, so saving it again
    // does not move it to the top; 新增 keeps the parent for the next one.
    void regionStaysUnderItsParentAcrossSaves()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        const int east = SaveRegion(b.db, b.messages, 0, QStringLiteral("华东"), 0);
        RegionWindow w(*b.session);
        auto* tree = drive::Control<QTreeWidget>(&w, "树型框");
        auto* parent = drive::Control<QComboBox>(&w, "组合框_从属于");
        drive::Click(&w, "按钮_新增");
        drive::Type(drive::Control<QLineEdit>(&w, "编辑框_名称"), QStringLiteral("上海"));
        drive::ChooseKey(parent, east);
        drive::Click(&w, "按钮_保存");
        // After saving a new region the window keeps it current, so CurrentKey is the new key.
        const int city = w.CurrentKey();
        QVERIFY(city != 0 && city != east);
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("上海"));
        QCOMPARE(parent->currentData().toInt(), east);
        drive::Click(&w, "按钮_保存");
        QCOMPARE(RegionParent(b.db, city), east);
        // Three regions means 华东, 上海 and the one a fresh TestBooks already holds, so the second
        // save updated 上海 instead of inserting it again.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 地区表")), qint64(3));

        // After 新增 no region is chosen, so delete only shows edittexts::ChooseItemToDelete and the
        // count stays at three.
        drive::Click(&w, "按钮_新增");
        QCOMPARE(parent->currentData().toInt(), east);
        drive::Click(&w, "按钮_删除");
        QCOMPARE(b.messages.Texts(), QStringList{edittexts::ChooseItemToDelete});
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 地区表")), qint64(3));
    }

    // With BELVO_SCREENS set, leaves a picture of the customer window there.
    void screenshot()
    {
        // Skipped unless the environment variable names a folder; the folder is created if it does
        // not exist.
        const QString dir = qEnvironmentVariable("BELVO_SCREENS");
        if (dir.isEmpty())
            QSKIP("BELVO_SCREENS not set");
        TestBooks b;
        QVERIFY(b.IsValid());
        // A second region under region 1 lets the customers show different regions, and the third
        // customer repeats C002 so a duplicate code appears in the picture.
        QVERIFY(b.db.ExecuteChanging(QStringLiteral("insert into 地区表 (地区, 父项目) values ('城东', 1)")));
        QVERIFY(b.db.ExecuteChanging(QStringLiteral(
            "insert into 客户资料 (名称, 编码, 电话, 手机, 地区ID, QQ号, 地址, 备注, 预收款, 应收款) values "
            "('东风五金店', 'C001', '0571-8800123', '13800000001', 1, '10001', '解放路12号', '老客户', 0, 1280.5), "
            "('明华超市', 'C002', '0571-8800456', '13800000002', 2, '', '建设路8号', '', 200, 0), "
            "('个人客户', 'C002', '', '13900000003', 2, '', '', '编码相同也是两个客户', 0, 35)")));
        CustomerWindow w(*b.session);
        w.show();
        w.List()->selectRow(0);
        // The grab waits until the window is exposed, so the picture holds painted content.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QDir().mkpath(dir);
        QVERIFY(w.grab().save(dir + QStringLiteral("/customer-window.png")));
    }
};

QTEST_MAIN(TestPartnersWindow)
#include "tst_partners_window.moc"
