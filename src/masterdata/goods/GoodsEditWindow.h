#pragma once

#include "masterdata/goods/GoodsCatalogue.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;

namespace shell {
class Session;
}

namespace masterdata {

// The goods editor ("货品资料——新增" / "货品资料——修改"): name, code, category,
// costing method and a grid of up to five units with their prices. Modal;
// opened by the goods list and by the goods picker of documents.
class GoodsEditWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int UnitRows = 5;
    enum GridColumn { BaseMark, UnitName, Ratio, PurchasePrice, SalesPrice, LowestPrice, GridColumns };

    // goodsKey 0: a new goods; otherwise the goods with that key.
    GoodsEditWindow(shell::Session& session, QWidget* parent, int goodsKey = 0);

    // Opens the editor modally; the key of the goods last stored, 0 when it
    // was left with "取消" or nothing was stored.
    static int EditGoods(shell::Session& session, QWidget* parent, int goodsKey = 0);

    bool IsNew() const { return m_key == 0; }
    bool IsModified() const { return m_modified; }
    int StoredKey() const { return m_storedKey; }
    QString StoredCode() const { return m_storedCode; }

    // Whether grid cell (row 0..4, column) may be edited now: units are
    // entered top-down, a unit's ratio and prices need its name, prices
    // also its ratio.
    bool CanEditCell(int row, int column) const;

    // The buttons' actions.
    bool Save();
    void OnOk();
    void OnCancel();
    void OnAddAnother();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void load();
    void setupGrid();
    void setCell(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    // A price cell's number: its stored value while untouched, else the
    // typed number (NaN for text that is none, 0 when empty).
    double cellValue(int row, int column) const;
    void onCellChanged(QTableWidgetItem* item);
    void proposeCode();
    void checkCode();
    bool confirmLeave();
    GoodsRecord readControls() const;

    shell::Session& m_session;
    int m_key = 0;
    int m_storedKey = 0;
    QString m_storedCode;
    bool m_modified = false;
    bool m_filling = false;
    bool m_leaving = false;
    QString m_loadedWeightedPriceText; // as shown on loading; empty for a new goods

    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_order;
    QLineEdit* m_weightedPrice;
    QComboBox* m_category;
    QComboBox* m_method;
    QTableWidget* m_grid;
    QTreeWidget* m_categoryTree;
};

} // namespace masterdata
