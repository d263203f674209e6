#pragma once

#include "documents/DocumentWindow.h"
#include "trade/GoodsLookup.h"
#include "warehouse/repairs/RepairShipment.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class LineGrid;
}

namespace warehouse::repairs {

// "返修发货": a customer's goods sent to a supplier for repair through a
// logistics company, with the waybill number and the goods lines (the
// shared picker serves its grid), saved by SaveRepairShipment.
class RepairShipWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    RepairShipWindow(shell::Session& session, QWidget* parent);

    ui::LineGrid* Grid() const { return m_grid; }

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;
    // Back in the window: customers, suppliers and logistics companies added
    // meanwhile (in their own windows) are offered, the choices kept.
    void changeEvent(QEvent* event) override;

private:
    void refillChoices();
    void build();
    QComboBox* addChoice(const QString& objectName, const QString& table, int tag);

    trade::GoodsLineCatalogue m_catalogue;
    QCheckBox* m_edit = nullptr;
    QComboBox* m_customer = nullptr;
    QComboBox* m_supplier = nullptr;
    QComboBox* m_logistics = nullptr;
    QLineEdit* m_waybill = nullptr;
    ui::LineGrid* m_grid = nullptr;
};

} // namespace warehouse::repairs
