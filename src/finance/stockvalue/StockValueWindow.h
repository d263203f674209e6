#pragma once

#include <QWidget>

class QTableView;

namespace shell {
class Session;
}
namespace ui {
class ReportTableModel;
}

namespace finance {

// "库存商品价值": every goods with its stock, weighted price and value, the
// total value in the last row, read once at opening; "打印" shows the print
// preview of the list.
class StockValueWindow : public QWidget {
    Q_OBJECT
public:
    explicit StockValueWindow(shell::Session& session, QWidget* parent = nullptr);

    ui::ReportTableModel* Model() const { return m_model; }
    void OnPrint();

private:
    QTableView* m_grid;
    ui::ReportTableModel* m_model;
};

} // namespace finance
