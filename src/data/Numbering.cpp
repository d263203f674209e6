#include "data/Numbering.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"

#include <QRegularExpression>
#include <algorithm>

namespace data {

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QString NewDocumentNumber(Database& db, const QString& table, const QString&, const QDate& date)
{
    const QString prefix = PrefixOf(table);
    if (prefix.isEmpty() || !date.isValid())
        return {};
    const QString stem = prefix + DateText(date);
    // A range over the unique 单号 index: prefix + date + three digits.
    const QVariant highest = db.Scalar(
        QStringLiteral("select max(cast(substr(单号, 11, 3) as integer)) from %1 "
                       "where 单号 between ? and ? and length(单号)=13")
            .arg(table),
        {stem + QStringLiteral("000"), stem + QStringLiteral("999")});
    if (!highest.isValid())
        return {};
    // A number deleted that day is not handed out again (books without
    // the deletion log have deleted nothing).
    const QVariant deleted = db.Scalar(
        QStringLiteral("select max(cast(substr(单号, 11, 3) as integer)) from 删除记录 "
                       "where 单号 between ? and ? and length(单号)=13"),
        {stem + QStringLiteral("000"), stem + QStringLiteral("999")});
    qint64 last = highest.isNull() ? 0 : highest.toLongLong();
    if (deleted.isValid() && !deleted.isNull())
        last = std::max(last, deleted.toLongLong());
    const qint64 next = last + 1;
    if (next > 999)
        return {};
    return DateText(date) + QString::number(next + 1000).right(3);
}

namespace {

// Prefix, eight-digit date and a sequence from 001 to 999: anything else (the
// bare prefix of a full day, a text typed or crafted) is never stored as a
// number.
bool wellFormed(const QString& number, const QString& prefix)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{8}[0-9]{3}$"));
    return number.startsWith(prefix) && form.match(number).hasMatch() && !number.endsWith(QStringLiteral("000"));
}

} // namespace

QString FreeDocumentNumber(Database& db, const QString& table, const QString& number, const QDate& date,
                           const QString& ownNumber)
{
    if (!number.isEmpty() && number == ownNumber)
        return number;
    if (wellFormed(number, PrefixOf(table))) {
        const QVariant taken =
            db.Scalar(QStringLiteral("select count(*) from %1 where 单号=?").arg(table), {number});
        const QVariant deleted =
            db.Scalar(QStringLiteral("select count(*) from 删除记录 where 单号=?"), {number});
        const bool wasDeleted = deleted.isValid() && deleted.toLongLong() > 0;
        if (taken.isValid() && taken.toLongLong() == 0 && !wasDeleted)
            return number;
    }
    // One more than the highest stored sequence is never taken.
    const QString next = NewDocumentNumber(db, table, QStringLiteral("日期"), date);
    return next.isEmpty() ? QString() : PrefixOf(table) + next;
}

QString HeaderTableOf(const QString& prefix)
{
    const DocumentKindInfo* kind = KindOfPrefix(prefix);
    return kind ? kind->headerTable : QString();
}

QString PrefixOf(const QString& headerTable)
{
    const DocumentKindInfo* kind = KindOfTable(headerTable);
    return kind ? kind->prefix : QString();
}

QString NewDocumentNumberFor(Database& db, const QString& prefix, const QDate& date)
{
    const QString table = HeaderTableOf(prefix);
    if (table.isEmpty())
        return {};
    const QString next = NewDocumentNumber(db, table, QStringLiteral("日期"), date);
    return next.isEmpty() ? QString() : prefix + next;
}

} // namespace data
