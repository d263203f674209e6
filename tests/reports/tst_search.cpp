/*
 * Tests the business search, from its static tables to the search window. Kinds are looked up by
 * numeric code, and each kind yields condition items, choices from fixed lists or the database,
 * and a header table to query. DefinedConditions keeps the conditions in the display order, and
 * RunSearch turns a kind plus conditions into result rows. Each test builds its own books from the
 * shop fixture. window() drives BusinessSearchWindow as a user would and checks that a found
 * number reaches the opener registered for its prefix.
 */
#include "ReportFixture.h"
#include "TestBooks.h"
#include "documents/DocumentOpeners.h"
#include "reports/search/BusinessSearchWindow.h"
#include "reports/search/SearchConditions.h"
#include "reports/search/SearchKinds.h"
#include "reports/search/SearchQuery.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace reports::search;

namespace {

// Parses an ISO date. A bad text gives an invalid QDate.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// A text condition with no key. The value carries its own match marker: "=" for a whole name, "%"
// for part of one.
Condition text(const char* item, const char* value)
{
    return {QString::fromUtf8(item), ConditionType::Text, QString::fromUtf8(value), {}};
}
// An amount condition on the 金额 item. The value leads with its operator, as in ">5".
Condition amount(const char* value) { return {QStringLiteral("金额"), ConditionType::Amount, QString::fromUtf8(value), {}}; }
// A choice matches on key, and the placeholder text "x" is only what the rows display. That is why
// conditionOrder expects "客户:x".
Condition choice(const char* item, const QVariant& key)
{
    return {QString::fromUtf8(item), ConditionType::Choice, QStringLiteral("x"), key};
}
// The value comes from DateValue, the same text form the defined-conditions list shows for a span.
Condition dates(const char* from, const char* to)
{
    return {QStringLiteral("日期"), ConditionType::Date, DateValue(d(from), d(to)), {}};
}

// Keeps result order, so a QCOMPARE against it also checks the order of the results.
QStringList numbers(const std::vector<SearchResult>& found)
{
    QStringList out;
    for (const auto& r : found)
        out << r.number;
    return out;
}

// Splits expectations written as one space-separated line. An empty text gives an empty list.
QStringList list(const char* spaced) { return QString::fromUtf8(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

// Lets a list of conditions travel in a QTest data column.
Q_DECLARE_METATYPE(std::vector<Condition>)

// The business search: its kinds and condition items, the order of the
// defined conditions, the query of every kind of condition, and the window
// that opens a found document through the registry of document windows.
class TestSearch : public QObject {
    Q_OBJECT

private slots:
    // Kind 11 is the one whose items are listed here.
    void conditionItems()
    {
        // A null result would mean the code is not in the tables, so it is checked before being
        // dereferenced.
        const SearchKind* collections = SearchKindOfCode(11);
        QVERIFY(collections);
        QStringList shown;
        QList<int> types;
        for (const ConditionItem& i : ConditionItems(*collections)) {
            shown << i.text;
            types << int(i.type);
        }
        QCOMPARE(shown, list("货品名称 日期 客户 收款类型 收付款方式 帐户 员工 金额"));
        // Compared as ints, so this also pins the enum values the helpers use: text 0, choice 1,
        // amount 2, date 3.
        QCOMPARE(types, (QList<int>{0, 3, 1, 1, 1, 1, 1, 2}));
        QCOMPARE(ConditionItems(*SearchKindOfCode(41)).front().text, QStringLiteral("收支名称"));
        // An item's type is found from the column name alone.
        QCOMPARE(ItemOfColumn(QStringLiteral("未收款")).type, ConditionType::Amount);
        // A trailing ID on a key column is dropped to give the item's text.
        QCOMPARE(ItemOfColumn(QStringLiteral("调出仓库ID")).text, QStringLiteral("调出仓库"));
    }

    // Every column a kind offers is a column of its table.
    void columnsExist()
    {
        // Only the schema is needed here, so no fixture data is loaded.
        TestBooks books;
        for (const SearchArea& area : SearchAreas())
            for (const SearchKind& kind : area.kinds) {
                // A kind's code is its area's base plus its position in that area's list. The
                // pointer difference gives that position.
                QCOMPARE(kind.code, area.base + int(&kind - area.kinds.data()));
                for (const QString& column : kind.columns)
                    QVERIFY2(books.db.ScalarInt(QStringLiteral("select count(*) from pragma_table_info(?) where name=?"),
                                                {HeaderTableOf(kind), column}) == 1,
                             qPrintable(HeaderTableOf(kind) + QLatin1Char('.') + column));
            }
    }

    // Each choice is shown as text=value, so both the wording and the stored key are checked.
    void choices()
    {
        TestBooks books;
        reportfix::MakeShop(books.db);
        auto texts = [&](int code, const char* item) {
            QStringList out;
            for (const Choice& c : ChoicesFor(books.db, *SearchKindOfCode(code), QString::fromUtf8(item)))
                out << c.text + QLatin1Char('=') + c.value.toString();
            return out;
        };
        // Fixed lists number their entries from 0. The same idea can have different entries under
        // different kinds: kind 10's list starts with 挂帐, while kind 11's starts with 现金.
        QCOMPARE(texts(10, "收款方式"), list("挂帐=0 现金=1 银行转帐=2"));
        QCOMPARE(texts(11, "收付款方式"), list("现金=0 银行转帐=1"));
        QCOMPARE(texts(11, "收款类型"), list("应收款=0 预收款=1 预收冲应收款=2"));
        QCOMPARE(texts(21, "付款类型"), list("应付款=0 预付款=1 预付冲应付=2"));
        // Choices read from fixture rows carry their row ids, which start at 1.
        QCOMPARE(texts(10, "客户"), list("客户甲=1 客户乙=2 客户丙=3"));
        QCOMPARE(texts(10, "员工"), list("店主=1 小王=2"));
        QCOMPARE(texts(42, "转出帐户"), list("现金=1 银行存款=2"));
        QCOMPARE(texts(32, "调入仓库"), list("主仓库=1"));
    }

    // A name condition heads the list, a date comes next, the rest as set.
    void conditionOrder()
    {
        // Set on purpose in the reverse of the display order, to show that position comes from the
        // item, not from insertion.
        DefinedConditions c;
        c.Set(choice("客户", 1));
        c.Set(amount(">5"));
        c.Set(dates("2024-01-01", "2024-01-31"));
        c.Set(text("货品名称", "%abc"));
        auto items = [&] {
            QStringList out;
            for (const Condition& r : c.Rows())
                out << r.item + QLatin1Char(':') + r.value;
            return out;
        };
        // The name row comes first and the date row second, whatever the insertion order. The
        // other rows keep their insertion order.
        QCOMPARE(items(), list("货品名称:%abc 日期:>2024-01-01，<2024-01-31 客户:x 金额:>5"));
        // Setting an item again replaces its row in place, without moving it to the end.
        c.Set(amount("<9"));
        // A date with an empty value removes the date row.
        c.Set({QStringLiteral("日期"), ConditionType::Date, QString(), {}});
        QCOMPARE(items(), list("货品名称:%abc 客户:x 金额:<9"));
        c.Remove(QStringLiteral("货品名称"));
        // With the name row gone, a new date row moves to the front.
        c.Set(dates("2024-02-01", "2024-02-02"));
        QCOMPARE(items(), list("日期:>2024-02-01，<2024-02-02 客户:x 金额:<9"));

        // false means a partial match, so the text gets a leading %.
        QCOMPARE(TextValue(false, QStringLiteral("abc")), QStringLiteral("%abc"));
        QCOMPARE(TextValue(true, QString()), QString());
        // Spaces around the number are trimmed, and the operator is put in front.
        QCOMPARE(*AmountValue(QLatin1Char('='), QStringLiteral(" 12.5 ")), QStringLiteral("=12.5"));
        // Non-numeric input gives no value at all, which is how the window knows to refuse it.
        QVERIFY(!AmountValue(QLatin1Char('>'), QStringLiteral("12a")));
        // An empty amount is still a value, just an empty one, which is different from a refusal.
        QCOMPARE(*AmountValue(QLatin1Char('>'), QString()), QString());
    }

    // Each row is a kind code, its conditions and the expected document numbers. Every expected
    // list is in ascending number order, and the comparison is order-sensitive.
    void find_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<std::vector<Condition>>("conditions");
        QTest::addColumn<QStringList>("expected");
        const char* march[] = {"2024-03-01", "2024-03-31"};
        // Matches on a line's goods name, so each sale holding that goods item appears once.
        QTest::newRow("goods exact") << 10 << std::vector{text("货品名称", "=甲货")}
                                     << list("XS20231215001 XS20240305001 XS20240310001");
        // An exact match must equal the whole name. Goods names that contain 货 do not match "=货".
        QTest::newRow("goods exact is whole") << 10 << std::vector{text("货品名称", "=货")} << QStringList();
        QTest::newRow("goods partial") << 10 << std::vector{text("货品名称", "%乙")}
                                       << list("XS20240312001 XS20240420001");
        // % and _ after the partial marker are taken as literal characters, not as wildcards, so
        // no goods name matches.
        QTest::newRow("partial % literal") << 10 << std::vector{text("货品名称", "%%")} << QStringList();
        QTest::newRow("partial _ literal") << 10 << std::vector{text("货品名称", "%_")} << QStringList();
        // The quote and the SQL words are matched as one literal goods name, which finds nothing.
        QTest::newRow("quote in text") << 10 << std::vector{text("货品名称", "='; drop table 销售单; --")}
                                       << QStringList();
        QTest::newRow("customer") << 10 << std::vector{choice("客户", 1)}
                                  << list("XS20240305001 XS20240310001 XS20240312001");
        QTest::newRow("on account") << 10 << std::vector{choice("收款方式", 0)} << list("XS20240312001 XS20240420001");
        QTest::newRow("employee") << 10 << std::vector{choice("员工", 2)} << list("XS20231215001 XS20240310001");
        QTest::newRow("amount equal") << 10 << std::vector{amount("=50")} << list("XS20240310001");
        QTest::newRow("amount greater") << 10 << std::vector{amount(">100")} << list("XS20240420001");
        // Comparisons are strict, and the 50 sale counts for "<60".
        QTest::newRow("amount less") << 10 << std::vector{amount("<60")} << list("XS20240310001 XS20240312001");
        // An amount item other than 金额, on its own column.
        QTest::newRow("open amount") << 10 << std::vector{Condition{QStringLiteral("未收款"), ConditionType::Amount,
                                                                    QStringLiteral(">0"), {}}}
                                     << list("XS20240312001 XS20240420001");
        QTest::newRow("dates") << 10 << std::vector{dates(march[0], march[1])}
                               << list("XS20240305001 XS20240310001 XS20240312001");
        // Several conditions must all hold, so the result is the overlap of the goods match and
        // the period.
        QTest::newRow("goods and dates") << 10 << std::vector{text("货品名称", "%甲"), dates(march[0], march[1])}
                                         << list("XS20240305001 XS20240310001");
        // A collection is found by the goods on the sales it settles.
        QTest::newRow("collection by goods settled") << 11 << std::vector{text("货品名称", "=乙货")}
                                                     << list("SK20240316001");
        QTest::newRow("collection type") << 11 << std::vector{choice("收款类型", 1)} << list("SK20240315001");
        QTest::newRow("receipt by supplier") << 20 << std::vector{choice("供应商", 1)}
                                             << list("JH20240302001 JH20240303001");
        QTest::newRow("payment by goods settled") << 21 << std::vector{text("货品名称", "%甲")} << list("FK20240320001");
        QTest::newRow("requisition by date") << 30 << std::vector{dates("2024-03-01", "2024-03-31")}
                                             << list("ZL20240310001");
        QTest::newRow("transfer by goods") << 32 << std::vector{text("货品名称", "=甲货")} << list("TB20240313001");
        QTest::newRow("expense by category") << 41 << std::vector{text("收支名称", "=水电")}
                                             << list("ZZ20240331001 ZZ20240405001 ZZ20240505001 ZZ20250115001");
        QTest::newRow("income by category") << 40 << std::vector{text("收支名称", "%利")} << list("SR20240308001");
        // A transfer has no lines, so a condition on line names matches no transfer.
        QTest::newRow("bank transfer has no lines") << 42 << std::vector{text("收支名称", "%房")} << QStringList();
    }
    void find()
    {
        QFETCH(int, code);
        QFETCH(std::vector<Condition>, conditions);
        QFETCH(QStringList, expected);
        // Fresh books for each row, so rows never see one another's data.
        TestBooks books;
        reportfix::MakeShop(books.db);
        // An empty optional would mean the search could not be built or run. That is checked
        // before the numbers are compared.
        const auto found = RunSearch(books.db, *SearchKindOfCode(code), conditions);
        QVERIFY(found);
        QCOMPARE(numbers(*found), expected);
    }

    // 开单人 survives a deleted employee; 总金额 is the amount, the cost of
    // a requisition, the sum of the lines of an expense, empty for a transfer.
    void resultColumns()
    {
        // Results are read field by field, not just by number.
        TestBooks books;
        reportfix::MakeShop(books.db);
        const auto sales = RunSearch(books.db, *SearchKindOfCode(10), {dates("2024-03-01", "2024-03-31")});
        QVERIFY(sales && sales->size() == 3);
        // Sales come back in number order, so index 0 is the first March sale.
        QCOMPARE((*sales)[0].issuer, QStringLiteral("店主"));
        QCOMPARE((*sales)[1].issuer, QStringLiteral("小王"));
        QCOMPARE((*sales)[1].date, d("2024-03-10"));
        // An issuer whose employee row no longer exists shows as empty text, and the row is still
        // returned.
        QCOMPARE((*sales)[2].issuer, QString());
        QCOMPARE(*(*sales)[2].total, 30.0);
        const auto expenses = RunSearch(books.db, *SearchKindOfCode(41), {text("收支名称", "%运")});
        QVERIFY(expenses && expenses->size() == 2);
        // The second matching expense totals 1290, the sum of its lines.
        QCOMPARE(*(*expenses)[1].total, 1290.0);
        // A requisition's total is its cost, 40 here.
        QCOMPARE(*(*RunSearch(books.db, *SearchKindOfCode(30), {dates("2024-02-01", "2024-02-28")}))[0].total, 40.0);
        // A transfer's total is an empty optional, not 0.
        QVERIFY(!(*RunSearch(books.db, *SearchKindOfCode(32), {text("货品名称", "%甲")}))[0].total);
        // An item the kind does not have is refused, not spliced.
        QVERIFY(!BuildSearch(*SearchKindOfCode(10), {choice("1=1 or 客户", 1)}));
    }

    // The window: the editor, the defined conditions, the messages and the
    // opening of the chosen result through the document registry.
    void window()
    {
        // The fixture supplies customers, goods and documents for the window to search.
        TestBooks books;
        reportfix::MakeShop(books.db);
        QStringList opened;
        // Stands in for the sales document window. Numbers with the "XS" prefix reach this opener,
        // which records them and reports success.
        documents::RegisterStoredOpener(QStringLiteral("XS"), [&](shell::Session&, QWidget*, const QString& number) {
            opened << number;
            return true;
        });
        reports::BusinessSearchWindow w(*books.session);
        auto* kinds = w.findChild<QComboBox*>(QStringLiteral("组合框_业务类别"));
        auto* items = w.findChild<QListWidget*>(QStringLiteral("列表框_定义条件"));
        auto* editor = w.findChild<QTabWidget*>(QStringLiteral("选择夹_条件项"));
        auto* defined = w.findChild<QTreeWidget*>(QStringLiteral("超级列表框_已定义条件"));
        QVERIFY(kinds && items && editor && defined);
        // The sales area is chosen at start, and it offers two kinds.
        QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("单选框_销售"))->isChecked());
        // No kind is selected yet, so there are no items and no editor.
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->currentIndex(), -1);
        QVERIFY(editor->isHidden());

        // Finding with no condition defined only shows a message.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮_查找")), Qt::LeftButton);
        QCOMPARE(books.messages.Last(), QStringLiteral("请设定条件！"));

        // This kind shows the same 8 items that conditionItems expects for code 11.
        w.ChooseKind(1); // 销售收款
        QCOMPARE(items->count(), 8);
        QCOMPARE(items->item(0)->text(), QStringLiteral("货品名称"));
        QCOMPARE(items->item(7)->text(), QStringLiteral("金额"));

        w.ChooseKind(0); // 销售出库
        // A text item opens editor page 0 and labels it with the item name and a full-width colon.
        w.SelectItem(0);
        QVERIFY(!editor->isHidden());
        QCOMPARE(editor->currentIndex(), 0);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("标签_项目"))->text(), QStringLiteral("货品名称："));
        w.findChild<QRadioButton*>(QStringLiteral("单选框_模糊数据"))->setChecked(true);
        auto* textBox = w.findChild<QLineEdit*>(QStringLiteral("编辑框_文本内容"));
        textBox->setText(QStringLiteral("abc"));
        // setText clears the modified flag. Setting it again makes the text look like a user's
        // edit before editingFinished fires.
        textBox->setModified(true);
        emit textBox->editingFinished();
        QCOMPARE(defined->topLevelItemCount(), 1);
        // The fuzzy option puts the partial marker in front of the text.
        QCOMPARE(defined->topLevelItem(0)->text(1), QStringLiteral("%abc"));

        // The date: a term sets the row, "不限" removes it.
        w.SelectItem(1);
        // A date item opens editor page 3.
        QCOMPARE(editor->currentIndex(), 3);
        auto* term = w.findChild<QComboBox*>(QStringLiteral("组合框_期限"));
        // Choosing a term defines the date at once. The date row goes right after the name row, as
        // conditionOrder requires.
        emit term->activated(1); // 一个月
        QCOMPARE(defined->topLevelItemCount(), 2);
        QCOMPARE(defined->topLevelItem(1)->text(0), QStringLiteral("日期"));
        QCOMPARE(defined->topLevelItem(1)->text(1), QStringLiteral(">2024-04-01，<2024-05-01"));
        // Index 0 removes the date row, which leaves only the name.
        emit term->activated(0); // 不限
        QCOMPARE(defined->topLevelItemCount(), 1);

        // An amount that is no number is refused; a list choice takes its text.
        w.SelectItem(7);
        auto* amountBox = w.findChild<QLineEdit*>(QStringLiteral("编辑框_金额"));
        // "1x" is not a number. The message appears and the condition count stays the same.
        amountBox->setText(QStringLiteral("1x"));
        emit amountBox->editingFinished();
        QCOMPARE(books.messages.Last(), QStringLiteral("金额不是有效的数值！"));
        QCOMPARE(defined->topLevelItemCount(), 1);
        w.SelectItem(2); // 客户
        auto* choiceBox = w.findChild<QComboBox*>(QStringLiteral("组合框_条件选择"));
        // One entry per fixture customer.
        QCOMPARE(choiceBox->count(), 3);
        emit choiceBox->activated(0);
        // The row shows the chosen customer's name rather than its key. It sits at index 1, since
        // the date row is gone.
        QCOMPARE(defined->topLevelItem(1)->text(1), QStringLiteral("客户甲"));

        // Back to the name item: its condition comes back into the editor.
        w.SelectItem(0);
        // Going back to an item reloads its defined condition into the editor, including the fuzzy
        // option.
        QCOMPARE(textBox->text(), QStringLiteral("abc"));
        QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("单选框_模糊数据"))->isChecked());
        // Editing again replaces the name condition with "%货" and keeps its position.
        textBox->setText(QStringLiteral("货"));
        textBox->setModified(true);
        emit textBox->editingFinished();

        // The name and customer conditions together find three sales.
        w.Find();
        QCOMPARE(w.Results()->DataRowCount(), 3);
        QCOMPARE(w.Results()->TextAt(2, 0), QStringLiteral("XS20240312001"));
        // Open needs a current row. Without one it only shows a message.
        w.Open();
        QCOMPARE(books.messages.Last(), QStringLiteral("请选择打开单号！"));
        auto* results = w.findChild<QTableView*>(QStringLiteral("超级列表框_查找结果"));
        // Making row 2 current is enough for 打开 to pass that row's number to the registered
        // opener.
        results->setCurrentIndex(w.Results()->index(2, 0));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮_打开")), Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("XS20240312001")});

        // An operator without the sales permission is refused before the window opens.
        books.db.ExecuteSql(QStringLiteral("insert into 员工类别 (员工类别) values ('收银')"));
        // The new employee category has no permissions, so this operator's Open is refused before
        // any opener is called.
        books.session->CurrentOperator = QStringLiteral("收银");
        w.Open();
        // The opener was not called again, so the list still holds only the earlier number.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(books.messages.Last(), QStringLiteral("权限不够！"));
    }

    // A text beyond the bound is refused with its length, never searched to
    // find nothing: the condition already defined stays as it was.
    void longTextRefused()
    {
        // The fixture data gives the earlier "%货" condition its five results.
        TestBooks books;
        reportfix::MakeShop(books.db);
        reports::BusinessSearchWindow w(*books.session);
        // Sales kind, name item, fuzzy option: the same editor state as in window().
        w.ChooseKind(0);
        w.SelectItem(0);
        w.findChild<QRadioButton*>(QStringLiteral("单选框_模糊数据"))->setChecked(true);
        auto* textBox = w.findChild<QLineEdit*>(QStringLiteral("编辑框_文本内容"));
        auto* defined = w.findChild<QTreeWidget*>(QStringLiteral("超级列表框_已定义条件"));
        // Sets the text, marks it modified and fires editingFinished, as a user's edit would.
        const auto typeText = [&](const QString& text) {
            textBox->setText(text);
            textBox->setModified(true);
            emit textBox->editingFinished();
        };
        typeText(QStringLiteral("货"));
        // Far past the bound, this text is refused. The message quotes its length.
        typeText(QString(17000, QChar(0x8D27)));
        QCOMPARE(books.messages.Last(), QStringLiteral("查找内容最多100个字，现在是17000个字，请缩短后再查找！"));
        // The refused text leaves the earlier condition untouched.
        QCOMPARE(defined->topLevelItem(0)->text(1), QStringLiteral("%货"));
        w.Find();
        // Finding still works with the kept condition and returns five sales.
        QCOMPARE(w.Results()->DataRowCount(), 5);
        // A text of exactly MaxConditionText characters is accepted, so the bound is inclusive.
        typeText(QString(MaxConditionText, QChar(0x8D27)));
        QCOMPARE(defined->topLevelItem(0)->text(1), QLatin1Char('%') + QString(MaxConditionText, QChar(0x8D27)));
        // The parser refuses one character past the bound, even with the partial marker in front.
        QVERIFY(!ParseTextValue(QLatin1Char('%') + QString(MaxConditionText + 1, QChar(0x8D27))));
    }
};

// Builds main() and creates the application object that the widgets need.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
