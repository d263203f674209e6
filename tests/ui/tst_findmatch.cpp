/*
 * Tests how a typed search is ranked against a code, a name and the name's pinyin initials, how
 * the initials themselves are built, and how an editable partner combo box picks a row when
 * editing finishes. The rank and initials tests are data-driven: each _data method declares
 * columns and rows, and Qt runs the paired test once per row, fetching values by column name. The
 * combo tests build a fresh TestBooks database each time, insert rows, fill a combo from a table
 * and then drive its line edit. Rank 0 is a code prefix, 1 a name or initials prefix, 2 a match
 * inside any of them, and -1 no match.
 */
#include "TestBooks.h"
#include "ui/ComboFill.h"
#include "ui/ComboFind.h"
#include "ui/FindMatch.h"
#include "ui/PinyinInitials.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// Finding goods, partners and accounts by code, name and pinyin initials.
class FindMatchTest : public QObject {
    Q_OBJECT
private slots:
    void rank_data();
    void rank();
    void initials_data();
    void initials();
    void partnerComboFindsByTyping_data();
    void partnerComboFindsByTyping();
    void otherCombosStayPlainLists();
};

void FindMatchTest::rank_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rank");
    // Codes first: the written search by code keeps its place.
    QTest::newRow("code prefix") << "kl" << "KL001" << "可乐" << 0;
    // "g00" matches the start of "G000123", so the code comparison ignores case.
    QTest::newRow("code prefix any case") << "g00" << "G000123" << "货品123号" << 0;
    QTest::newRow("name prefix") << "可乐" << "C1" << "可乐批发" << 1;
    // Upper-case "KL" still matches the start of the initials of 可乐批发, so the initials comparison
    // ignores case as well.
    QTest::newRow("initials prefix") << "KL" << "C1" << "可乐批发" << 1;
    QTest::newRow("name inside") << "批发" << "C1" << "可乐批发" << 2;
    QTest::newRow("initials inside") << "pf" << "C1" << "可乐批发" << 2;
    // "001" sits inside KL001 but not at its start, so it ranks 2 rather than 0.
    QTest::newRow("code inside") << "001" << "KL001" << "可乐" << 2;
    // The blanks are trimmed before matching, so " kl " ranks like "kl". C1 does not start with
    // it, so the rank comes from the initials prefix.
    QTest::newRow("blanks around typed") << " kl " << "C1" << "可乐" << 1;
    QTest::newRow("no match") << "xyz" << "KL001" << "可乐" << -1;
    // An empty string would be a prefix of everything, so it is expected to match nothing.
    QTest::newRow("empty text finds nothing") << "" << "KL001" << "可乐" << -1;
}

void FindMatchTest::rank()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, rank);
    // The initials are computed by the caller and passed in, so MatchRank does not derive them
    // from the name itself.
    QCOMPARE(ui::MatchRank(typed, code, name, ui::PinyinInitials(name)), rank);
}

void FindMatchTest::initials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initials");
    QTest::newRow("chinese") << "可口可乐" << "kkkl";
    // Characters that are not Chinese, including the space and the digits, pass through unchanged
    // apart from being lowered.
    QTest::newRow("mixed, lower case") << "可乐 500ML" << "kl 500ml";
    QTest::newRow("latin only") << "Cola" << "cola";
    QTest::newRow("empty") << "" << "";
}

void FindMatchTest::initials()
{
    QFETCH(QString, text);
    QFETCH(QString, initials);
    QCOMPARE(ui::PinyinInitials(text), initials);
}

void FindMatchTest::partnerComboFindsByTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("by code") << "c0002" << "王记批发";
    QTest::newRow("by initials") << "wj" << "王记批发";
    QTest::newRow("by name part") << "超市" << "可乐超市";
    // With 王记批发 recoded to KL9, "kl" is a code prefix for it (rank 0) but only an initials prefix
    // for 可乐超市 (rank 1), so the lower rank wins.
    QTest::newRow("code beats initials") << "kl" << "王记批发";
    QTest::newRow("nothing matches: choice kept") << "xyz" << "可乐超市";
}

void FindMatchTest::partnerComboFindsByTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    TestBooks books;
    QVERIFY(books.IsValid());
    for (const auto& [name, code] : {std::pair{"可乐超市", "C0001"}, std::pair{"王记批发", "C0002"}})
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID) values (?, ?, 1)"),
                                    {QString::fromUtf8(name), QString::fromUtf8(code)}));
    // 王记批发 also answers "kl" through a code that starts with it.
    QVERIFY(books.db.ExecuteSql(QStringLiteral("update 客户资料 set 编码='KL9' where 名称='王记批发'")));
    // The update above gave 王记批发 the code KL9. Only the by-code row restores C0002, so that
    // "c0002" has a code to match.
    if (typed == QLatin1String("c0002"))
        QVERIFY(books.db.ExecuteSql(QStringLiteral("update 客户资料 set 编码='C0002' where 名称='王记批发'")));

    QComboBox combo;
    ui::FillComboFromTable(books.db, QStringLiteral("客户资料"), &combo);
    QVERIFY(ui::HasComboFind(&combo));
    // A freshly filled combo has no selection.
    QCOMPARE(combo.currentIndex(), -1);
    // Setting row 0 gives a prior choice, so the no-match row can check that this choice survives.
    combo.setCurrentIndex(0); // 可乐超市
    QSignalSpy activated(&combo, &QComboBox::activated);
    combo.lineEdit()->setText(typed);
    // Emitting editingFinished directly stands in for the user leaving the box, which is when the
    // find runs.
    emit combo.lineEdit()->editingFinished();
    QCOMPARE(combo.currentText(), chosen);
    QCOMPARE(combo.lineEdit()->text(), chosen);
    // Whenever the result is 可乐超市, the row already chosen, no activation is expected. Any other
    // result should fire activated exactly once.
    QCOMPARE(activated.count(), chosen == QStringLiteral("可乐超市") ? 0 : 1);
}

void FindMatchTest::otherCombosStayPlainLists()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    QComboBox roles;
    ui::FillComboFromTable(books.db, QStringLiteral("员工类别"), &roles);
    // A combo filled from 员工类别 stays non-editable, so it gets no find behaviour.
    QVERIFY(!roles.isEditable());
    QComboBox accounts;
    ui::FillComboFromSource(books.db, QStringLiteral("select * from 现金银行 where 从属于=0"), &accounts, true);
    QVERIFY(ui::HasComboFind(&accounts));
    QCOMPARE(accounts.currentIndex(), -1);
    // The account combo has find behaviour but starts with no selection and no text.
    QVERIFY(accounts.lineEdit()->text().isEmpty());
}

QTEST_MAIN(FindMatchTest)
#include "tst_findmatch.moc"
