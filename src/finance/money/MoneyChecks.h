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

// Business income and expense categories of cost class "不计成本": what is
// booked under them never reaches the profit statement. Books made before
// new books gave 业务收入 a counted class hold such categories unasked; the
// finding names them and changes nothing (the user sets the class in
// 收支类别 when the profit should count them).
void CheckCategoriesOutOfProfit(data::Database& db, QStringList& findings);

} // namespace finance
