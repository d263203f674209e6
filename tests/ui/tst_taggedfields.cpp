/*
 * Tests the tag-based form helpers. SetTag gives widgets a number, and the checks and the clearing
 * work only on widgets whose tag lies in the range given by their first two arguments: (1, 2)
 * covers tags 1 and 2, (4, 1) covers tag 4. The check functions return true when something is
 * missing and report the first gap through a ScriptedMessages recorder. The message uses the
 * widget's object name with the usual prefix removed.
 */
#include "ScriptedMessages.h"
#include "ui/TaggedFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// A small form: two required boxes (created out of tag order), a remark box
// outside the range, and a required combo box.
struct Form {
    // The window owns the child widgets as their Qt parent, so the pointers below do not own them.
    QWidget window;
    QLineEdit* code;
    QPlainTextEdit* name;
    QLineEdit* remark;
    QComboBox* warehouse;

    Form()
    {
        code = new QLineEdit(&window);
        code->setObjectName(QStringLiteral("编辑框_编码"));
        // The code box is created first but tagged 2, so tag order, not creation order, decides
        // which message comes first.
        ui::SetTag(code, 2);
        name = new QPlainTextEdit(&window);
        name->setObjectName(QStringLiteral("编辑框_名称"));
        ui::SetTag(name, 1);
        remark = new QLineEdit(&window);
        remark->setObjectName(QStringLiteral("编辑框_备注"));
        ui::SetTag(remark, 3);
        warehouse = new QComboBox(&window);
        warehouse->setObjectName(QStringLiteral("组合框_仓库"));
        warehouse->addItems({"北仓", "南仓"});
        // The combo starts unselected, so the choice check has something to report.
        warehouse->setCurrentIndex(-1);
        // The combo shares tag 1 with the name box. The field check ignores it: the all-filled row
        // expects no message even though no warehouse is chosen.
        ui::SetTag(warehouse, 1);
    }
};

} // namespace

class TestTaggedFields : public QObject {
    Q_OBJECT

private slots:
    void requiredFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The name (tag 1) is reported before the code (tag 2), and only one message is shown.
        QTest::newRow("all empty: lowest tag first") << "" << "" << "名称不能为空！";
        QTest::newRow("second empty") << "螺丝" << "" << "编码不能为空！";
        QTest::newRow("all filled") << "螺丝" << "A01" << "";
        // A single space counts as filled; the text is not trimmed.
        QTest::newRow("blank is not empty") << " " << "A01" << "";
    }
    void requiredFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        Form form;
        form.name->setPlainText(name);
        form.code->setText(code);
        ScriptedMessages messages;
        // The result is true exactly when a message is expected.
        QCOMPARE(ui::CheckRequiredFields(1, 2, &form.window, messages), !message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(messages.shown.empty());
        } else {
            QCOMPARE(messages.shown.size(), size_t(1));
            QCOMPARE(messages.shown[0].text, message);
            QCOMPARE(messages.shown[0].title, QStringLiteral("补全资料"));
        }
    }

    void requiredChoices()
    {
        Form form;
        ScriptedMessages messages;
        // The combo's name loses its 组合框_ prefix in the message.
        QVERIFY(ui::CheckRequiredChoices(1, 2, &form.window, messages));
        QCOMPARE(messages.Texts(), QStringList{"请选择仓库！"});
        QCOMPARE(messages.shown[0].title, QStringLiteral("补全资料"));

        // Clearing the recorder lets the second check start with no messages.
        messages.Clear();
        form.warehouse->setCurrentIndex(1);
        QVERIFY(!ui::CheckRequiredChoices(1, 2, &form.window, messages));
        QVERIFY(messages.shown.empty());
    }

    // A control whose name lacks the usual prefix is named in full.
    void nameWithoutPrefix()
    {
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setObjectName(QStringLiteral("单价"));
        ui::SetTag(box, 4);
        ScriptedMessages messages;
        QVERIFY(ui::CheckRequiredFields(4, 1, &window, messages));
        // The whole object name is used in the message.
        QCOMPARE(messages.Last(), QStringLiteral("单价不能为空！"));
    }

    void clearTagged()
    {
        Form form;
        form.name->setPlainText(QStringLiteral("螺丝"));
        form.code->setText(QStringLiteral("A01"));
        form.remark->setText(QStringLiteral("留着"));
        form.warehouse->setCurrentIndex(0);
        ui::ClearTaggedFields(1, 2, &form.window);
        QVERIFY(form.name->toPlainText().isEmpty());
        QVERIFY(form.code->text().isEmpty());
        // The remark, tagged 3, lies outside the range and keeps its text. The combo keeps its
        // selection, so only text boxes are cleared.
        QCOMPARE(form.remark->text(), QStringLiteral("留着"));
        QCOMPARE(form.warehouse->currentIndex(), 0);
    }
};

QTEST_MAIN(TestTaggedFields)
#include "tst_taggedfields.moc"
