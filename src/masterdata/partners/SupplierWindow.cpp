/*
 * Supplier window with a list and a form. A joined query fills the list, and the form loads a
 * chosen supplier through LoadSupplier and writes it back through SaveSupplier. The region combo
 * is filled from the region tree. The edit boxes carry tags 1 to 8, which ClearBoxes and the
 * required-field check address as a range rather than member by member.
 */
#include "masterdata/partners/SupplierWindow.h"

#include "masterdata/FormBoxWidgets.h"
#include "masterdata/partners/RegionChoiceWidget.h"
#include "masterdata/partners/Suppliers.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/ListFill.h"
#include "ui/QueryTableModel.h"
#include "ui/TaggedFields.h"

#include <QComboBox>
#include <QTableView>
#include <QGridLayout>
#include <QLineEdit>

namespace masterdata {

namespace {
// Because of the inner join, a supplier is listed only when its 地区ID matches a row of 地区表. The two
// balances come back as 预付金额 and 应付金额.
const QString kListSql = QStringLiteral(
    "select 供应商资料.供应商ID,供应商资料.编码,供应商资料.名称,供应商资料.电话,供应商资料.QQ号,供应商资料.银行帐号,"
    "地区表.地区,供应商资料.传真,供应商资料.地址,供应商资料.备注,供应商资料.预付款 AS 预付金额,"
    "供应商资料.应付款 AS 应付金额 from 供应商资料 "
    "inner join 地区表 on 供应商资料.地区ID=地区表.地区ID");
} // namespace

SupplierWindow::SupplierWindow(shell::Session& session, QWidget* parent)
    : ListEditWindow(session, parent, QStringLiteral("供应商资料"), QStringLiteral("SupplierWindow"))
{
    const Qt::Alignment c = Qt::AlignCenter, l = Qt::AlignLeft | Qt::AlignVCenter, r = Qt::AlignRight | Qt::AlignVCenter;
    // There are eleven headings, widths and alignments, one for each query column after 供应商ID. The
    // two balances are right-aligned.
    SetupList({QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("电话"), QStringLiteral("QQ号"),
               QStringLiteral("银行帐号"), QStringLiteral("地区"), QStringLiteral("传真"), QStringLiteral("地址"),
               QStringLiteral("备注"), QStringLiteral("预付款"), QStringLiteral("应付款")},
              {50, 135, 100, 100, 155, 60, 60, 60, 60, 60, 60}, {l, l, c, c, l, l, l, l, l, r, r},
              {0, 200, 0, 0, 0, 0, 0, 220, 180});
    // Indices count query columns from 供应商ID at 0, so 10 and 11 are the advance and the payable.
    ui::EnsureQueryModel(List())->SetMoneyColumns({10, 11});

    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    // The last argument is the box's tag. Tag 1 is 名称 and tag 2 is 编码, the two that SaveRecord
    // requires; the tags run up to 8 for 备注.
    m_name = AddEditBox(grid, 0, 0, QStringLiteral("编辑框_名称"), QStringLiteral("名    称："), 1);
    m_code = AddEditBox(grid, 0, 1, QStringLiteral("编辑框_编码"), QStringLiteral("编  码："), 2);
    // The region combo takes no tag, so it is outside the 1 to 8 range that ClearBoxes uses.
    m_region = AddComboBox(grid, 0, 2, QStringLiteral("组合框_地区"), QStringLiteral("所属地区："));
    m_qq = AddEditBox(grid, 1, 0, QStringLiteral("编辑框_QQ号"), QStringLiteral("QQ  号："), 3);
    m_phone = AddEditBox(grid, 1, 1, QStringLiteral("编辑框_电话"), QStringLiteral("联系电话："), 4);
    m_fax = AddEditBox(grid, 1, 2, QStringLiteral("编辑框_传真"), QStringLiteral("传  真："), 5);
    m_bank = AddEditBox(grid, 2, 0, QStringLiteral("编辑框_银行帐号"), QStringLiteral("银行帐号："), 6);
    m_address = AddEditBox(grid, 2, 1, QStringLiteral("编辑框_地址"), QStringLiteral("地    址："), 7);
    m_remark = AddEditBox(grid, 2, 2, QStringLiteral("编辑框_备注"), QStringLiteral("备    注："), 8);
    SetForm(form);

    // The combo is filled before RefillList and Watch, so its items exist before any record is
    // loaded into it.
    FillRegionCombo(session.Db(), this, m_region, false);
    RefillList();
    Watch({m_name, m_code, m_region, m_qq, m_phone, m_fax, m_bank, m_address, m_remark});
}

void SupplierWindow::RefillList() { Refill(kListSql); }

void SupplierWindow::LoadRecord(int key)
{
    SupplierInput in;
    // The result is not checked. For a missing row, in keeps its defaults, so the boxes are
    // emptied and 地区ID 0 selects no region.
    LoadSupplier(m_session.Db(), key, in);
    m_name->setText(in.名称);
    m_code->setText(in.编码);
    m_phone->setText(in.电话);
    m_qq->setText(in.QQ号);
    m_bank->setText(in.银行帐号);
    SelectRegion(m_region, in.地区ID);
    m_fax->setText(in.传真);
    m_address->setText(in.地址);
    m_remark->setText(in.备注);
}

void SupplierWindow::ClearBoxes() { ui::ClearTaggedFields(1, 8, this); }

int SupplierWindow::SaveRecord(int key)
{
    // A true result stops the save with 0, meaning nothing was saved. Tags 1 and 2 are 名称 and 编码.
    if (ui::CheckRequiredFields(1, 2, this, m_session.Messages()))
        return 0;
    SupplierInput in;
    in.名称 = m_name->text();
    in.编码 = m_code->text();
    in.电话 = m_phone->text();
    in.QQ号 = m_qq->text();
    in.银行帐号 = m_bank->text();
    in.地区ID = ui::SelectedComboKey(m_region);
    in.传真 = m_fax->text();
    in.地址 = m_address->text();
    in.备注 = m_remark->text();
    return SaveSupplier(m_session.Db(), m_session.Messages(), key, in);
}

bool SupplierWindow::DeleteRecord(int key) { return DeleteSupplier(m_session.Db(), m_session.Messages(), key); }
} // namespace masterdata
