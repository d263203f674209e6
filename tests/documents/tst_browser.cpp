// Browsing a document window as a table of transitions: from a state
// (new or stored at a position, changed or not), an action and the user's
// answer lead to what the window does.

#include "documents/DocumentBrowser.h"

#include <QtTest>

using documents::DocumentBrowser;
using ui::Answer;

namespace {

// A window without widgets: three stored documents at positions 0..2; a
// save of a new document stores it as the newest.
class RecordingTarget : public documents::BrowseTarget {
public:
    // Every callback appends here, and a row's expected steps are this log joined with commas.
    QStringList log;
    Answer answer = Answer::Yes;
    // When false, SaveShown fails and stores nothing, so the browser must stay where it was.
    bool saveWorks = true;
    int stored = 3;
    // Must be set after the browser is built, since the browser itself takes the target first.
    DocumentBrowser* browser = nullptr;
    ui::Question lastQuestion;

    Answer Ask(const ui::Question& q) override
    {
        lastQuestion = q;
        log << QStringLiteral("ask");
        return answer;
    }
    bool SaveShown() override
    {
        log << QStringLiteral("save");
        if (!saveWorks)
            return false;
        // A new document raises the count and becomes the newest: with 3 stored it is saved as N3,
        // at position 3.
        if (browser->IsNew())
            ++stored;
        browser->Saved(browser->IsNew() ? QStringLiteral("N%1").arg(stored - 1) : browser->StoredNumber());
        return true;
    }
    int StoredCount() override { return stored; }
    // The position is the number after its first character, so N2 gives 2.
    int PositionOf(const QString& number) override { return number.mid(1).toInt(); }
    bool ShowPosition(int position) override
    {
        log << QStringLiteral("show %1").arg(position);
        // Reports back to the browser as a loaded window would, so the browser's position follows
        // each show.
        browser->ShownStored(position, QStringLiteral("N%1").arg(position));
        return true;
    }
    void ShowNew() override
    {
        log << QStringLiteral("new");
        browser->ShownNew();
    }
    void CloseWindow() override { log << QStringLiteral("close"); }
};

// These map one to one onto browser calls, with Close going to CloseRequested.
enum Action { Previous, Next, SaveAndNew, Ok, Cancel, Close };

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT
private slots:
    void transitions_data()
    {
        QTest::addColumn<int>("position");   // -1 new
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("finalPosition");

        // Answers travel as ints because they are test data columns.
        const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
        // 前单
        QTest::newRow("前单 from new, unchanged: newest") << -1 << false << int(Previous) << yes << true << "show 2" << 2;
        QTest::newRow("前单 from stored") << 2 << false << int(Previous) << yes << true << "show 1" << 1;
        // At position 0, 前单 shows position 0 again rather than doing nothing.
        QTest::newRow("前单 at the first stays there") << 0 << false << int(Previous) << yes << true << "show 0" << 0;
        // The new document is saved as N3, making four stored documents, and 前单 then shows
        // position 2, the one before it.
        QTest::newRow("前单 changed, yes: saved new, the one before it")
            << -1 << true << int(Previous) << yes << true << "ask,save,show 2" << 2;
        QTest::newRow("前单 changed, no: discarded") << 1 << true << int(Previous) << no << true << "ask,show 0" << 0;
        QTest::newRow("前单 changed, save fails: stays") << 1 << true << int(Previous) << yes << false << "ask,save" << 1;
        // 后单
        QTest::newRow("后单 from stored") << 0 << false << int(Next) << yes << true << "show 1" << 1;
        // 后单 from the newest stored position shows a new document, whose position is -1.
        QTest::newRow("后单 past the newest: new") << 2 << false << int(Next) << yes << true << "new" << -1;
        QTest::newRow("后单 on new, unchanged: stays") << -1 << false << int(Next) << yes << true << "" << -1;
        // Answering no on a changed new document neither saves it nor moves away from it.
        QTest::newRow("后单 on new, no: stays on the entry") << -1 << true << int(Next) << no << true << "ask" << -1;
        QTest::newRow("后单 on new, yes: saved, next new")
            << -1 << true << int(Next) << yes << true << "ask,save,new" << -1;
        QTest::newRow("后单 changed, save fails: stays") << 0 << true << int(Next) << yes << false << "ask,save" << 0;
        // 保存并新增
        QTest::newRow("保存并新增 changed") << 1 << true << int(SaveAndNew) << yes << true << "save,new" << -1;
        QTest::newRow("保存并新增 unchanged") << 1 << false << int(SaveAndNew) << yes << true << "new" << -1;
        QTest::newRow("保存并新增 fails: stays") << -1 << true << int(SaveAndNew) << yes << false << "save" << -1;
        // 确定
        QTest::newRow("确定 changed") << 1 << true << int(Ok) << yes << true << "save,close" << 1;
        QTest::newRow("确定 unchanged") << 1 << false << int(Ok) << yes << true << "close" << 1;
        QTest::newRow("确定 fails: stays open") << 1 << true << int(Ok) << yes << false << "save" << 1;
        // 取消
        QTest::newRow("取消 unchanged") << 1 << false << int(Cancel) << yes << true << "close" << 1;
        QTest::newRow("取消 changed, yes") << 1 << true << int(Cancel) << yes << true << "ask,save,close" << 1;
        QTest::newRow("取消 changed, no") << 1 << true << int(Cancel) << no << true << "ask,close" << 1;
        QTest::newRow("取消 changed, save fails: stays") << 1 << true << int(Cancel) << yes << false << "ask,save" << 1;
        // The close box and Esc: 是/否/取消.
        QTest::newRow("close unchanged") << 1 << false << int(Close) << yes << true << "close" << 1;
        QTest::newRow("close changed, yes") << 1 << true << int(Close) << yes << true << "ask,save,close" << 1;
        QTest::newRow("close changed, no") << 1 << true << int(Close) << no << true << "ask,close" << 1;
        // Cancel on the close question leaves everything as it was, with only the question asked.
        QTest::newRow("close changed, cancel") << 1 << true << int(Close) << cancel << true << "ask" << 1;
        QTest::newRow("close changed, save fails") << 1 << true << int(Close) << yes << false << "ask,save" << 1;
    }
    void transitions()
    {
        QFETCH(int, position);
        QFETCH(bool, modified);
        QFETCH(int, action);
        QFETCH(int, answer);
        QFETCH(bool, saveWorks);
        QFETCH(QString, steps);
        QFETCH(int, finalPosition);

        RecordingTarget target;
        // From the questions test, the second text is the close question's title, the third is
        // what 取消 asks, and the last flag decides whether the close box asks at all.
        DocumentBrowser browser(target, {"内容已经改动，是否保存？", "保存确认", "是否保存?", "确认保存", true});
        target.browser = &browser;
        target.answer = Answer(answer);
        target.saveWorks = saveWorks;
        // The start state goes to the browser directly rather than through the target, so the log
        // starts empty.
        if (position >= 0)
            browser.ShownStored(position, QStringLiteral("N%1").arg(position));
        else
            browser.ShownNew();
        browser.SetModified(modified);

        switch (Action(action)) {
        case Previous: browser.Previous(); break;
        case Next: browser.Next(); break;
        case SaveAndNew: browser.SaveAndNew(); break;
        case Ok: browser.Ok(); break;
        case Cancel: browser.Cancel(); break;
        // CloseRequested returns whether the window may close; the test logs close itself, since
        // the close box closes through that return value rather than through CloseWindow.
        case Close:
            if (browser.CloseRequested())
                target.log << QStringLiteral("close");
            break;
        }
        QCOMPARE(target.log.join(QLatin1Char(',')), steps);
        QCOMPARE(browser.Position(), finalPosition);
    }

    // The close question offers three answers with 是 the default; 前单 asks
    // 是/否 with its own text; 取消 asks the window's own question.
    void questions()
    {
        RecordingTarget target;
        DocumentBrowser browser(target, {"内容已经改动，是否保存？", "保存确认", "是否保存采购单?", "确认保存", true});
        target.browser = &browser;
        target.answer = Answer::Cancel;
        browser.ShownStored(1, "N1");
        browser.SetModified();
        // Answering cancel refuses the close and leaves the document still changed.
        QVERIFY(!browser.CloseRequested());
        QCOMPARE(target.lastQuestion.buttons, ui::Buttons::YesNoCancel);
        QCOMPARE(target.lastQuestion.defaultAnswer, Answer::Yes);
        QCOMPARE(target.lastQuestion.title, QStringLiteral("保存确认"));
        QVERIFY(browser.IsModified());
        target.answer = Answer::No;
        // 取消 asks its own text with only 是/否.
        browser.Cancel();
        QCOMPARE(target.lastQuestion.text, QStringLiteral("是否保存采购单?"));
        QCOMPARE(target.lastQuestion.buttons, ui::Buttons::YesNo);
    }

    // A window whose close box asks nothing closes a changed document at once.
    void closeWithoutQuestion()
    {
        RecordingTarget target;
        DocumentBrowser browser(target, {"q", "t", "q", "t", false});
        target.browser = &browser;
        browser.ShownStored(0, "N0");
        browser.SetModified();
        // With the last flag false, a changed document closes at once and no callback runs.
        QVERIFY(browser.CloseRequested());
        QVERIFY(target.log.isEmpty());
    }
};

QTEST_APPLESS_MAIN(BrowserTest)
#include "tst_browser.moc"
