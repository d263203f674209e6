#pragma once

#include "ui/report/ColumnKind.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class QTableView;

namespace ui {

struct ReportColumn {
    QString title;
    ColumnKind kind = ColumnKind::Text;
    int width = 80;       // in grid pixels: the view and the printed page share it
    bool summed = true;   // money and quantity columns: added up in the total row
    bool editable = false; // the user may type into its cells (numbers as money::ParseAmount reads them)
};

// One row of a report: one value per column. A null or invalid QVariant is
// "no record": it shows empty and counts as 0 in the total. Money and
// quantity cells hold doubles, dates QDate, integers qint64, text QString.
using ReportRow = std::vector<QVariant>;

// A read-only (unless a column says otherwise) table of typed columns with
// an optional total row. The rows come from the caller as plain values; the
// model runs no SQL. Totals are sums of the stored, unrounded values, so
// three rows of 1/3 add up to 1.00, not 0.99.
//
//   ui::ReportTableModel model({{"货品名称"}, {"金额", ui::ColumnKind::Money}});
//   model.SetRows(rows);
//   model.SetTotalRow(QStringLiteral("合计"));   // last row, label in column 0
//   view->setModel(&model); model.ApplyWidths(view);
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // data(ValueRole): the stored value (the unrounded double of a money
    // cell); also the sort value.
    static constexpr int ValueRole = Qt::UserRole;

    explicit ReportTableModel(std::vector<ReportColumn> columns = {}, QObject* parent = nullptr);

    // Replaces the columns (and drops the rows).
    void SetColumns(std::vector<ReportColumn> columns);
    const std::vector<ReportColumn>& Columns() const { return m_columns; }

    // Rows shorter than the column count read as empty in the missing cells.
    void SetRows(std::vector<ReportRow> rows);
    void AppendRows(const std::vector<ReportRow>& rows);
    void Clear() { SetRows({}); }
    // Sets one stored value of a data row (the total follows).
    void SetValue(int row, int column, const QVariant& value);

    // Adds (or relabels) a last row reading `label` in `labelColumn` and the
    // sums of the summed money and quantity columns.
    void SetTotalRow(const QString& label, int labelColumn = 0);
    void RemoveTotalRow();
    bool HasTotalRow() const { return m_totalLabel.has_value(); }

    int DataRowCount() const { return int(m_rows.size()); }
    const std::vector<ReportRow>& Rows() const { return m_rows; }
    // A row index of the view (the total row included) to the stored value;
    // the total row gives its label and sums.
    QVariant ValueAt(int row, int column) const;
    // The text a cell shows.
    QString TextAt(int row, int column) const;
    // The unrounded sum of a column over the data rows (empty cells as 0).
    double ColumnSum(int column) const;
    // The stored value as a number: empty or text that is no number is 0.
    double NumberAt(int row, int column) const;

    // Gives the view's columns their widths.
    void ApplyWidths(QTableView* view) const;

    // The texts of the column kinds, for callers that print or export.
    static QString FormatValue(ColumnKind kind, const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool isTotalRow(int row) const { return HasTotalRow() && row == int(m_rows.size()); }
    void totalChanged();

    std::vector<ReportColumn> m_columns;
    std::vector<ReportRow> m_rows;
    std::optional<QString> m_totalLabel;
    int m_totalLabelColumn = 0;
};

} // namespace ui
