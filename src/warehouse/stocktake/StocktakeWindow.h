#pragma once

#include <QWidget>

class QComboBox;
class QTableView;

namespace shell {
class Session;
}

namespace warehouse::stocktake {

class StocktakeModel;

// "月末盘点": the count sheet of one warehouse. The user types the counted
// quantities; "调整" opens a requisition and/or a transfer out of the counted
// warehouse made of the differences. The window writes nothing itself, and
// each window keeps its own sheet, so several can be open at once.
class StocktakeWindow : public QWidget {
    Q_OBJECT
public:
    StocktakeWindow(shell::Session& session, QWidget* parent);

    // The warehouse the shown sheet was loaded for; the adjustments are
    // taken out of it, whatever the combo box shows meanwhile.
    int LoadedWarehouse() const { return m_loadedWarehouse; }
    StocktakeModel* Model() const { return m_model; }
    bool IsModified() const { return m_modified; }

    // "刷新": the sheet read again for the chosen warehouse (asking first
    // when counts were typed).
    void Reload();
    // "更改": the default method into every row.
    void ChangeMethod();
    // "调整": the requisition and the transfer of the counted rows.
    void Adjust();
    // "打印"
    void Print();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void warehouseChosen(int index);
    // False when the user keeps the typed counts.
    bool mayDropCounts();
    void load(int warehouseId);

    shell::Session& m_session;
    QComboBox* m_warehouse;
    QComboBox* m_method;
    QTableView* m_grid;
    StocktakeModel* m_model;
    int m_loadedWarehouse = 0;
    bool m_modified = false;
};

} // namespace warehouse::stocktake
