/*
 * Tests the helpers that fill combo boxes and tree widgets from database tables, using fresh test
 * books each time. Combos come out sorted by key with the key as item data, trees are built from
 * parent keys, and bad sources leave the widget empty. A tree can also be copied into an indented
 * combo. shape and the item helpers turn widgets into comparable text and keys, and
 * storeCategories replaces the 货品类别 rows that the tree tests read through kCategorySql.
 */
#include "TestBooks.h"
#include "ui/ComboFill.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QtTest>

namespace {

// "A(B(D),C),E": names in tree order, children in parentheses.
QString shape(const QTreeWidgetItem* item)
{
    // Recursion writes each item's children in parentheses after it, so a three-level tree reads
    // 甲(乙(丁),丙).
    QString s = item->text(0);
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << shape(item->child(i));
        s += QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return s;
}

// Top-level items are joined by commas; an empty tree gives an empty string.
QString shape(const QTreeWidget& tree)
{
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << shape(tree.topLevelItem(i));
    return top.join(QLatin1Char(','));
}

QStringList itemTexts(const QComboBox& combo)
{
    QStringList t;
    for (int i = 0; i < combo.count(); ++i)
        t << combo.itemText(i);
    return t;
}

QList<int> itemKeys(const QComboBox& combo)
{
    // An item without data reads as 0 through QVariant::toInt.
    QList<int> k;
    for (int i = 0; i < combo.count(); ++i)
        k << combo.itemData(i).toInt();
    return k;
}

// Category rows "key:name:parent", replacing the starting records.
bool storeCategories(TestBooks& books, const QStringList& rows)
{
    // All rows are deleted first so only the given categories exist; the first failing statement
    // stops the loop and returns false.
    if (!books.db.ExecuteSql(QStringLiteral("delete from 货品类别")))
        return false;
    for (const QString& row : rows) {
        // Fields are key, name and parent in that order, and each row needs all three.
        const QStringList f = row.split(QLatin1Char(':'));
        if (!books.db.ExecuteSql(QStringLiteral("insert into 货品类别 (类别ID, 货品类别, 父项目) values (?, ?, ?)"),
                                 {f[0].toInt(), f[1], f[2].toInt()}))
            return false;
    }
    return true;
}

// Rows are ordered by parent key, then by own key, so a child can come before its parent when the
// parent's own parent key is larger, which the tree tests rely on.
const QString kCategorySql = QStringLiteral("select * from 货品类别  order by 父项目 asc, 类别ID asc");

void fillCategories(TestBooks& books, QTreeWidget& tree, bool expand)
{
    ui::FillTreeFromTable(books.db, kCategorySql, QStringLiteral("类别ID"), QStringLiteral("货品类别"),
                          QStringLiteral("父项目"), &tree, expand);
}

} // namespace

class TestFillers : public QObject {
    Q_OBJECT

private slots:
    // Items follow the key, not the order rows were written, and carry it.
    void comboFromTable()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(books.db.ExecuteSql(QStringLiteral("delete from 仓库资料")));
        for (const auto& [key, name] : std::vector<std::pair<int, QString>>{{7, "南仓"}, {3, "北仓"}, {5, "东仓"}})
            QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库ID, 仓库名称) values (?, ?)"),
                                        {key, name}));
        QComboBox combo;
        // The old item is current before the spy starts, so the fill must remove it without
        // emitting currentIndexChanged.
        combo.addItem(QStringLiteral("旧项"));
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        ui::FillComboFromTable(books.db, QStringLiteral("仓库资料"), &combo);
        QCOMPARE(itemTexts(combo), (QStringList{"北仓", "东仓", "南仓"}));
        QCOMPARE(itemKeys(combo), (QList<int>{3, 5, 7}));
        QCOMPARE(combo.currentIndex(), -1); // a required choice is still to be made
        QCOMPARE(changed.count(), 0);
        // With nothing chosen the selected key is 0; key 5 sits at index 1.
        QCOMPARE(ui::SelectedComboKey(&combo), 0);
        QCOMPARE(ui::FindComboItemKey(5, &combo), 1);
    }

    void comboFromSource()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(books.db.ExecuteSql(QStringLiteral("delete from 现金银行")));
        QVERIFY(books.db.ExecuteSql(
            QStringLiteral("insert into 现金银行 (帐户ID, 帐户名称, 从属于) values (1, '现金', 0), (2, '零钱', 1), "
                           "(3, '银行', 0)")));
        QComboBox combo;
        // Here the source is a statement with a bound 0 and the flag is true; below, a bare table
        // name with false yields all three rows.
        ui::FillComboFromSource(books.db, QStringLiteral("select * from 现金银行 where 从属于=?"), &combo, true, {0});
        QCOMPARE(itemTexts(combo), (QStringList{"现金", "银行"}));
        QCOMPARE(itemKeys(combo), (QList<int>{1, 3}));

        ui::FillComboFromSource(books.db, QStringLiteral("现金银行"), &combo, false);
        QCOMPARE(itemTexts(combo), (QStringList{"现金", "零钱", "银行"}));

        // A source that cannot be opened leaves the combo empty.
        ui::FillComboFromSource(books.db, QStringLiteral("没有的表"), &combo, false);
        // Each failed fill also removes the three items left by the fill before it.
        QCOMPARE(combo.count(), 0);
        ui::FillComboFromSource(books.db, QStringLiteral("select * from"), &combo, true);
        QCOMPARE(combo.count(), 0);
    }

    void tree_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain three levels") << QStringList{"1:甲:0", "2:乙:1", "3:丙:1", "4:丁:2"} << "甲(乙(丁),丙)";
        // Parent 9 has no row, so 乙 goes to the top with its child 丙 under it.
        QTest::newRow("parent key no row has goes to top") << QStringList{"1:甲:0", "2:乙:9", "3:丙:2"}
                                                           << "甲,乙(丙)";
        // 乙 (key 2) was moved under 戊 (key 5): its child 丙 comes before it
        // and pulls it forward under its own placed parent.
        QTest::newRow("re-parented parent found forward")
            << QStringList{"5:戊:0", "3:丙:2", "2:乙:5"} << "戊(乙(丙))";
        // The pulled-forward parent goes to the top when its own parent is
        // not placed yet; it is placed once only.
        QTest::newRow("forward parent without placed parent")
            << QStringList{"2:乙:3", "3:丙:4", "4:丁:9"} << "丙(乙),丁";
        // Each row of a cycle is placed once: 甲 ends on top with 乙 under it.
        QTest::newRow("two-row cycle ends") << QStringList{"1:甲:2", "2:乙:1"} << "甲(乙)";
        // 甲 names itself as parent and still goes to the top, with 乙 under it.
        QTest::newRow("own parent ends") << QStringList{"1:甲:1", "2:乙:1"} << "甲(乙)";
        QTest::newRow("empty table") << QStringList{} << "";
    }
    void tree()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(storeCategories(books, rows));
        QTreeWidget tree;
        // The old item shows that the fill clears the tree first.
        new QTreeWidgetItem(&tree, QStringList{"旧项"});
        fillCategories(books, tree, false);
        QCOMPARE(shape(tree), expected);
        // Every row appears exactly once, carrying its key.
        QStringList placed, stored;
        // Keys and names read back from every item must match the stored rows one for one, so no
        // row is lost or doubled.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            placed << QStringLiteral("%1:%2").arg(ui::TreeItemKey(*it)).arg((*it)->text(0));
        for (const QString& r : rows)
            stored << r.section(QLatin1Char(':'), 0, 1);
        placed.sort();
        stored.sort();
        QCOMPARE(placed, stored);
    }

    void treeExpandFlag()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(storeCategories(books, {"1:甲:0", "2:乙:1", "3:丙:2", "4:丁:0"}));
        QTreeWidget tree;
        fillCategories(books, tree, true);
        // With expand on, items that have children are opened; refilling with expand off leaves
        // them closed.
        QVERIFY(ui::FindTreeItemByKey(&tree, 1)->isExpanded());
        QVERIFY(ui::FindTreeItemByKey(&tree, 2)->isExpanded());
        QVERIFY(!ui::FindTreeItemByKey(&tree, 4)->isExpanded()); // no child
        fillCategories(books, tree, false);
        QVERIFY(!ui::FindTreeItemByKey(&tree, 1)->isExpanded());
    }

    void treeFromBadSqlIsEmpty()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QTreeWidget tree;
        new QTreeWidgetItem(&tree, QStringList{"旧项"});
        // Key, name and parent are given here as column indices 0, 1 and 2; the bad table still
        // removes the old item.
        ui::FillTreeFromTable(books.db, QStringLiteral("select * from 没有的表"), 0, 1, 2, &tree, false);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    // The combo shows the hierarchy by two blanks per level.
    void treeToCombo()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(storeCategories(books, {"1:甲:0", "2:乙:1", "3:丙:2", "4:丁:0"}));
        QTreeWidget tree;
        fillCategories(books, tree, false);
        QComboBox combo;
        // Each level adds two spaces in front, keys follow tree order 1, 2, 3, 4, and nothing is
        // selected.
        ui::TreeToCombo(&tree, &combo);
        QCOMPARE(itemTexts(combo), (QStringList{"甲", "  乙", "    丙", "丁"}));
        QCOMPARE(itemKeys(combo), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(combo.currentIndex(), -1);

        // The search compares item texts without their leading blanks and returns the full
        // indented text, so a search text that includes the blanks finds nothing.
        QCOMPARE(ui::FindComboItemText(QStringLiteral("丙"), &combo), QStringLiteral("    丙"));
        QCOMPARE(ui::FindComboItemText(QStringLiteral("甲"), &combo), QStringLiteral("甲"));
        QCOMPARE(ui::FindComboItemText(QStringLiteral("  乙"), &combo), QString()); // compared without blanks
        QCOMPARE(ui::FindComboItemText(QStringLiteral("戊"), &combo), QString());
        // 丁 is the fourth item, so its index is 3.
        QCOMPARE(ui::FindComboItemIndex(QStringLiteral("丁"), &combo), 3);
    }
};

QTEST_MAIN(TestFillers)
#include "tst_fillers.moc"
