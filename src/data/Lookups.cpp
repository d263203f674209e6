#include "data/Lookups.h"

#include "data/RecordSet.h"

namespace data {

int LookupKey(Database& db, const QString& sql, const QVariantList& params)
{
    RecordSet rs(db);
    if (!rs.OpenRecordSet(sql, RecordSet::Sql, params))
        return 0;
    return rs.GetInt(0); // 0 at EOF, for NULL and for a non-integer column
}

int KeyByField(Database& db, const QString& table, const QString& column, const QVariant& value)
{
    return LookupKey(db, QStringLiteral("select * from %1 where %2=? limit 1").arg(table, column), {value});
}

int GoodsKeyByCode(Database& db, const QString& code)
{
    // Asked once per row of an import: one cached statement, no record set.
    return int(db.ScalarInt(QStringLiteral("select 货品ID from 货品资料 where 货品编码=? limit 1"), {code}));
}

} // namespace data
