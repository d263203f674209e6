#pragma once

#include "documents/DocumentWindow.h"
#include "trade/GoodsLookup.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/movements/StocktakeHandOff.h"

#include <optional>

class QComboBox;
class QPushButton;

namespace ui {
class LineGrid;
}

namespace warehouse::movements {

// One requisition, return or transfer on screen, new or stored: the
// warehouse choice(s) of its kind and a quantity-only line grid with the
// shared goods picker, saved by SaveMovement.
class MovementWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    MovementWindow(shell::Session& session, const MovementKind& kind, QWidget* parent);

    const MovementKind& Movement() const { return m_kind; }
    ui::LineGrid* Grid() const { return m_grid; }

    // A new document made of a stocktake's differences: the counted
    // warehouse is taken (as the requisition's warehouse or the transfer's
    // 调出仓库), the lines replace the grid's, and the document counts as
    // changed, so it is saved or discarded by the user.
    void FillStocktakeAdjustment(const StocktakeHandOff& handOff);

    // Opens a new document of the kind made of a stocktake's differences,
    // after the kind's own menu permission (a refusal is shown); nullptr
    // when refused. The window is a child of `parent`, deleted when closed.
    static MovementWindow* OpenForStocktake(shell::Session& session, QWidget* parent, const MovementKind& kind,
                                            const StocktakeHandOff& handOff);

    // Opens the window of a stored requisition, return or transfer at that
    // document (the caller has checked the permission); false when none.
    static bool OpenStored(shell::Session& session, QWidget* parent, const QString& number);

signals:
    // A save stored the shown document: the stock it moves is in the books.
    void Stored(const QString& number);

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;

private:
    static MovementWindow* create(shell::Session& session, QWidget* parent, const MovementKind& kind);
    void build();
    QComboBox* addWarehouseChoice(const QString& objectName, const QString& label, int tag);
    MovementHeader shownHeader() const;
    void refresh();

    const MovementKind& m_kind;
    trade::GoodsLineCatalogue m_catalogue;
    QComboBox* m_warehouse = nullptr;     // requisition, return
    QComboBox* m_outWarehouse = nullptr;  // transfer: 调出仓库
    QComboBox* m_inWarehouse = nullptr;   // transfer: 调入仓库
    ui::LineGrid* m_grid = nullptr;
    std::optional<MovementHeader> m_stored;  // the stored document shown
};

// "仓库领料": goods taken out of a warehouse for use.
class MaterialRequisitionWindow : public MovementWindow {
    Q_OBJECT
public:
    MaterialRequisitionWindow(shell::Session& session, QWidget* parent);
};

// "仓库退料": goods brought back into a warehouse.
class MaterialReturnWindow : public MovementWindow {
    Q_OBJECT
public:
    MaterialReturnWindow(shell::Session& session, QWidget* parent);
};

// "仓库调拨": goods moved from one warehouse to another.
class WarehouseTransferWindow : public MovementWindow {
    Q_OBJECT
public:
    WarehouseTransferWindow(shell::Session& session, QWidget* parent);
};

} // namespace warehouse::movements
