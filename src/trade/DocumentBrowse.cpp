/*
 * Orders a document header table by date, then by number, so a document can be reached by position
 * and a position found for a number. It also picks a document number that is still free. The table
 * name is spliced into the SQL with arg(), while values are bound.
 */
#include "trade/DocumentBrowse.h"

#include "data/Database.h"
#include "data/Numbering.h"

namespace trade {

int DocumentCount(data::Database& db, const QString& table)
{
    return int(db.ScalarInt(QStringLiteral("select count(*) from %1").arg(table)));
}

// The position is zero-based and maps to the offset. A negative position returns empty text
// without a query.
QString DocumentNumberAt(data::Database& db, const QString& table, int position)
{
    if (position < 0)
        return {};
    return db.ScalarText(QStringLiteral("select 单号 from %1 order by 日期 asc, 单号 asc limit 1 offset ?").arg(table),
                         {position});
}

// Counts the rows that sort before the document in DocumentNumberAt's order. Example: with (null,
// A1), (d1, B1) and (d1, B2), B2 has 1 null-dated row plus 1 row on d1 with a lower number, so it
// sits at position 2. A missing row gives an invalid QVariant and returns -1.
int DocumentPosition(data::Database& db, const QString& table, const QString& number)
{
    const QVariant date = db.Scalar(QStringLiteral("select 日期 from %1 where 单号=?").arg(table), {number});
    if (!date.isValid())
        return -1;
    if (date.isNull())
        return int(db.ScalarInt(
            QStringLiteral("select count(*) from %1 where 日期 is null and 单号<?").arg(table), {number}));
    // NULL dates sort first.
    return int(db.ScalarInt(QStringLiteral("select count(*) from %1 where 日期 is null or 日期<? "
                                           "or (日期=? and 单号<?)")
                                .arg(table),
                            {date, date, number}));
}

// ownNumber never counts as taken, so a re-saved document keeps its number. The fallback scan
// builds suffixes from seq + 1000, so 7 becomes "007". If all 999 are taken, the day's first
// number is returned even though it is taken.
QString FreeDocumentNumber(data::Database& db, const QString& table, const QString& prefix, const QDate& date,
                           const QString& proposed, const QString& ownNumber)
{
    auto taken = [&](const QString& n) {
        return n != ownNumber && db.ScalarInt(QStringLiteral("select count(*) from %1 where 单号=?").arg(table), {n}) > 0;
    };
    if (!proposed.isEmpty() && !taken(proposed))
        return proposed;
    const QString first = prefix + data::NewDocumentNumber(db, table, QStringLiteral("日期"), date);
    if (!taken(first))
        return first;
    // The day's count can point at a taken number when documents moved between dates.
    const QString head = prefix + data::DateText(date);
    for (int seq = 1; seq <= 999; ++seq) {
        const QString n = head + QString::number(seq + 1000).right(3);
        if (!taken(n))
            return n;
    }
    return first;
}

} // namespace trade
