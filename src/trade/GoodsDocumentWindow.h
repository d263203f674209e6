#pragma once

#include "documents/DocumentWindow.h"
#include "trade/GoodsDocument.h"
#include "trade/GoodsLookup.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class Session;
}
namespace ui {
class LineGrid;
}

namespace trade {

// What a window shows of its document, as printing takes it.
struct ShownDocument {
    QString number;
    QDate date;
    QString partner;
    QString warehouse;
    QString salesperson;
    int method = 0;
    QString remark;
    GoodsLines lines;
    double total = 0;
};

// What the receipt and delivery windows differ in.
struct DocumentWindowTraits {
    const DocumentKind* kind;
    QString partnerCombo;   // 组合框_供应商
    QString partnerLabel;   // "供 应 商："
    QString methodCombo;    // 组合框_付款方式
    QString methodLabel;
    QString accountCombo;   // 组合框_付款帐户
    QString accountLabel;
    int gridKind;           // 1 purchase, 2 sales
    QString cancelQuestion; // asked by "取消" when the document changed
    QString cancelTitle;
};

// One goods document on screen, new or stored: the controls read into a
// DocumentHeader and the grid's lines, saved by SaveGoodsDocument.
class GoodsDocumentWindow : public documents::DocumentWindow {
    Q_OBJECT
public:
    GoodsDocumentWindow(shell::Session& session, const DocumentWindowTraits& traits, QWidget* parent);

    ui::LineGrid* Grid() const { return m_grid; }
    ShownDocument Shown() const;
    void Print();
    // "新增…": a new customer or supplier in its own window (with that
    // window's permission), chosen here when the window closes.
    void NewPartner();

protected:
    bool loadDocument(const QString& number) override;
    void clearDocument() override;
    std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) override;
    void documentShown() override;
    // Printing differs per document.
    virtual void printDocument() = 0;
    void selectMethod(int method);
    // The default warehouse and salesperson of the run, when they exist.
    void selectDefaultWarehouseAndSalesperson();

    DocumentWindowTraits m_traits;
    QCheckBox* m_edit;
    QComboBox* m_partner;
    QComboBox* m_warehouse;
    QComboBox* m_method;
    QComboBox* m_account;
    ui::LineGrid* m_grid;
    QPushButton* m_saveNew;
    QPushButton* m_print;
    QPushButton* m_newPartner;

private:
    void build();
    void fillCombos();
    void fillPartners();
    void setEditing(bool on);
    void methodChosen(int index);

    GoodsLineCatalogue m_catalogue;
    std::optional<DocumentHeader> m_stored;  // the stored document shown
};

} // namespace trade
