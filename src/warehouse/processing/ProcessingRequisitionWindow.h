#pragma once

#include "documents/DocumentWindow.h"
#include "trade/GoodsLookup.h"

class QComboBox;
class QLineEdit;

namespace ui {
class LineGrid;
}

namespace warehouse::processing {

// "加工领料": materials issued from a warehouse to the own workshop or an
// outside processor, with the issued quantity in base units shown in
// 编辑框_领料计量; saved by SaveProcessingRequisition.
class ProcessingRequisitionWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    ProcessingRequisitionWindow(shell::Session& session, QWidget* parent);

    ui::LineGrid* Grid() const { return m_grid; }

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;

private:
    void build();
    void showIssued();
    void methodShown();

    trade::GoodsLineCatalogue m_catalogue;
    QComboBox* m_warehouse = nullptr;
    QComboBox* m_method = nullptr;
    QComboBox* m_processor = nullptr;
    QLineEdit* m_issued = nullptr;
    ui::LineGrid* m_grid = nullptr;
};

} // namespace warehouse::processing
