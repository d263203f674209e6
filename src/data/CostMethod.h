#pragma once

#include <QString>

#include <optional>

namespace data {

class Database;

// How a receipt line enters a goods' 加权价, chosen per set of books.
enum class CostMethod {
    LineMean = 0,      // 按进货单行平均: the plain mean of the purchase lines' costs per base unit
    MovingAverage = 1, // 移动加权平均: stock value over stock quantity, by base quantity
};

namespace CostMethodTexts {
inline const QString Option = QStringLiteral("成本核算");
inline const QString LineMean = QStringLiteral("按进货单行平均");
inline const QString MovingAverage = QStringLiteral("移动加权平均");
inline const QString WriteFailed = QStringLiteral("写成本核算方法失败！");
} // namespace CostMethodTexts

QString CostMethodName(CostMethod method);

// Whether the books hold any stored document of the sixteen kinds other
// than `except` (the document a save is writing).
bool BooksHoldDocuments(Database& db, const QString& except = {});

// The method stored in the books; nullopt when none is (books made before
// the choice existed).
std::optional<CostMethod> StoredCostMethod(Database& db);

// The method the books follow: the stored one, otherwise the default of
// books without the choice: 按进货单行平均 once they hold documents (their
// 加权价 was built that way), 移动加权平均 while they hold none.
CostMethod ReadCostMethod(Database& db);

// The method a save posts by: the one the books follow, judged without the
// document being saved, and stored in the same transaction when the books
// had none stored, so it never changes under their documents.
std::optional<CostMethod> SettleCostMethod(Database& db, const QString& savedNumber);

// Whether the books hold the records of the moving average (older books
// get the table with their first such posting).
bool HasCostRecords(Database& db);

// Stores the method in the books, making its table when the books lack it.
// Runs inside the caller's transaction when there is one.
bool WriteCostMethod(Database& db, CostMethod method);

} // namespace data
