/*
 * Decides and stores the costing method of a set of books, kept as text in the 帐套选项 table. Without
 * a stored value, the method follows from whether the books hold documents. SettleCostMethod
 * writes that choice into the books during a save, through WriteCostMethod.
 */
#include "data/CostMethod.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/SchemaSql.h"

namespace data {

QString CostMethodName(CostMethod method)
{
    // Any value other than MovingAverage names LineMean.
    return method == CostMethod::MovingAverage ? CostMethodTexts::MovingAverage : CostMethodTexts::LineMean;
}

bool BooksHoldDocuments(Database& db, const QString& except)
{
    // Runs one exists query per document kind's header table and stops at the first match. The
    // document numbered except does not count.
    for (const DocumentKindInfo& kind : DocumentKinds())
        if (db.ScalarInt(QStringLiteral("select exists(select 1 from %1 where 单号<>?)").arg(kind.headerTable),
                         {except}) != 0)
            return true;
    return false;
}

bool HasCostRecords(Database& db) { return db.HasTable(QStringLiteral("加权价记录")); }

std::optional<CostMethod> StoredCostMethod(Database& db)
{
    if (!db.HasTable(QStringLiteral("帐套选项")))
        return std::nullopt;
    const QVariant stored =
        db.Scalar(QStringLiteral("select 取值 from 帐套选项 where 选项=?"), {CostMethodTexts::Option});
    // No row gives an invalid value. Text that matches neither method also ends as nullopt below.
    if (!stored.isValid())
        return std::nullopt;
    const QString text = stored.toString();
    if (text == CostMethodTexts::MovingAverage)
        return CostMethod::MovingAverage;
    if (text == CostMethodTexts::LineMean)
        return CostMethod::LineMean;
    return std::nullopt;
}

CostMethod ReadCostMethod(Database& db)
{
    if (const auto stored = StoredCostMethod(db))
        return *stored;
    return BooksHoldDocuments(db) ? CostMethod::LineMean : CostMethod::MovingAverage;
}

std::optional<CostMethod> SettleCostMethod(Database& db, const QString& savedNumber)
{
    if (const auto stored = StoredCostMethod(db))
        return stored;
    // The document being saved is left out, so the first save of new books finds no other document
    // and stores MovingAverage.
    const CostMethod method = BooksHoldDocuments(db, savedNumber) ? CostMethod::LineMean : CostMethod::MovingAverage;
    if (!WriteCostMethod(db, method))
        return std::nullopt;
    return method;
}

bool WriteCostMethod(Database& db, CostMethod method)
{
    if (!db.ExecuteScript(QString::fromUtf8(Schema::CostingSql)))
        return false;
    const QString name = CostMethodName(method);
    if (!db.ExecuteSql(QStringLiteral("update 帐套选项 set 取值=? where 选项=?"), {name, CostMethodTexts::Option}))
        return false;
    // The insert runs only when the update changed no row, so the option keeps a single row.
    if (db.Changes() > 0)
        return true;
    return db.ExecuteSql(QStringLiteral("insert into 帐套选项 (选项, 取值) values (?, ?)"),
                         {CostMethodTexts::Option, name});
}

} // namespace data
