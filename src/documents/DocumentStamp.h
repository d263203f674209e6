#pragma once

#include <QString>
#include <QVariant>

namespace data {
class Database;
struct DocumentKindInfo;
}

namespace documents {

// A fingerprint of a stored document as it stands: its header row and its
// line rows. A window keeps the stamp of what it showed; a save of a stored
// document compares it with the stamp inside the transaction and refuses
// to overwrite a version saved meanwhile (by another window). Empty when
// the document is not stored.
QString StoredStamp(data::Database& db, const data::DocumentKindInfo& kind, const QString& number);

// The same fingerprint of whatever rows `sql` selects with `key` (in a
// fixed order), for stored figures that are not a numbered document, such
// as one day's reconciliation. Never empty: no rows have a stamp, too.
QString RowsStamp(data::Database& db, const QString& sql, const QVariant& key);

} // namespace documents
