#pragma once

#include "documents/DocumentWindow.h"
#include "trade/GoodsLookup.h"
#include "warehouse/processing/Assembly.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ui {
class LineGrid;
}

namespace warehouse::processing {

// "加工组装": the open requisitions of the own workshop or of a processor in
// 业务表格_领料单列表 (tick what is processed now and at what fee), the
// finished goods in 业务表格_加工出品, the materials of the requisition under
// the cursor in 业务表格_原材料; "计算成本" prices the first finished goods
// line. Saved by SaveAssembly; a stored assembly is shown, not changed.
class AssemblyWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    AssemblyWindow(shell::Session& session, QWidget* parent);

    ui::LineGrid* Output() const { return m_output; }
    // The list's rows as the rules take them.
    ConsumptionRows ListRows() const;
    void ComputeCost();

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;
    void documentShown() override;

private:
    void build();
    void methodChosen();
    void fillList();
    void showList(const ConsumptionRows& rows);
    void listCellChanged(QTableWidgetItem* item);
    void showRowFigures(int row);
    void showMaterials(int row);
    void showFee();
    // A typed 本次加工, 加工单价 or 加工费 that is no number within bounds is
    // taken out again, and the user is told; false then.
    bool acceptTyped(int row, int column);
    void setTicked(int row, bool ticked);
    void keepComputedPrice();
    double cellNumber(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    trade::GoodsLineCatalogue m_catalogue;
    QCheckBox* m_edit = nullptr;
    QComboBox* m_method = nullptr;
    QComboBox* m_processor = nullptr;
    QComboBox* m_warehouse = nullptr;
    QLineEdit* m_fee = nullptr;
    QTableWidget* m_list = nullptr;
    ui::LineGrid* m_output = nullptr;
    ui::LineGrid* m_materials = nullptr;
    QPushButton* m_computeCost = nullptr;
    ConsumptionRows m_listed;  // the requisitions as listed: number, 领料量, 未加工量
    int m_materialsRow = -1;   // the list row whose materials are shown
    int m_writing = 0;
    // The price "计算成本" gave the first finished goods line, per base unit.
    struct ComputedPrice {
        QString code;
        QString unit;
        double perBase = 0;
    };
    std::optional<ComputedPrice> m_computed;
};

} // namespace warehouse::processing
