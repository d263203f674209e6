#pragma once

#include <QStringList>

namespace data {
class Database;
}

namespace finance {

// Findings of "校验与升级" over income and expense documents: a document
// is saved with its lines in one transaction, so a header without lines or
// lines without a header mean part of a save was lost or removed.
void CheckMoneyDocuments(data::Database& db, QStringList& findings);

} // namespace finance
