/*
 * Answers position queries over a document header table, ordered by 日期 then 单号 with NULL dates
 * first: the count, the number at a 0-based offset, the next or previous number by row comparison,
 * whether any row exists, and the offset of a given number. Each function runs one scalar query.
 * The table name is formatted into the SQL text, and all other values are bound as parameters.
 */
#include "documents/DocumentPositions.h"

#include "data/Database.h"
#include "data/Numbering.h"

namespace documents {

int DocumentCount(data::Database& db, const QString& table)
{
    return int(db.ScalarInt(QStringLiteral("select count(*) from %1").arg(table)));
}

QString DocumentNumberAt(data::Database& db, const QString& table, int position)
{
    // A negative offset is turned away here instead of reaching OFFSET; an offset past the end
    // finds no row and yields empty text.
    if (position < 0)
        return {};
    return db.ScalarText(QStringLiteral("select 单号 from %1 order by 日期 asc, 单号 asc limit 1 offset ?").arg(table),
                         {position});
}

QString NeighbourNumber(data::Database& db, const QString& table, const QString& number, bool before)
{
    const QVariant date = db.Scalar(QStringLiteral("select 日期 from %1 where 单号=?").arg(table), {number});
    // A missing row gives an invalid value and a NULL date gives a null one. Both return empty,
    // because a row comparison against NULL would match nothing.
    if (!date.isValid() || date.isNull())
        return {};
    const QString sql = before ? QStringLiteral("select 单号 from %1 where (日期, 单号) < (?, ?) "
                                                "order by 日期 desc, 单号 desc limit 1")
                               : QStringLiteral("select 单号 from %1 where (日期, 单号) > (?, ?) "
                                                "order by 日期 asc, 单号 asc limit 1");
    return db.ScalarText(sql.arg(table), {date, number});
}

bool AnyDocument(data::Database& db, const QString& table)
{
    return db.ScalarInt(QStringLiteral("select exists (select 1 from %1)").arg(table)) != 0;
}

int DocumentPosition(data::Database& db, const QString& table, const QString& number)
{
    const QVariant date = db.Scalar(QStringLiteral("select 日期 from %1 where 单号=?").arg(table), {number});
    if (!date.isValid())
        return -1;
    // With a NULL date, only NULL-dated rows with a smaller number come before it; for NULL-dated
    // A, B and C, C gets position 2.
    if (date.isNull())
        return int(db.ScalarInt(
            QStringLiteral("select count(*) from %1 where 日期 is null and 单号<?").arg(table), {number}));
    // NULL dates sort first.
    return int(db.ScalarInt(QStringLiteral("select count(*) from %1 where 日期 is null or 日期<? "
                                           "or (日期=? and 单号<?)")
                                .arg(table),
                            {date, date, number}));
}

} // namespace documents
