/*
 * Declares the supplier window: a ListEditWindow whose overrides refill the list, move one
 * supplier between the database and the form boxes, and save or delete it by key. The members are
 * the form's boxes.
 */
#pragma once

#include "masterdata/ListEditWindow.h"

class QComboBox;
class QLineEdit;

namespace masterdata {

// "供应商资料": suppliers and processors with their balances, kept by key.
class SupplierWindow : public ListEditWindow {
    Q_OBJECT
public:
    SupplierWindow(shell::Session& session, QWidget* parent = nullptr);

protected:
    void RefillList() override;
    void LoadRecord(int key) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;

private:
    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_qq;
    QLineEdit* m_phone;
    QLineEdit* m_fax;
    QLineEdit* m_bank;
    QLineEdit* m_address;
    QLineEdit* m_remark;
    QComboBox* m_region;
};

} // namespace masterdata
