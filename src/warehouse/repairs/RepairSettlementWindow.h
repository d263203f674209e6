#pragma once

#include "documents/DocumentWindow.h"
#include "warehouse/repairs/RepairSettlement.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace warehouse::repairs {

// A repair return or customer pickup on screen: the partner's open
// shipments in the settlement grid 高级表格1, what comes back (or is handed
// over) spread over them, saved by SaveRepairSettlement.
class RepairSettlementWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    RepairSettlementWindow(shell::Session& session, const SettlementKind& kind, QWidget* parent);

    // The grid's rows from row 1 down to the first row without a shipment.
    std::vector<trade::AllocationRow> GridRows() const;

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;

private:
    void build();
    void showRows(const std::vector<trade::AllocationRow>& rows);
    void showRow(int row, const trade::AllocationRow& r);
    void showSettled(int row, const trade::AllocationRow& r);
    void partnerChosen();
    void cellChanged(QTableWidgetItem* item);
    void distribute();
    void viewShipment();
    void showReceivedTotal();

    const SettlementKind& m_kind;
    QComboBox* m_partner = nullptr;
    QLineEdit* m_due = nullptr;
    QLineEdit* m_received = nullptr;
    QTableWidget* m_grid = nullptr;
    int m_writing = 0;  // the window is writing cells, not the user
};

// "返修回货": goods back from the repairer, spread over his open shipments.
class RepairReturnWindow : public RepairSettlementWindow {
    Q_OBJECT
public:
    RepairReturnWindow(shell::Session& session, QWidget* parent);
};

// "客户取货": goods handed to the customer, spread over his shipments that are back.
class CustomerPickupWindow : public RepairSettlementWindow {
    Q_OBJECT
public:
    CustomerPickupWindow(shell::Session& session, QWidget* parent);
};

} // namespace warehouse::repairs
