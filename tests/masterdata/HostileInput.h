#pragma once

// Texts a user (or a pasted spreadsheet) may put into any box, and the
// checks that the books came through them whole: every table still there,
// no infinite number in any column.

#include "data/Database.h"
#include "data/RecordSet.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <optional>
#include <utility>

namespace hostile {

inline QList<std::pair<const char*, QString>> Texts()
{
    QString withNul = QStringLiteral("甲");
    withNul += QChar(0);
    withNul += QStringLiteral("乙");
    return {
        {"single quote", QStringLiteral("O'Brien")},
        {"double quote", QStringLiteral("他说\"好\"")},
        {"percent", QStringLiteral("100%")},
        {"underscore", QStringLiteral("a_b")},
        {"comment", QStringLiteral("-- 注释")},
        {"sql fragment", QStringLiteral("x'); drop table 客户资料; --")},
        {"sql fragment double", QStringLiteral("\"; delete from 货品资料; --")},
        {"long", QString(10000, QChar(0x957F))},
        {"long mixed", QStringLiteral("a'%_\"").repeated(2000)},
        {"tab", QStringLiteral("a\tb")},
        {"newline", QStringLiteral("a\nb")},
        {"nul inside", withNul},
        {"escape", QStringLiteral("\x1b[31m红")},
        {"full-width digits", QStringLiteral("１２３")},
        {"1e309", QStringLiteral("1e309")},
        {"NaN", QStringLiteral("NaN")},
        {"-0", QStringLiteral("-0")},
        {"inf", QStringLiteral("inf")},
        {"-inf", QStringLiteral("-inf")},
        {"empty", QString()},
    };
}

// The number a hostile text stands for where a number is typed: the
// full-width digits of a Chinese input method read as 123, "-0" as 0; every
// other text is no number.
inline std::optional<double> Number(const QString& text)
{
    if (text == QStringLiteral("１２３"))
        return 123.0;
    if (text == QStringLiteral("-0"))
        return 0.0;
    return std::nullopt;
}

// One row per hostile text, in a column named "text".
inline void AddRows()
{
    QTest::addColumn<QString>("text");
    for (const auto& [tag, text] : Texts())
        QTest::newRow(tag) << text;
}

inline QStringList Tables(data::Database& db)
{
    QStringList names;
    data::RecordSet rs(db);
    rs.OpenRecordSet(QStringLiteral("select name from sqlite_master where type='table' order by name"),
                     data::RecordSet::Sql);
    for (; !rs.IsEOF(); rs.MoveNext())
        names << rs.Value(0).toString();
    return names;
}

inline QMap<QString, qint64> RowCounts(data::Database& db)
{
    QMap<QString, qint64> counts;
    for (const QString& t : Tables(db))
        if (!t.startsWith(QLatin1String("sqlite_"))) // bookkeeping of the keys, not of the shop
            counts[t] = db.ScalarInt(QStringLiteral("select count(*) from \"%1\"").arg(t));
    return counts;
}

// "table.column: n" for every column holding numbers beyond ±1e300 (an
// infinity reads back as such); empty when there is none.
inline QStringList NonFiniteCells(data::Database& db)
{
    QStringList found;
    for (const QString& t : Tables(db)) {
        if (t.startsWith(QLatin1String("sqlite_")))
            continue;
        QStringList columns;
        {
            data::RecordSet rs(db);
            rs.OpenRecordSet(QStringLiteral("select name from pragma_table_info(?)"), data::RecordSet::Sql, {t});
            for (; !rs.IsEOF(); rs.MoveNext())
                columns << rs.Value(0).toString();
        }
        for (const QString& c : columns) {
            const qint64 n = db.ScalarInt(
                QStringLiteral("select count(*) from \"%1\" where typeof(\"%2\")='real' and \"%2\" not between -1e300 and 1e300")
                    .arg(t, c));
            if (n)
                found << QStringLiteral("%1.%2: %3").arg(t, c).arg(n);
        }
    }
    return found;
}

} // namespace hostile
