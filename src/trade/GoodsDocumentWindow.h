#pragma once

#include "trade/GoodsDocument.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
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
    QString caption;        // "采购入库"
    QString partnerCombo;   // 组合框_供应商
    QString partnerLabel;   // "供 应 商："
    QString methodCombo;    // 组合框_付款方式
    QString methodLabel;
    QString accountCombo;   // 组合框_付款帐户
    QString accountLabel;
    int gridKind;           // 1 purchase, 2 sales
    int permission;         // the menu command's permission
    QString cancelQuestion; // asked by "取消" when the document changed
    QString cancelTitle;
};

// One goods document on screen, new or stored: the controls read into a
// DocumentHeader and the grid's lines, saved by SaveGoodsDocument. Stored
// documents are reached by their position in the order 日期, 单号.
class GoodsDocumentWindow : public QWidget {
    Q_OBJECT
public:
    GoodsDocumentWindow(shell::Session& session, const DocumentWindowTraits& traits, QWidget* parent);

    // Shows the stored document at a position; false when there is none.
    bool ShowStored(int position);
    // Shows the stored document with that number; false when there is none.
    bool ShowNumber(const QString& number);
    // A new document of the work date.
    void StartNew();
    // The save of the buttons; true when it succeeded.
    bool Save();

    int Position() const { return m_position; }
    bool IsModified() const { return m_modified; }
    QString StoredNumber() const { return m_storedNumber; }
    ui::LineGrid* Grid() const { return m_grid; }
    ShownDocument Shown() const;

    void Previous();
    void Next();
    void SaveAndNew();
    void Ok();
    void Cancel();
    void Print();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The new document's opening choices (method, partner, account).
    virtual void presetNew() = 0;
    // Printing differs per document.
    virtual void printDocument() = 0;
    void selectMethod(int method);
    // The default warehouse and salesperson of the run, when they exist.
    void selectDefaultWarehouseAndSalesperson();
    void setModified() { m_modified = true; }

    shell::Session& m_session;
    DocumentWindowTraits m_traits;
    QPushButton* m_previous;
    QPushButton* m_next;
    QCheckBox* m_edit;
    QDateEdit* m_date;
    QLineEdit* m_number;
    QComboBox* m_partner;
    QComboBox* m_warehouse;
    QComboBox* m_method;
    QComboBox* m_account;
    ui::LineGrid* m_grid;
    QListWidget* m_units;
    QLabel* m_operator;
    QComboBox* m_salesperson;
    QLineEdit* m_remark;
    QPushButton* m_saveNew;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_print;
    bool m_modified = false;

private:
    void build();
    void fillCombos();
    void setEditing(bool on);
    void renumber();
    void methodChosen(int index);
    void showUnits(int row, int column);
    // Asks whether to save a changed document; false when the save failed.
    bool askAndSave(const QString& question, const QString& title, bool* saved = nullptr);
    void clearLines();

    int m_position = -1;
    QString m_storedNumber;
    bool m_closing = false;
};

} // namespace trade
