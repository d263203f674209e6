#include "reports/ReportQuery.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace reports {

std::optional<std::vector<ValueRow>> QueryRows(data::Database& db, const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = db.Prepare(sql, params);
    if (!stmt)
        return std::nullopt;
    std::vector<ValueRow> rows;
    const int columns = sqlite3_column_count(stmt);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ValueRow row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row.emplace_back(qint64(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                row.emplace_back(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                row.emplace_back();
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    db.Release(stmt);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

std::optional<double> OptionalNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QDate DateOf(const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); }

QString ContainsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace reports
