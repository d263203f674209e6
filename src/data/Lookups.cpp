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
    return KeyByField(db, QStringLiteral("货品资料"), QStringLiteral("货品编码"), code);
}

} // namespace data
