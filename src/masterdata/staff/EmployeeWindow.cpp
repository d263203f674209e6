/*
 * Lists employees joined with their role names and edits one employee in a detail form. The
 * constructor builds the form, fills the role box from the 员工类别 table, fills the list, and only
 * then watches every input. LoadRecord fills the form from LoadEmployee. SaveRecord checks the
 * required fields, reads the form into an EmployeeInput, and hands it to SaveEmployee, whose
 * result it returns.
 */
#include "masterdata/staff/EmployeeWindow.h"

#include "masterdata/FormBoxWidgets.h"
#include "masterdata/staff/Employees.h"
#include "masterdata/staff/StaffTexts.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <cmath>

namespace masterdata {

EmployeeWindow::EmployeeWindow(shell::Session& session, QWidget* parent)
    : ListEditWindow(session, parent, QStringLiteral("员工资料"), QStringLiteral("EmployeeWindow"))
{
    List()->setObjectName(QStringLiteral("超级列表框1"));
    // The three alignments are given per column: text left, codes centred, salary right.
    const Qt::Alignment c = Qt::AlignCenter, l = Qt::AlignLeft | Qt::AlignVCenter, r = Qt::AlignRight | Qt::AlignVCenter;
    // The query's first field is 员工ID. The seven headings, widths and alignments cover the
    // remaining seven fields in order.
    SetupList({QStringLiteral("编号"), QStringLiteral("员工姓名"), QStringLiteral("员工类别"), QStringLiteral("电话"),
               QStringLiteral("手机"), QStringLiteral("QQ号"), QStringLiteral("基本工资")},
              {50, 100, 100, 120, 120, 120, 100}, {l, l, c, c, c, c, r});

    auto* group = new QGroupBox(QStringLiteral("详细信息"), this);
    auto* grid = new QGridLayout(group);
    // The trailing numbers run 1 to 9 over the nine edit boxes. This is the range ClearBoxes
    // clears, and SaveRecord requires range 1..2, which is the name and the number.
    m_name = AddEditBox(grid, 0, 0, QStringLiteral("编辑框_名称"), QStringLiteral("姓    名："), 1);
    m_number = AddEditBox(grid, 0, 1, QStringLiteral("编辑框_编号"), QStringLiteral("编  号："), 2);
    m_role = AddComboBox(grid, 0, 2, QStringLiteral("组合框_员工类别"), QStringLiteral("员工类别："));
    m_qq = AddEditBox(grid, 1, 0, QStringLiteral("编辑框_QQ号"), QStringLiteral("QQ  号："), 3);
    m_phone = AddEditBox(grid, 1, 1, QStringLiteral("编辑框_电话"), QStringLiteral("电    话："), 4);
    m_mobile = AddEditBox(grid, 1, 2, QStringLiteral("编辑框_手机"), QStringLiteral("手  机："), 5);
    m_idCard = AddEditBox(grid, 2, 0, QStringLiteral("编辑框_身份证号"), QStringLiteral("身份证号："), 6);
    m_salary = AddEditBox(grid, 2, 1, QStringLiteral("编辑框_基本工资"), QStringLiteral("基本工资："), 7);
    m_sex = AddComboBox(grid, 2, 2, QStringLiteral("组合框_性别"), QStringLiteral("性    别："));
    m_sex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    m_address = AddEditBox(grid, 3, 0, QStringLiteral("编辑框_住址"), QStringLiteral("住    址："), 8);
    // The join date starts at the session's work date.
    m_joined = new QDateEdit(session.WorkDate, group);
    m_joined->setObjectName(QStringLiteral("日期框1"));
    m_joined->setCalendarPopup(true);
    m_joined->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    grid->addWidget(new QLabel(QStringLiteral("入职时间："), group), 3, 2);
    grid->addWidget(m_joined, 3, 3);
    m_remark = AddEditBox(grid, 4, 0, QStringLiteral("编辑框_备注"), QStringLiteral("备    注："), 9);
    m_employed = new QCheckBox(QStringLiteral("在职"), group);
    m_employed->setObjectName(QStringLiteral("选择框_在职"));
    m_salesperson = new QCheckBox(QStringLiteral("业务员"), group);
    m_salesperson->setObjectName(QStringLiteral("选择框_业务员"));
    grid->addWidget(m_employed, 4, 2);
    grid->addWidget(m_salesperson, 4, 3);
    SetForm(group);

    // Selecting the first role means a new employee has a role even when the user picks none.
    ui::FillComboFromTable(session.Db(), QStringLiteral("员工类别"), m_role);
    if (m_role->count() > 0)
        m_role->setCurrentIndex(0);
    RefillList();
    Watch({m_name, m_number, m_qq, m_phone, m_mobile, m_idCard, m_salary, m_address, m_remark, m_role, m_sex,
           m_joined, m_employed, m_salesperson});
}

void EmployeeWindow::RefillList()
{
    // The INNER JOIN leaves out any employee whose 员类ID matches no role.
    Refill(QStringLiteral("select 员工资料.员工ID,员工资料.编号,员工资料.员工姓名,员工类别.员工类别,员工资料.电话,"
                          "员工资料.手机,员工资料.QQ号,员工资料.基本工资 from 员工资料 INNER JOIN 员工类别 on "
                          "员工资料.员类ID=员工类别.员类ID"),
           8);
}

void EmployeeWindow::LoadRecord(int key)
{
    EmployeeInput in;
    LoadEmployee(m_session.Db(), key, in);
    m_number->setText(in.编号);
    m_name->setText(in.员工姓名);
    m_phone->setText(in.电话);
    m_mobile->setText(in.手机);
    m_qq->setText(in.QQ号);
    // 'g' with 13 significant digits drops trailing zeros. For example, 3500 shows as "3500" and
    // 3500.25 shows as "3500.25".
    m_salary->setText(QString::number(in.基本工资, 'g', 13));
    m_role->setCurrentIndex(ui::FindComboItemKey(in.员类ID, m_role));
    // findText gives -1 for a sex that is not in the box, and that index leaves the box with no
    // selection.
    m_sex->setCurrentIndex(m_sex->findText(in.性别));
    // A null join date in the record shows as the work date.
    m_joined->setDate(in.入职日期.isValid() ? in.入职日期 : m_session.WorkDate);
    m_employed->setChecked(in.在职);
    m_remark->setText(in.备注);
    m_salesperson->setChecked(in.业务员);
    m_idCard->setText(in.身份证号);
    m_address->setText(in.住址);
}

// Only the tagged edit boxes are cleared. The role, sex, date and check boxes keep their values.
void EmployeeWindow::ClearBoxes() { ui::ClearTaggedFields(1, 9, this); }

int EmployeeWindow::SaveRecord(int key)
{
    // A missing name or number returns 0, the same value SaveEmployee gives for a failed save.
    if (ui::CheckRequiredFields(1, 2, this, m_session.Messages()))
        return 0;
    EmployeeInput in;
    in.编号 = m_number->text();
    in.员工姓名 = m_name->text();
    in.员类ID = ui::SelectedComboKey(m_role);
    in.入职日期 = m_joined->date();
    in.在职 = m_employed->isChecked();
    // Overflow, "inf" and "nan" parse too; like any other non-number they count as 0.
    bool numeric = false;
    // Surrounding spaces are trimmed first, so " 3500 " reads as 3500, while "abc" fails and
    // becomes 0.
    const double salary = m_salary->text().trimmed().toDouble(&numeric);
    in.基本工资 = numeric && std::isfinite(salary) ? salary : 0;
    in.备注 = m_remark->text();
    in.业务员 = m_salesperson->isChecked();
    // With no sex selected, currentText is empty, and that empty text is what gets saved.
    in.性别 = m_sex->currentText();
    in.身份证号 = m_idCard->text();
    in.住址 = m_address->text();
    in.电话 = m_phone->text();
    in.手机 = m_mobile->text();
    in.QQ号 = m_qq->text();
    return SaveEmployee(m_session.Db(), m_session.Messages(), key, in);
}

bool EmployeeWindow::DeleteRecord(int key) { return DeleteEmployee(m_session.Db(), m_session.Messages(), key); }

QString EmployeeWindow::SaveQuestion() const { return StaffTexts::SaveQuestionEmployee; }

} // namespace masterdata
