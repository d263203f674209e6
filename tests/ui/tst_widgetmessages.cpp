// Real message boxes: owned by the window being worked in, never by the
// main window behind it; a box without a title says whose it is and shows
// its whole title.

#include "ui/WidgetMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct SeenBox {
    QPointer<QWidget> owner;
    QString title;
    int width = 0;
    QString defaultButton;
};

// Closes the next box when it comes up (Esc: the safe answer) and notes what it was.
void closeNextBox(SeenBox& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.owner = box->parentWidget();
        seen.title = box->windowTitle();
        seen.width = box->width();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

} // namespace

class WidgetMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void ownedByTheWindowWorkedIn()
    {
        QWidget main;
        main.setWindowTitle(QStringLiteral("Belvo进销存"));
        main.show();
        QWidget document(&main, Qt::Window);
        document.show();
        document.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&document));
        ui::WidgetMessages widgetMessages(&main);
        ui::Messages& messages = widgetMessages;

        SeenBox seen;
        closeNextBox(seen);
        messages.Show(QStringLiteral("编码不能为空！"));
        QCOMPARE(seen.owner.data(), &document);
        QCOMPARE(seen.title, ui::ProductName);

        // A helper window (the goods list) asks for its own window.
        QWidget helper(&document, Qt::Tool);
        helper.show();
        helper.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&helper));
        closeNextBox(seen);
        messages.Show(QStringLiteral("第2行：没有编码为“X”的货品"));
        QCOMPARE(seen.owner.data(), &document);
    }

    // A question defaults to its safe answer; a long title is not cut.
    void questionsAndTitles()
    {
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ui::WidgetMessages messages(nullptr);
        SeenBox seen;
        closeNextBox(seen);
        const QString title = QStringLiteral("一个相当长的标题，窄的消息框会把它截断");
        const ui::Answer answer = messages.Choose({QStringLiteral("删除？"), title, ui::Buttons::YesNo, ui::Answer::No});
        QCOMPARE(answer, ui::Answer::No);
        QCOMPARE(seen.owner.data(), &window);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.defaultButton, QStringLiteral("否"));
        QVERIFY(seen.width >= window.fontMetrics().horizontalAdvance(title));
    }
};

QTEST_MAIN(WidgetMessagesTest)
#include "tst_widgetmessages.moc"
