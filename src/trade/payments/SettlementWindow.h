#pragma once

#include "documents/DocumentWindow.h"
#include "trade/MoneyPosting.h"
#include "trade/payments/SettlementKind.h"
#include "trade/payments/Payments.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace shell {
class Session;
}

namespace trade::payments {

// What the three settlement windows show differently.
struct SettlementLayout {
    QString caption;
    QString heading;
    QString partnerCombo, partnerLabel;
    QString typeCombo, typeLabel;
    QStringList typeItems;
    QString methodCombo, methodLabel;
    QString accountCombo, accountLabel;
    QString amountBox, amountLabel;
    QString openBox, openLabel;
    QString autoButton, autoText;
    QStringList gridTitles;
    int defaultMethod;        // 0 现金, 1 银行转帐
    bool hasViewButton;
    bool collectionRules;     // the collection grid: a tick takes the open amount, the box is the column's sum
};

// One payment, collection or processing payment against the partner's open
// documents, with its allocation grid 高级表格1. The window reads its controls
// into a PaymentHeader and allocation rows; the rules in Payments.h save.
class SettlementWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    SettlementWindow(shell::Session& session, const SettlementKind& kind, const SettlementLayout& layout,
                     QWidget* parent, int position = -1);

    // Saves when changed; false when the save failed (the window stays as it was).
    bool SaveIfModified();
    // The allocation rows of the grid as the save reads them.
    std::vector<AllocationRow> GridRows() const;

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;
    void documentShown() override;

private:
    void build();
    void fillGrid(const std::vector<AllocationRow>& rows);
    void setGridRowCount(int documents);
    void writeRow(int r, const AllocationRow& row);
    QTableWidgetItem* cell(int r, int c) const;
    QString cellText(int r, int c) const;
    void setCellText(int r, int c, const QString& text);
    bool rowTicked(int r) const;
    void setTicked(int r, bool ticked);
    double columnSum(int column) const;
    double amountBox() const;
    void setAmountBox(double v);
    void onPartnerChosen();
    void onTypeChosen();
    void selectDefaultAccount();
    void onItemChanged(QTableWidgetItem* item);
    void onAuto();
    void onView();
    void applyTypeEnabling();

    const SettlementKind& m_kind;
    SettlementLayout m_layout;
    int m_updating = 0;

    QComboBox* m_partner = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_method = nullptr;
    QComboBox* m_account = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_open = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_auto = nullptr;
    QPushButton* m_view = nullptr;
};

} // namespace trade::payments
