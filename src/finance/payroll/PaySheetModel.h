#pragma once

#include "ui/report/ReportTableModel.h"

namespace ui {
class Messages;
}

namespace finance {

// The pay sheet's table: what the user types into an item column is an
// amount of the books (to the cent, within what a document takes), a cell
// that is no such amount is refused with a message naming row and item, and
// the sheet remembers that figures were typed, which nothing stores.
class PaySheetModel : public ui::ReportTableModel {
    Q_OBJECT
public:
    PaySheetModel(std::vector<ui::ReportColumn> columns, ui::Messages& messages, QObject* parent);

    bool HasTypedFigures() const { return m_typed; }
    // Whether a data row of the month (its label in column 0) is listed.
    bool ListsMonth(const QString& label) const;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    ui::Messages& m_messages;
    bool m_typed = false;
};

} // namespace finance
