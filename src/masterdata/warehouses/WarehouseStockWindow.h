#pragma once

#include "masterdata/goods/StockSheetDialogs.h"
#include "masterdata/warehouses/WarehouseStock.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace ui {
class QueryTableModel;
}
namespace shell {
class Session;
}

namespace masterdata {

// "分仓库存": the stock of each goods in each warehouse, with the export of
// a counting sheet and the import of the counted stock.
class WarehouseStockWindow : public QWidget {
    Q_OBJECT
public:
    WarehouseStockWindow(shell::Session& session, QWidget* parent = nullptr);

    QTableView* List() const { return m_list; }
    ui::QueryTableModel* Model() const { return m_model; }
    const WarehouseStockQuery& Query() const { return m_query; }

    void Refill();
    void OnTitleClicked(int column);
    void OnToggleAllGoods();
    void OnExport();
    void OnImport();

private:
    StockSheetLayout countedLayout();

    shell::Session& m_session;
    QTableView* m_list;
    ui::QueryTableModel* m_model;
    QPushButton* m_allGoods;
    WarehouseStockQuery m_query;
};

} // namespace masterdata
