/*
 * Exercises the shell's options against fresh test books. It covers switching the current operator
 * through SaveWorkOptions with a scripted password prompt, loading and saving company settings,
 * and driving OptionsWindow by its controls to check saving, cancelling, the costing-method
 * question, the text-length bound and the operator it proposes. Each test builds its own
 * TestBooks, so the database, the settings files and the scripted message queues start empty.
 * Window tests create the window with new and, after 确定 or 取消, wait for a QPointer to it to clear,
 * proving the window destroyed itself.
 */
#include "TestBooks.h"
#include "data/CostMethod.h"
#include "WidgetDriver.h"
#include "shell/IniFile.h"
#include "shell/PasswordHash.h"
#include "shell/Settings.h"
#include "shell/options/CompanySettings.h"
#include "shell/options/CostMethodChoice.h"
#include "shell/options/OptionsWindow.h"
#include "shell/options/WorkOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace shell;

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void operatorSwitch_data();
    void operatorSwitch();
    void companyDefaultsAndRoundTrip();
    void windowSavesAndRefreshes();
    void windowCancel();
    void costMethodChoice_data();
    void costMethodChoice();
    void longTextsRefusedNotCut();
    void windowKeepsOperator_data();
    void windowKeepsOperator();
};

// Each row stores a password hash, or an empty string for a role without one, for 营业员 and scripts
// what the prompt returns. `switched` says whether the session ends on 营业员, and `asked` whether
// the prompt ran at all.
void TestOptions::operatorSwitch_data()
{
    QTest::addColumn<QString>("stored");   // 营业员's stored password
    QTest::addColumn<QVariant>("typed");   // invalid: the prompt is cancelled
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("asked");
    QTest::newRow("right password") << PasswordHash::Make(QStringLiteral("柜台1")) << QVariant(QStringLiteral("柜台1"))
                                    << true << true;
    QTest::newRow("wrong password") << PasswordHash::Make(QStringLiteral("柜台1")) << QVariant(QStringLiteral("x"))
                                    << false << true;
    QTest::newRow("cancelled") << PasswordHash::Make(QStringLiteral("柜台1")) << QVariant() << false << true;
    // An empty string typed against a stored password is a refusal like a wrong one, not a cancel.
    QTest::newRow("empty typed for a password") << PasswordHash::Make(QStringLiteral("柜台1")) << QVariant(QString())
                                                << false << true;
    // With no stored password the switch happens without calling the prompt, so `typed` is never
    // read.
    QTest::newRow("role without password") << QString() << QVariant() << true << false;
}

void TestOptions::operatorSwitch()
{
    QFETCH(QString, stored);
    QFETCH(QVariant, typed);
    QFETCH(bool, switched);
    QFETCH(bool, asked);
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    // The row's hash is written before the save so SaveWorkOptions checks against it; the session
    // starts as 管理员, as TestBooks sets it.
    books.db.ExecuteSql(QStringLiteral("update 员工类别 set 密码 = ? where 员工类别 = '营业员'"), {stored});

    bool prompted = false;
    PasswordPrompt prompt = [&](const QString& role) -> std::optional<QString> {
        prompted = true;
        // QCOMPARE returns from the enclosing function on failure, so it is wrapped in a void
        // lambda; the prompt itself must return an optional.
        [&] { QCOMPARE(role, QStringLiteral("营业员")); }();
        if (!typed.isValid())
            return std::nullopt;
        return typed.toString();
    };
    WorkOptions w;
    w.operatorRole = QStringLiteral("营业员");
    w.salespersonIndex = 0;
    w.warehouseIndex = 0;
    w.autoSort = false;
    // SaveWorkOptions returns true even when the switch is refused, so the operator check does not
    // decide whether the other options are saved.
    QVERIFY(SaveWorkOptions(s, w, prompt));
    QCOMPARE(prompted, asked);
    // A refused switch leaves the operator TestBooks logged in with, 管理员.
    QCOMPARE(s.CurrentOperator, switched ? QStringLiteral("营业员") : QStringLiteral("管理员"));
    if (!switched)
        QCOMPARE(books.messages.Last(), OptionTexts::WrongPassword);
    // The proposal for the next login and the other options are stored either way.
    QCOMPARE(ReadDefaultOperator(s), QStringLiteral("营业员"));
    QCOMPARE(s.Goods.autoSort, false);
    // A second Session on the same database and run folder reloads the settings from disk, proving
    // autoSort was written and not only set in memory.
    Session fresh(books.db, books.messages);
    fresh.RunDir = s.RunDir;
    LoadWorkSettings(fresh);
    QCOMPARE(fresh.Goods.autoSort, false);
}

void TestOptions::companyDefaultsAndRoundTrip()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    const QString path = books.session->CompanyPath();
    // No company file exists yet, so this load gives the defaults: an empty name, two named
    // copies, an empty third and every print flag on.
    const CompanySettings defaults = LoadCompanySettings(path);
    QVERIFY(defaults.companyName.isEmpty());
    QCOMPARE(defaults.copyNames[0], QStringLiteral("客户联"));
    QCOMPARE(defaults.copyNames[1], QStringLiteral("存根联"));
    QVERIFY(defaults.copyNames[2].isEmpty());
    QVERIFY(defaults.printMaker && defaults.printDeliverer && defaults.printSeller && defaults.printIntroduction &&
            defaults.printCollection);

    CompanySettings c = defaults;
    c.companyName = QStringLiteral("好运五金店");
    c.fax = QStringLiteral("0571-1234");
    c.copyNames[2] = QStringLiteral("财务联");
    c.printSeller = false;
    QVERIFY(SaveCompanySettings(path, c));
    // The comparison of whole structs checks that each changed field, the fax and third copy name
    // included, survives the round trip.
    QCOMPARE(LoadCompanySettings(path), c);
    // Reading the raw ini value pins the file format too: a false flag is written as the text 假
    // under 联单信息.
    QCOMPARE(IniFile(path).Value(QStringLiteral("联单信息"), QStringLiteral("销售商")), QStringLiteral("假"));
}

void TestOptions::windowSavesAndRefreshes()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    // A second warehouse gives 组合框_仓库 an index 1 to choose.
    books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values ('二号仓')"));
    int refreshed = 0;
    // The third argument is a refresh callback; the test expects it to run exactly once when 确定
    // saves.
    auto* w = new OptionsWindow(s, nullptr, [&] { ++refreshed; });
    // The prompt answers an empty string if it is asked at all.
    w->SetPasswordPrompt([](const QString&) { return std::optional<QString>(QString()); });
    w->show();
    auto* warehouse = drive::Control<QComboBox>(w, "组合框_仓库");
    auto* role = drive::Control<QComboBox>(w, "组合框_操作员");
    auto* name = drive::Control<QLineEdit>(w, "编辑框_公司名称");
    auto* collect = drive::Control<QCheckBox>(w, "选择框_收款");
    QVERIFY(warehouse && role && name && collect);
    QCOMPARE(warehouse->currentIndex(), 0);
    QCOMPARE(drive::Control<QLineEdit>(w, "编辑框_第1联")->text(), QStringLiteral("客户联"));
    // Filling the controls from the stored settings must not mark a freshly opened window as
    // modified.
    QVERIFY(!w->IsModified());

    warehouse->setCurrentIndex(1);
    role->setCurrentIndex(role->findText(QStringLiteral("营业员"))); // no password on this role
    name->setText(QStringLiteral("好运五金店"));
    collect->setChecked(false);
    QPointer<OptionsWindow> alive(w);
    drive::Click(w, "按钮_确定");
    // QTRY_VERIFY processes events while it waits, so a deletion deferred to the event loop is
    // still seen.
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(refreshed, 1);
    QCOMPARE(s.DefaultWarehouseIndex, 1);
    QCOMPARE(s.CurrentOperator, QStringLiteral("营业员"));
    const CompanySettings c = LoadCompanySettings(s.CompanyPath());
    QCOMPARE(c.companyName, QStringLiteral("好运五金店"));
    QCOMPARE(c.printCollection, false);
    // The warehouse is stored as its index text, here "1", under 默认.
    QCOMPARE(IniFile(s.OptionsPath()).Value(QStringLiteral("默认"), QStringLiteral("仓库")), QStringLiteral("1"));
}

void TestOptions::windowCancel()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    // Only the goods check boxes and the fax changed: closes without asking or saving.
    auto* w = new OptionsWindow(s, nullptr);
    w->show();
    drive::Control<QCheckBox>(w, "选择框_货品自动排序")->setChecked(false);
    drive::Control<QLineEdit>(w, "编辑框_传真")->setText(QStringLiteral("123"));
    QPointer<OptionsWindow> alive(w);
    drive::Click(w, "按钮_取消");
    QTRY_VERIFY(alive.isNull());
    // Nothing was asked, the session still sorts goods, and no company file was created, so 取消
    // neither saved nor prompted.
    QVERIFY(books.messages.asked.empty());
    QVERIFY(s.Goods.autoSort);
    QVERIFY(!QFile::exists(s.CompanyPath()));

    // A changed company name asks; "取消" in the question closes unsaved.
    w = new OptionsWindow(s, nullptr);
    w->show();
    drive::Control<QLineEdit>(w, "编辑框_公司名称")->setText(QStringLiteral("甲"));
    alive = w;
    // The scripted false answers the save question with no, so the window must close without
    // writing.
    books.messages.answers = {false};
    drive::Click(w, "按钮_取消");
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(books.messages.asked.size(), size_t(1));
    QCOMPARE(books.messages.asked[0].text, QStringLiteral("选项已经改动，是否保存？"));
    // The company name stays empty after the window closes, so answering no discarded the typed 甲.
    QVERIFY(LoadCompanySettings(s.CompanyPath()).companyName.isEmpty());
}

void TestOptions::costMethodChoice_data()
{
    // `documents` adds one purchase record first; an invalid `answer` means no question is
    // expected, otherwise it answers the question.
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QVariant>("answer"); // invalid: no question expected
    QTest::addColumn<bool>("changed");
    QTest::newRow("new books change without a question") << false << QVariant() << true;
    QTest::newRow("books with documents: 是 changes") << true << QVariant(true) << true;
    QTest::newRow("books with documents: 否 keeps the method and the window") << true << QVariant(false) << false;
}

// 选项 offers the costing method of the books; once they hold documents a
// change is asked first (否 by default), as only later receipts follow it.
void TestOptions::costMethodChoice()
{
    QFETCH(bool, documents);
    QFETCH(QVariant, answer);
    QFETCH(bool, changed);
    TestBooks books;
    Session& s = *books.session;
    // One purchase record is enough for the books to count as holding documents.
    if (documents)
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 采购单 (单号, 日期) values ('JH20240501001', '2024-05-01')")));
    auto* w = new OptionsWindow(s, nullptr);
    w->show();
    auto* method = drive::Control<QComboBox>(w, "组合框_成本核算");
    QVERIFY(method);
    // New books start on moving average, so the change to LineMean is a real change that marks the
    // window modified.
    QCOMPARE(method->currentText(), data::CostMethodTexts::MovingAverage);
    method->setCurrentIndex(method->findText(data::CostMethodTexts::LineMean));
    QVERIFY(w->IsModified());
    if (answer.isValid())
        books.messages.answers = {answer.toBool()};
    QPointer<OptionsWindow> alive(w);
    drive::Click(w, "按钮_确定");
    if (answer.isValid()) {
        QCOMPARE(books.messages.questions.size(), size_t(1));
        // The question defaults to No, so dismissing it keeps the old method.
        QCOMPARE(books.messages.questions[0].defaultAnswer, ui::Answer::No);
        QCOMPARE(books.messages.questions[0].text,
                 CostMethodChoiceTexts::AskChange.arg(data::CostMethodTexts::LineMean));
    } else {
        QVERIFY(books.messages.asked.empty());
    }
    // The method is read back from the database, so an answer of 否 must leave MovingAverage
    // stored.
    QCOMPARE(data::ReadCostMethod(books.db),
             changed ? data::CostMethod::LineMean : data::CostMethod::MovingAverage);
    if (changed) {
        QTRY_VERIFY(alive.isNull());
    } else {
        QVERIFY(!alive.isNull());
        // After 否 the window stays open, so it is deleted here, since nothing else closes it.
        delete w;
    }
}

// A pasted megabyte is refused with its length, never stored cut short;
// once shortened to the bound it is kept whole.
void TestOptions::longTextsRefusedNotCut()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    auto* w = new OptionsWindow(s, nullptr);
    w->show();
    auto* name = drive::Control<QLineEdit>(w, "编辑框_公司名称");
    // 1 << 20 is 1,048,576 copies of one character.
    name->setText(QString(1 << 20, QChar(0x7532)));
    // QLineEdit cuts set text to its maxLength, 32767 by default, so the reported length is read
    // back from the box rather than assumed to be 1 << 20.
    const qsizetype typed = name->text().size();
    QPointer<OptionsWindow> alive(w);
    drive::Click(w, "按钮_确定");
    QVERIFY(alive);
    // The message carries the field name, the bound and the refused length, in that order.
    QCOMPARE(books.messages.Last(), OptionTexts::TextTooLong.arg(QStringLiteral("公司名称")).arg(kMaxSettingText).arg(typed));
    QVERIFY(!QFile::exists(s.CompanyPath()));

    // Second pass: the company name sits exactly at kMaxSettingText and passes, while 第2联 is one
    // over and is the only field reported, so the bound is inclusive.
    drive::Control<QLineEdit>(w, "编辑框_第2联")->setText(QString(kMaxSettingText + 1, QLatin1Char('x')));
    name->setText(QString(kMaxSettingText, QChar(0x7532)));
    drive::Click(w, "按钮_确定");
    QVERIFY(alive);
    QCOMPARE(books.messages.Last(), OptionTexts::TextTooLong.arg(QStringLiteral("第2联")).arg(kMaxSettingText).arg(kMaxSettingText + 1));

    drive::Control<QLineEdit>(w, "编辑框_第2联")->setText(QStringLiteral("存根联"));
    drive::Click(w, "按钮_确定");
    // With every text within the bound the save goes through and the window closes.
    QTRY_VERIFY(alive.isNull());
    // The name is stored at its full kMaxSettingText characters, not shortened.
    QCOMPARE(LoadCompanySettings(s.CompanyPath()).companyName, QString(kMaxSettingText, QChar(0x7532)));
}

void TestOptions::windowKeepsOperator_data()
{
    // "-" writes no 选项.ini. A stored role the combo does not list, or an empty one, falls back to
    // 管理员, both shown and written.
    QTest::addColumn<QString>("stored"); // 操作员 in 选项.ini; "-" for no file
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    QTest::newRow("no settings file") << "-" << "管理员" << "管理员";
    QTest::newRow("a role") << "营业员" << "营业员" << "营业员";
    QTest::newRow("a role since deleted") << "旧角色" << "管理员" << "管理员";
    QTest::newRow("empty") << "" << "管理员" << "管理员";
}

void TestOptions::windowKeepsOperator()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    // The operator is written under 默认 before the window opens, so the combo reads it when the
    // window fills its controls.
    if (stored != "-") {
        IniFile ini(s.OptionsPath());
        ini.SetValue(QStringLiteral("默认"), QStringLiteral("操作员"), stored);
        QVERIFY(ini.Save());
    }
    auto* w = new OptionsWindow(s, nullptr);
    w->SetPasswordPrompt([](const QString&) { return std::optional<QString>(QString()); });
    w->show();
    auto* role = drive::Control<QComboBox>(w, "组合框_操作员");
    QCOMPARE(role->currentText(), shown);
    QPointer<OptionsWindow> alive(w);
    drive::Click(w, "按钮_确定");
    QTRY_VERIFY(alive.isNull());
    // 确定 writes the shown role back as the next login's proposal and makes it the current
    // operator.
    QCOMPARE(ReadDefaultOperator(s), written);
    QCOMPARE(s.CurrentOperator, written);

    // Saved without a role, the stored proposal stays.
    WorkOptions none;
    // A default-constructed prompt is passed, so this save must complete without asking for any
    // password.
    QVERIFY(SaveWorkOptions(s, none, {}));
    QCOMPARE(ReadDefaultOperator(s), written);
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
