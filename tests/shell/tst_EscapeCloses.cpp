/*
 * Opens an AskingWindow holding a line edit and a combo box as a child of MainWindow through
 * OpenChild. It then sends Esc either to the edit or to the combo's open popup. Each case checks
 * whether the child is still visible and how many close events it received.
 */
#include "TestBooks.h"
#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// Esc closes a child window of the main window as its close box does: a
// window that refuses to close (its question answered with 取消) stays, and
// a control that uses Esc itself keeps it.
class EscapeClosesTest : public QObject {
    Q_OBJECT
private slots:
    void escape_data();
    void escape();
};

namespace {

// Stands in for a window that asks before closing: it counts close events and accepts or ignores
// each one according to refuse.
class AskingWindow : public QWidget {
public:
    bool refuse = false;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        refuse ? event->ignore() : event->accept();
    }
};

} // namespace

void EscapeClosesTest::escape_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("popupOpen");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("asked");
    QTest::newRow("closes") << false << false << true << 1;
    QTest::newRow("question answered 取消") << true << false << false << 1;
    // With the popup open, Esc closes the list and no close event reaches the window, so asked
    // stays 0.
    QTest::newRow("open drop-down list takes it") << false << true << false << 0;
}

void EscapeClosesTest::escape()
{
    QFETCH(bool, refuse);
    QFETCH(bool, popupOpen);
    QFETCH(bool, closed);
    QFETCH(int, asked);
    TestBooks books;
    shell::MainWindow main(*books.session);
    auto* child = new AskingWindow;
    child->refuse = refuse;
    auto* edit = new QLineEdit(child);
    auto* combo = new QComboBox(child);
    combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    auto* layout = new QVBoxLayout(child);
    layout->addWidget(edit);
    layout->addWidget(combo);
    main.OpenChild(child);
    // Whatever OpenChild set, the child is kept alive on close so that isVisible and asked can
    // still be read afterwards.
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(QTest::qWaitForWindowExposed(child));
    QWidget* target = edit;
    if (popupOpen) {
        combo->showPopup();
        // Polls until the popup is shown before taking it as the target.
        QTRY_VERIFY(QApplication::activePopupWidget());
        target = QApplication::activePopupWidget();
    }
    QTest::keyClick(target, Qt::Key_Escape);
    QCOMPARE(child->isVisible(), !closed);
    QCOMPARE(child->asked, asked);
}

QTEST_MAIN(EscapeClosesTest)
#include "tst_EscapeCloses.moc"
