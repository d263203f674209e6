/*
 * Helpers the reports share for reading query results: whole rows of raw values, optional numbers,
 * dates from stored text, and LIKE patterns for finding text.
 */
#include "reports/ReportQuery.h"

#include "data/Statement.h"

namespace reports {

std::optional<std::vector<ValueRow>> QueryRows(data::Database& db, const QString& sql, const QVariantList& params)
{
    data::Statement s(db, sql, params);
    std::vector<ValueRow> rows;
    const int columns = s.ColumnCount();
    while (s.Next()) {
        ValueRow row;
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(s.Value(c));
        rows.push_back(std::move(row));
    }
    // Failure is checked only after the loop, so rows read before an error are thrown away and the
    // caller gets nullopt, not a partial list.
    if (s.Failed())
        return std::nullopt;
    return rows;
}

std::optional<double> OptionalNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Only the first ten characters are parsed, so a stored date followed by a time still gives its
// date; any other text gives an invalid QDate.
QDate DateOf(const QVariant& value) { return QDate::fromString(value.toString().left(10), Qt::ISODate); }

QString ContainsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        // Example: 50%_off becomes %50\%\_off% under the backslash escape.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace reports
