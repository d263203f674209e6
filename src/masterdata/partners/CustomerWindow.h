#pragma once

#include "masterdata/ListEditWindow.h"

class QComboBox;
class QLineEdit;

namespace masterdata {

// "客户资料": the customers with their balances, kept by key.
class CustomerWindow : public ListEditWindow {
    Q_OBJECT
public:
    CustomerWindow(shell::Session& session, QWidget* parent = nullptr);

    // A click on a column title (shown column 0..9): 编码, 名称, 地区 and 应收款
    // sort, each flipping its own direction for the whole run.
    void SortByColumn(int column);

protected:
    void RefillList() override;
    void LoadRecord(int key) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;

private:
    QString m_order;
    QLineEdit* m_name;
    QLineEdit* m_code;
    QComboBox* m_region;
    QLineEdit* m_qq;
    QLineEdit* m_phone;
    QLineEdit* m_mobile;
    QLineEdit* m_address;
    QLineEdit* m_remark;
};

} // namespace masterdata
