/*
 * Prints a count sheet through the shared report printer. It builds a ReportTableModel with one
 * column per stocktake column, gives each row the sheet's figures, and titles the print with the
 * caption and a subtitle of the warehouse and a yyyy-MM-dd date. Both entry points build a fresh
 * model for each call.
 */
#include "warehouse/stocktake/StocktakePrint.h"

#include "ui/report/ReportPrint.h"
#include "ui/report/ReportTableModel.h"
#include "warehouse/stocktake/StocktakeTexts.h"

#include <memory>

namespace warehouse::stocktake {

namespace {

std::unique_ptr<ui::ReportTableModel> printModel(const StocktakeSheet& sheet)
{
    using ui::ColumnKind;
    // kinds and widths are read by column index, in the order of StocktakeModel::Column, with ten
    // entries each to match Texts::Columns.
    const ColumnKind kinds[] = {ColumnKind::Text,     ColumnKind::Text,     ColumnKind::Text,     ColumnKind::Text,
                                ColumnKind::Quantity, ColumnKind::Quantity, ColumnKind::Quantity, ColumnKind::Quantity,
                                ColumnKind::Quantity, ColumnKind::Text};
    const int widths[] = {70, 140, 60, 35, 60, 60, 60, 60, 60, 60};
    std::vector<ui::ReportColumn> columns;
    for (int c = 0; c < Texts::Columns.size(); ++c)
        columns.push_back({Texts::Columns[c], kinds[c], widths[c], false});
    auto model = std::make_unique<ui::ReportTableModel>(std::move(columns));
    // A missing count or adjustment becomes a null QVariant, so it prints as a blank cell and not
    // as 0.
    const auto optional = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    std::vector<ui::ReportRow> rows;
    rows.reserve(sheet.size());
    for (const StocktakeRow& r : sheet)
        rows.push_back({r.code, r.name, r.category, r.unit, r.total, r.Others(), r.held, optional(r.counted),
                        optional(r.adjustment), r.method});
    model->SetRows(std::move(rows));
    return model;
}

} // namespace

ui::PrintTable StocktakePrintTable(const StocktakeSheet& sheet, const QString& warehouse, const QDate& date)
{
    // The temporary model lives until the end of this statement, which is long enough for the
    // table to be built.
    return ui::ReportPrintTable(*printModel(sheet), Texts::Caption,
                                Texts::PrintSubtitle(warehouse, date.toString(QStringLiteral("yyyy-MM-dd"))));
}

void PrintStocktake(const StocktakeSheet& sheet, const QString& warehouse, const QDate& date, QWidget* parent)
{
    ui::PrintReport(*printModel(sheet), parent, Texts::Caption,
                    Texts::PrintSubtitle(warehouse, date.toString(QStringLiteral("yyyy-MM-dd"))));
}

} // namespace warehouse::stocktake
