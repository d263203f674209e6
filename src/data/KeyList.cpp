/*
 * Writes keys as a JSON array, so {3, 17} gives "[3,17]".
 */
#include "data/KeyList.h"

namespace data {

QString KeyListTable() { return QStringLiteral("json_each(?)"); }

QString KeyListValue(const std::vector<qint64>& keys)
{
    QString list = QStringLiteral("[");
    for (qint64 key : keys)
        list += QString::number(key) + QLatin1Char(',');
    // The trailing comma becomes ']'; an empty list gives "[]".
    if (keys.empty())
        list += QLatin1Char(']');
    else
        list.back() = QLatin1Char(']');
    return list;
}

} // namespace data
