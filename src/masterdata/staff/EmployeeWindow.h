/*
 * Declares the employee window: a ListEditWindow whose overrides are defined in
 * EmployeeWindow.cpp, holding one form widget per employee field.
 */
#pragma once

#include "masterdata/ListEditWindow.h"

// Forward declarations suffice because the class holds only pointers to these widgets.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace masterdata {

// "员工资料": the employees, each belonging to a role, kept by key.
class EmployeeWindow : public ListEditWindow {
    Q_OBJECT
public:
    EmployeeWindow(shell::Session& session, QWidget* parent = nullptr);

protected:
    void RefillList() override;
    void LoadRecord(int key) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;
    QString SaveQuestion() const override;

private:
    // Each of these widgets maps to one EmployeeInput field in LoadRecord and SaveRecord.
    QLineEdit* m_name;
    QLineEdit* m_number;
    QLineEdit* m_qq;
    QLineEdit* m_phone;
    QLineEdit* m_mobile;
    QLineEdit* m_idCard;
    QLineEdit* m_salary;
    QLineEdit* m_address;
    QLineEdit* m_remark;
    QComboBox* m_role;
    QComboBox* m_sex;
    QDateEdit* m_joined;
    QCheckBox* m_employed;
    QCheckBox* m_salesperson;
};

} // namespace masterdata
