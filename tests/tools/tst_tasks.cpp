/*
 * Drives tools::TaskWindow through its list, radio buttons and add, edit and delete buttons, and
 * compares what the list shows with the 事务管理 rows in the test books. Answers to prompts come from
 * b.messages.textInputs in order, and the prompts and notices the window raises are read back from
 * b.messages. The helpers read the list's texts, a task's stored text and done mark as one string,
 * and the key each list item carries in Qt::UserRole. The tests cover switching views, ticking,
 * fresh keys, text with quotes, a missing selection and writes the books refuse.
 */
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "tools/TaskWindow.h"
#include "tools/ToolsTexts.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace T = tools::texts;

// The task list driven through its window: views, ticks, edits and deletes
// against what the books hold.
class TestTasks : public QObject {
    Q_OBJECT

private:
    static QStringList texts(const QListWidget* list)
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    }
    // Joins a task's text and done column with '|', so "进货|0" is an open task and "进货|-1" a done
    // one.
    static QString stored(TestBooks& b, qint64 id)
    {
        return b.db.ScalarText(QStringLiteral("select 事务 || '|' || 完成 from 事务管理 where 事务ID=?"), {id});
    }
    static qint64 idOf(const QListWidgetItem* item) { return item->data(Qt::UserRole).toLongLong(); }

private slots:
    void addTickAndViews()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        tools::TaskWindow w(*b.session);
        auto* list = drive::Control<QListWidget>(&w, "选择列表框_任务");
        QVERIFY(drive::Control<QRadioButton>(&w, "单选框_未完成")->isChecked());
        QCOMPARE(list->count(), 0);

        // Two answers are queued, one for each of the two clicks on 按钮_添加.
        b.messages.textInputs = {u"进货"_qs, u"对帐"_qs};
        drive::Click(&w, "按钮_添加");
        drive::Click(&w, "按钮_添加");
        QCOMPARE(b.messages.asked.front().text, T::NewTaskPrompt);
        QCOMPARE(b.messages.asked.front().title, T::NewTaskTitle);
        QCOMPARE(texts(list), QStringList({u"进货"_qs, u"对帐"_qs}));
        const qint64 first = idOf(list->item(0));
        QCOMPARE(stored(b, first), u"进货|0"_qs);

        // Ticking stores the mark at once; the open view keeps the task
        // until it is refilled.
        list->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(stored(b, first), u"进货|-1"_qs);
        QCOMPARE(list->count(), 2);

        // Choosing 已完成 refills the list from the books, so only the ticked 进货 remains.
        drive::Control<QRadioButton>(&w, "单选框_已完成")->click();
        QCOMPARE(texts(list), QStringList({u"进货"_qs}));
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        // A task added while done ones are shown appears at once, open.
        b.messages.textInputs = {u"盘点"_qs};
        drive::Click(&w, "按钮_添加");
        QCOMPARE(texts(list), QStringList({u"进货"_qs, u"盘点"_qs}));
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        // Unticking a done task stores it open; it stays until refilled.
        list->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(stored(b, first), u"进货|0"_qs);
        QCOMPARE(list->count(), 2);
        drive::Control<QRadioButton>(&w, "单选框_全部")->click();
        QCOMPARE(texts(list), QStringList({u"进货"_qs, u"对帐"_qs, u"盘点"_qs}));
        drive::Control<QRadioButton>(&w, "单选框_已完成")->click();
        QCOMPARE(list->count(), 0);
        // Cancelled input adds nothing.
        drive::Click(&w, "按钮_添加");
        // The answer queue is empty here, so the prompt yields no text and the table still holds
        // only the three earlier tasks.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 事务管理")), 3);
    }

    // A new task's key is the one the books gave it, not the last key + 1,
    // so editing it right away changes that task.
    void newTaskKeyComesFromTheBooks()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        tools::TaskWindow w(*b.session);
        auto* list = drive::Control<QListWidget>(&w, "选择列表框_任务");
        b.messages.textInputs = {u"甲"_qs, u"乙"_qs};
        drive::Click(&w, "按钮_添加");
        drive::Click(&w, "按钮_添加");
        // Deleting 乙, the newest task, leaves a gap. 丙 must get the key the books hand out, which
        // the test expects to differ from 甲's key plus one.
        list->setCurrentRow(1);
        drive::Click(&w, "按钮_删除");
        QCOMPARE(texts(list), QStringList({u"甲"_qs}));
        b.messages.textInputs = {u"丙"_qs};
        drive::Click(&w, "按钮_添加");
        const qint64 key = idOf(list->item(1));
        QCOMPARE(key, b.db.ScalarInt(QStringLiteral("select max(事务ID) from 事务管理")));
        QVERIFY(key != idOf(list->item(0)) + 1);

        list->setCurrentRow(1);
        // Quotes, a semicolon and SQL text must be stored and shown verbatim, and the other task
        // must be left as it was.
        const QString quoted = u"O'Brien 说 \"明天\"'); drop table 事务管理; --"_qs;
        b.messages.textInputs = {quoted};
        drive::Click(&w, "按钮_修改");
        QCOMPARE(b.messages.asked.back().text, T::EditTaskPrompt);
        QCOMPARE(b.messages.asked.back().title, T::EditTaskTitle);
        QCOMPARE(list->item(1)->text(), quoted);
        QCOMPARE(stored(b, key), quoted + u"|0"_qs);
        QCOMPARE(stored(b, idOf(list->item(0))), u"甲|0"_qs);
    }

    void editAndDeleteNeedATask()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 事务管理 (事务, 完成) values ('甲', 0)")));
        tools::TaskWindow w(*b.session);
        auto* list = drive::Control<QListWidget>(&w, "选择列表框_任务");
        list->clearSelection();
        // With nothing selected, each button shows only T::ChooseTask and opens no prompt.
        for (const char* button : {"按钮_修改", "按钮_删除"}) {
            b.messages.Clear();
            drive::Click(&w, button);
            QCOMPARE(b.messages.Texts(), QStringList({T::ChooseTask}));
            QVERIFY(b.messages.asked.empty());
        }
        QCOMPARE(list->count(), 1);
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 事务管理")), 1);
    }

    // When the books refuse a write the list keeps showing what is stored.
    void refusedWritesLeaveTheListAsStored()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 事务管理 (事务, 完成) values ('甲', 0)")));
        tools::TaskWindow w(*b.session);
        auto* list = drive::Control<QListWidget>(&w, "选择列表框_任务");
        // One trigger for each of update, delete and insert aborts every later write to 事务管理.
        for (const char* event : {"update", "delete", "insert"})
            QVERIFY(b.db.ExecuteSql(QStringLiteral("create trigger refuse_%1 before %1 on 事务管理 "
                                                   "begin select raise(abort, 'locked'); end")
                                        .arg(QLatin1String(event))));
        list->setCurrentRow(0);
        b.messages.textInputs = {u"乙"_qs};
        drive::Click(&w, "按钮_修改");
        QCOMPARE(list->item(0)->text(), u"甲"_qs);
        drive::Click(&w, "按钮_删除");
        QCOMPARE(list->count(), 1);
        list->item(0)->setCheckState(Qt::Checked);
        // A refused tick is undone on screen.
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
        b.messages.textInputs = {u"丙"_qs};
        drive::Click(&w, "按钮_添加");
        QCOMPARE(list->count(), 1);
        // There is one T::TaskWriteFailed notice per refused write: edit, delete, tick and add.
        QCOMPARE(b.messages.Texts(), QStringList(4, T::TaskWriteFailed));
        QCOMPARE(b.db.ScalarText(QStringLiteral("select group_concat(事务 || 完成) from 事务管理")), u"甲0"_qs);
    }
};

QTEST_MAIN(TestTasks)
#include "tst_tasks.moc"
