#include "data/Numbering.h"

#include "data/Database.h"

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
    const qint64 next = (highest.isNull() ? 0 : highest.toLongLong()) + 1;
    if (next > 999)
        return {};
    return DateText(date) + QString::number(next + 1000).right(3);
}

QString FreeDocumentNumber(Database& db, const QString& table, const QString& number, const QDate& date,
                           const QString& ownNumber)
{
    if (!number.isEmpty()) {
        if (number == ownNumber)
            return number;
        const QVariant taken =
            db.Scalar(QStringLiteral("select count(*) from %1 where 单号=?").arg(table), {number});
        if (taken.isValid() && taken.toLongLong() == 0)
            return number;
    }
    // One more than the highest stored sequence is never taken.
    const QString next = NewDocumentNumber(db, table, QStringLiteral("日期"), date);
    return next.isEmpty() ? QString() : PrefixOf(table) + next;
}

const std::vector<DocumentType>& DocumentTypes()
{
    static const std::vector<DocumentType> types = {
        {QStringLiteral("JH"), QStringLiteral("采购单")},     {QStringLiteral("XS"), QStringLiteral("销售单")},
        {QStringLiteral("FK"), QStringLiteral("付款单")},     {QStringLiteral("SK"), QStringLiteral("收款单")},
        {QStringLiteral("JF"), QStringLiteral("加工付款单")}, {QStringLiteral("ZL"), QStringLiteral("领料单")},
        {QStringLiteral("TL"), QStringLiteral("退料单")},     {QStringLiteral("TB"), QStringLiteral("调拨单")},
        {QStringLiteral("JL"), QStringLiteral("加工领料单")}, {QStringLiteral("JG"), QStringLiteral("加工组装单")},
        {QStringLiteral("FF"), QStringLiteral("返修发货单")}, {QStringLiteral("FH"), QStringLiteral("返修回货单")},
        {QStringLiteral("GQ"), QStringLiteral("客户取货单")}, {QStringLiteral("SR"), QStringLiteral("收入表")},
        {QStringLiteral("ZZ"), QStringLiteral("支出表")},     {QStringLiteral("CQ"), QStringLiteral("银行存取款")},
    };
    return types;
}

QString HeaderTableOf(const QString& prefix)
{
    for (const DocumentType& t : DocumentTypes())
        if (t.prefix == prefix)
            return t.headerTable;
    return {};
}

QString PrefixOf(const QString& headerTable)
{
    for (const DocumentType& t : DocumentTypes())
        if (t.headerTable == headerTable)
            return t.prefix;
    return {};
}

QString NewDocumentNumberFor(Database& db, const QString& prefix, const QDate& date)
{
    const QString table = HeaderTableOf(prefix);
    if (table.isEmpty())
        return {};
    return prefix + NewDocumentNumber(db, table, QStringLiteral("日期"), date);
}

} // namespace data
