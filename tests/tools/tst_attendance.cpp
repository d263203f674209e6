/*
 * Drives AttendanceWindow over fresh TestBooks: recording an absence, correcting it in place,
 * appending another, choosing rows, deleting after a question, listing absences of deleted
 * employees and a refused write. Helpers read the window's list as date|name|kind|reason and the
 * 考勤表 table as date|employee id|kind|reason in 缺勤ID order, so each step compares screen and
 * storage. The books start with one employee, so the one a test adds gets ID 2 and sits at combo
 * index 1.
 */
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "tools/AttendanceWindow.h"
#include "tools/ToolsTexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace T = tools::texts;

// The absence register driven through its window.
class TestAttendance : public QObject {
    Q_OBJECT

private:
    // Replaces the box's text as the user does, key by key.
    static void retype(QLineEdit* box, const QString& text)
    {
        // drive::Type focuses the box; selecting all first makes the typed keys replace the old
        // text instead of adding to it.
        box->selectAll();
        drive::Type(box, text);
    }
    static QStringList rows(const QTreeWidget* list)
    {
        QStringList r;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            // Four columns are read: date, employee name, kind and reason.
            for (int c = 0; c < 4; ++c)
                cells << list->topLevelItem(i)->text(c);
            r << cells.join(QLatin1Char('|'));
        }
        return r;
    }
    static QStringList stored(TestBooks& b)
    {
        QStringList r;
        b.db.ForEachRow(QStringLiteral("select 日期, 员工ID, 缺勤类型, 缺勤原因 from 考勤表 order by 缺勤ID"), {},
                        [&r](const data::StatementRow& row) {
                            r << QStringList{row.Text(0), row.Text(1), row.Text(2), row.Text(3)}.join(QLatin1Char('|'));
                        });
        return r;
    }
    static void addEmployee(TestBooks& b, const QString& name)
    {
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 员工资料 (员工姓名, 编号) values (?, '002')"), {name}));
    }

private slots:
    void recordChangeAndAppend()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        addEmployee(b, u"小李"_qs);
        tools::AttendanceWindow w(*b.session);
        auto* list = drive::Control<QTreeWidget>(&w, "超级列表框1");
        auto* date = drive::Control<QDateEdit>(&w, "日期框_记录日期");
        auto* employee = drive::Control<QComboBox>(&w, "组合框_员工");
        auto* kind = drive::Control<QComboBox>(&w, "组合框_类型");
        auto* reason = drive::Control<QLineEdit>(&w, "编辑框_原因");
        QCOMPARE(list->topLevelItemCount(), 0);
        // Two employees are listed and none is chosen, so a save must first ask for one.
        QCOMPARE(employee->count(), 2);
        QCOMPARE(employee->currentIndex(), -1);
        QCOMPARE(kind->count(), 4);

        // Nothing changed: 保存 does nothing.
        drive::Click(&w, "按钮_保存");
        QVERIFY(b.messages.shown.empty());
        // A change without an employee is refused.
        retype(reason, u"发烧"_qs);
        drive::Click(&w, "按钮_保存");
        // Only the ChooseEmployee message is shown and nothing is stored, so a change without an
        // employee never reaches the table.
        QCOMPARE(b.messages.Texts(), QStringList({T::ChooseEmployee}));
        QVERIFY(stored(b).isEmpty());

        date->setDate(QDate(2024, 4, 29));
        drive::Choose(employee, 1);
        // Kind index 1 is stored as 1 and listed as 病假.
        drive::Choose(kind, 1);
        drive::Click(&w, "按钮_保存");
        QVERIFY(b.session->OperationOk);
        QCOMPARE(stored(b), QStringList({u"2024-04-29|2|1|发烧"_qs}));
        QCOMPARE(rows(list), QStringList({u"2024-04-29|小李|病假|发烧"_qs}));

        // The saved absence is now the chosen one: a corrected reason
        // changes it in place; after 新增 the next save is a new absence.
        QCOMPARE(w.SelectedRow(), 0);
        retype(reason, u"高烧"_qs);
        drive::Click(&w, "按钮_保存");
        QCOMPARE(stored(b), QStringList({u"2024-04-29|2|1|高烧"_qs}));
        drive::Click(&w, "按钮_新增");
        drive::Choose(employee, 1);
        retype(reason, u"复诊"_qs);
        drive::Click(&w, "按钮_保存");
        QCOMPARE(stored(b), QStringList({u"2024-04-29|2|1|高烧"_qs, u"2024-04-29|2|1|复诊"_qs}));
        QCOMPARE(w.SelectedRow(), 1);

        // Choosing a row shows it on the 记录 page; saving changes that record.
        auto* tabs = w.findChild<QTabWidget*>();
        tabs->setCurrentIndex(0);
        list->setCurrentItem(list->topLevelItem(0));
        QCOMPARE(w.SelectedRow(), 0);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), T::AttendanceRecordPage);
        QCOMPARE(reason->text(), u"高烧"_qs);
        QCOMPARE(employee->currentText(), u"小李"_qs);
        QCOMPARE(kind->currentIndex(), 1);
        QCOMPARE(date->date(), QDate(2024, 4, 29));
        QVERIFY(!w.IsModified());
        drive::Choose(kind, 2);
        drive::Click(&w, "按钮_保存");
        QCOMPARE(stored(b), QStringList({u"2024-04-29|2|2|高烧"_qs, u"2024-04-29|2|1|复诊"_qs}));
        QCOMPARE(w.SelectedRow(), 0);
        // A changed date alone is saved too.
        date->setDate(QDate(2024, 4, 30));
        // The signal is emitted by hand, as drive::Choose does for combo boxes, so the window sees
        // the date change as the user's.
        emit date->userDateChanged(date->date());
        drive::Click(&w, "按钮_保存");
        QCOMPARE(stored(b).first(), u"2024-04-30|2|2|高烧"_qs);

        // 新增 clears the employee and the reason, keeps date and kind.
        drive::Click(&w, "按钮_新增");
        QCOMPARE(w.SelectedRow(), -1);
        QCOMPARE(employee->currentIndex(), -1);
        QCOMPARE(reason->text(), QString());
        QCOMPARE(kind->currentIndex(), 2);
        QCOMPARE(date->date(), QDate(2024, 4, 30));
        QCOMPARE(list->selectedItems().size(), 0);
    }

    // 删除 removes the chosen absence after a question whose default is 否;
    // without a chosen absence it says so.
    void deleteAsks()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        addEmployee(b, u"小李"_qs);
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 考勤表 (日期, 员工ID, 缺勤类型, 缺勤原因) values "
                                               "('2024-04-29', 2, 1, '发烧'), ('2024-04-30', 2, 0, '办事')")));
        tools::AttendanceWindow w(*b.session);
        auto* list = drive::Control<QTreeWidget>(&w, "超级列表框1");
        // No row is chosen yet, so 删除 only shows ChooseAbsence.
        drive::Click(&w, "按钮_删除");
        QCOMPARE(b.messages.Texts(), QStringList({T::ChooseAbsence}));

        list->setCurrentItem(list->topLevelItem(1));
        drive::Click(&w, "按钮_删除");
        // The question names the date, the employee and the kind as listed; kind 0 shows as 事假.
        QCOMPARE(b.messages.questions.back().text, T::DeleteAbsenceQuestion(u"2024-04-30"_qs, u"小李"_qs, u"事假"_qs));
        QCOMPARE(b.messages.questions.back().defaultAnswer, ui::Answer::No);
        // With no scripted answer the default 否 applies and both absences stay.
        QCOMPARE(stored(b).size(), 2);

        b.messages.answers = {true};
        drive::Click(&w, "按钮_删除");
        QCOMPARE(stored(b), QStringList({u"2024-04-29|2|1|发烧"_qs}));
        QCOMPARE(rows(list), QStringList({u"2024-04-29|小李|病假|发烧"_qs}));
        // After a deletion nothing is chosen.
        QCOMPARE(w.SelectedRow(), -1);
    }

    // An absence of a deleted employee shows an empty name; a reason with
    // quotes is stored as typed.
    void deletedEmployeeAndQuotes()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        addEmployee(b, u"小王"_qs);
        tools::AttendanceWindow w(*b.session);
        drive::Choose(drive::Control<QComboBox>(&w, "组合框_员工"), 1);
        // The reason mixes quotes and SQL-like characters and must be stored exactly as typed.
        retype(drive::Control<QLineEdit>(&w, "编辑框_原因"), u"it's \"x\"');--"_qs);
        drive::Click(&w, "按钮_保存");
        // No date or kind was chosen, so the record takes the session's work date and kind 0.
        QCOMPARE(stored(b), QStringList({u"2024-05-01|2|0|it's \"x\"');--"_qs}));
        QVERIFY(b.db.ExecuteSql(QStringLiteral("delete from 员工资料 where 员工ID=2")));
        // Refill reloads after the employee is deleted; the absence stays listed with an empty
        // name.
        w.Refill();
        QCOMPARE(rows(drive::Control<QTreeWidget>(&w, "超级列表框1")), QStringList({u"2024-05-01||事假|it's \"x\"');--"_qs}));
    }

    void refusedWrite()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // The trigger aborts every insert into 考勤表, so the window's save must fail.
        QVERIFY(b.db.ExecuteSql(QStringLiteral(
            "create trigger refuse before insert on 考勤表 begin select raise(abort, 'locked'); end")));
        tools::AttendanceWindow w(*b.session);
        // OperationOk is set true first so the test can see the failed save clear it.
        b.session->OperationOk = true;
        drive::Choose(drive::Control<QComboBox>(&w, "组合框_员工"), 0);
        drive::Click(&w, "按钮_保存");
        QCOMPARE(b.messages.Texts(), QStringList({T::AbsenceWriteFailed}));
        QVERIFY(!b.session->OperationOk);
        QCOMPARE(drive::Control<QTreeWidget>(&w, "超级列表框1")->topLevelItemCount(), 0);
        // After the failure the window stays modified and lists nothing, keeping the user's input
        // for another try.
        QVERIFY(w.IsModified());
    }
};

QTEST_MAIN(TestAttendance)
#include "tst_attendance.moc"
