/*
 * Fingerprints stored rows with SHA-1 over the UTF-8 text of every column, hex-encoded, so two
 * reads of unchanged data give equal strings.
 */
#include "documents/DocumentStamp.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"

#include <QCryptographicHash>

namespace documents {

namespace {

// Adds every column of every row of a query to the hash.
bool addRows(data::Database& db, QCryptographicHash& hash, const QString& sql, const QVariant& key)
{
    bool any = false;
    db.ForEachRow(sql, {key}, [&](const data::StatementRow& row) {
        any = true;
        for (int c = 0; c < row.ColumnCount(); ++c) {
            hash.addData(row.Text(c).toUtf8());
            // Separator bytes after each value and after each row keep the boundaries in the hash,
            // so rows ("ab","c") and ("a","bc") differ.
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
    });
    return any;
}

} // namespace

QString StoredStamp(data::Database& db, const data::DocumentKindInfo& kind, const QString& number)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // No header row means no stored document, so the result is empty instead of the hash of
    // nothing.
    if (!addRows(db, hash, QStringLiteral("select * from %1 where 单号=?").arg(kind.headerTable), number))
        return {};
    if (!kind.lineTable.isEmpty())
        addRows(db, hash, QStringLiteral("select * from %1 where 单号=? order by ID").arg(kind.lineTable), number);
    return QString::fromLatin1(hash.result().toHex());
}

QString RowsStamp(data::Database& db, const QString& sql, const QVariant& key)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The row flag is ignored here, so an empty selection still yields the digest of no input.
    addRows(db, hash, sql, key);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace documents
