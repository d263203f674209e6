#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {
class Session;
}

namespace warehouse::stocktake {

class StocktakeFilterModel;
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
    // "调整": the requisition and the transfer of the counted rows' differences
    // ("没有需要调整的盘点差异！" when there is none). Until the documents it
    // opened are saved or closed, "调整" is off: the same differences are
    // not handed out twice. Each saved one brings the new book figures into
    // the sheet, the typed counts kept.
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
    void adjustmentStored(QObject* window);
    void adjustmentGone(QObject* window);

    shell::Session& m_session;
    QComboBox* m_warehouse;
    QComboBox* m_method;
    QTableView* m_grid;
    QLineEdit* m_find;
    QCheckBox* m_countedOnly;
    QPushButton* m_adjust;
    StocktakeModel* m_model;
    StocktakeFilterModel* m_shown;
    QList<QObject*> m_pending;  // adjustment documents opened and not yet saved
    int m_loadedWarehouse = 0;
    bool m_modified = false;
};

} // namespace warehouse::stocktake
