#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace data {

class Database;

// "yyyyMMdd": the middle part of every document number.
QString DateText(const QDate& date);

// Date text + a three-digit sequence: one more than the highest sequence
// already stored in `table` under the table's prefix and that date. Numbers
// are found by their text, so a deleted or re-dated document never makes a
// number repeat. Empty text when the day already holds "999" (or the table
// holds no documents). `table` must come from the program's own text; the
// date column is kept for the callers' sake, the number itself is searched.
QString NewDocumentNumber(Database& db, const QString& table, const QString& dateColumn, const QDate& date);

// The message of a save refused because the day's numbers are used up.
inline const QString kNumbersExhausted = QStringLiteral("当天的单据号已用完（最多999张），不能再保存！");

// The header table of a prefix (from the document kinds); empty text for an unknown prefix.
QString HeaderTableOf(const QString& prefix);
// The prefix of a header table; empty text for a table that holds no documents.
QString PrefixOf(const QString& headerTable);

// The full number of a new document: prefix + NewDocumentNumber over the
// prefix's header table. Empty text for an unknown prefix or a full day
// (never the bare prefix).
QString NewDocumentNumberFor(Database& db, const QString& prefix, const QDate& date);

// For a save: `number` itself when it is a number of the table's prefix
// (prefix, date text, sequence 001 to 999) that no document of `table` holds
// yet, or when it is `ownNumber` (the document being saved again); otherwise
// the next free number of the prefix and `date`; empty when the day is full.
// Call inside the save's transaction.
QString FreeDocumentNumber(Database& db, const QString& table, const QString& number, const QDate& date,
                           const QString& ownNumber = {});

} // namespace data
