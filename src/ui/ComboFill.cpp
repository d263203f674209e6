/*
 * Fills combo boxes from a table name or from SQL. Each item's text is column 1, its data column
 * 0, and its code is stored under ComboCodeRole when a code column exists. Boxes whose source
 * table is a choice table then get type-to-find. The finders look up items by text, ignoring
 * leading spaces, or by key.
 */
#include "ui/ComboFill.h"

#include "data/RecordSet.h"
#include "ui/ComboFind.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace ui {

namespace {

// The table a "select ... from T ..." reads; empty when there is none.
QString tableOfQuery(const QString& sql)
{
    // Only the first table after "from" is taken: "select * from 客户资料 where …" gives 客户资料, and a
    // join gives its first table.
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([^\\s,;()]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The column holding the record's code (编码, 货品编码); -1 when none.
int codeColumn(const data::RecordSet& rs)
{
    // 编码 is tried before 货品编码, and the first one found wins.
    for (const char* name : {"编码", "货品编码"}) {
        const int i = rs.FieldIndex(QString::fromUtf8(name));
        if (i >= 0)
            return i;
    }
    return -1;
}

QString withoutLeadingBlanks(const QString& s)
{
    int i = 0;
    // Only spaces are stripped, not other blanks.
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

} // namespace

void FillComboFromTable(data::Database& db, const QString& table, QComboBox* combo)
{
    FillComboFromSource(db, table, combo, false);
}

void FillComboFromSource(data::Database& db, const QString& tableOrSql, QComboBox* combo, bool isSql,
                         const QVariantList& params)
{
    if (!combo)
        return;
    // Blocks the box's signals during clear and addItem, so connected slots see no passing index
    // changes; the blocker releases them on return.
    const QSignalBlocker block(combo);
    combo->clear();
    data::RecordSet rs(db);
    // Windows keep item positions (default salesperson, warehouse), so a
    // table's order must be fixed: its key, column 0 of every master table.
    const bool open = isSql ? rs.OpenRecordSet(tableOrSql, data::RecordSet::Sql, params)
                            : rs.OpenRecordSet(QStringLiteral("select * from %1 order by 1").arg(tableOrSql));
    if (open) {
        const int code = codeColumn(rs);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            // Every source must put the key first and the name second.
            combo->addItem(rs.GetText(1), rs.GetInt(0));
            if (code >= 0)
                combo->setItemData(combo->count() - 1, rs.GetText(code), ComboCodeRole);
        }
    }
    // Left unselected, and empty as well when the open failed.
    combo->setCurrentIndex(-1);
    // For SQL, the choice test uses the table read by the query.
    if (IsChoiceTable(isSql ? tableOfQuery(tableOrSql) : tableOrSql))
        EnableComboFind(combo);
}

bool IsChoiceTable(const QString& table)
{
    static const QStringList choices = {QStringLiteral("客户资料"), QStringLiteral("供应商资料"),
                                        QStringLiteral("物流公司"), QStringLiteral("现金银行"),
                                        QStringLiteral("货品资料")};
    return choices.contains(table);
}

QString FindComboItemText(const QString& text, const QComboBox* combo)
{
    const int i = FindComboItemIndex(text, combo);
    return i < 0 ? QString() : combo->itemText(i);
}

int FindComboItemIndex(const QString& text, const QComboBox* combo)
{
    if (!combo)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (withoutLeadingBlanks(combo->itemText(i)) == text)
            return i;
    return -1;
}

int FindComboItemKey(int key, const QComboBox* combo)
{
    if (!combo)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == key)
            return i;
    return -1;
}

int SelectedComboKey(const QComboBox* combo)
{
    // Nothing selected returns 0, the same value as an item whose key is 0.
    if (!combo || combo->currentIndex() < 0)
        return 0;
    return combo->itemData(combo->currentIndex()).toInt();
}

} // namespace ui
