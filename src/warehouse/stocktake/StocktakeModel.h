#pragma once

#include "warehouse/stocktake/StocktakeSheet.h"

#include <QAbstractTableModel>

namespace warehouse::stocktake {

// The count sheet as the grid 业务表格 shows it: 货品编码 货品名称 货品类别
// 单位 总库存量 其它库存 库存量 盘点量 调整数量 调整方式. The user edits 盘点量
// (a number, or nothing), 调整数量 and 调整方式 ("领料" / "调拨"); the other
// columns are the books' figures.
class StocktakeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Name, Category, Unit, Total, Others, Held, Counted, Adjustment, Method, ColumnCount };

    explicit StocktakeModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetSheet(StocktakeSheet sheet);
    const StocktakeSheet& Sheet() const { return m_sheet; }
    // Writes the method into every row (更改).
    void SetMethodOfAll(const QString& method);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Typed text: a number (or an empty cell) for 盘点量 and 调整数量, one
    // of the methods for 调整方式; anything else is refused (and Refused says why).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The user changed a count, an adjustment or a method.
    void Edited();
    // A typed cell was not taken, and why.
    void Refused(const QString& text);

private:
    StocktakeSheet m_sheet;
};

} // namespace warehouse::stocktake
