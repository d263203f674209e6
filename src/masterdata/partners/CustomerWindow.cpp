/*
 * Shows the customers in a list over an edit form inside the ListEditWindow frame. RefillList runs
 * the fixed customer query plus the current order clause. LoadRecord and SaveRecord move a
 * CustomerInput between the boxes and the Customers functions. Header clicks replace m_order
 * through SortByColumn. The form is built, the region combo filled and the list loaded before
 * Watch is attached, so this setup does not mark the record modified.
 */
#include "masterdata/partners/CustomerWindow.h"

#include "masterdata/FormBoxWidgets.h"
#include "masterdata/partners/Customers.h"
#include "masterdata/partners/RegionChoiceWidget.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/ListFill.h"
#include "ui/QueryTableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <array>

namespace masterdata {

namespace {
// Balances show as money (ui::QueryTableModel::SetMoneyColumns); the aliases differ from the column
// names so that sorting by 应收款 stays numeric.
const QString kListSql = QStringLiteral(
    "SELECT 客户资料.客户ID,客户资料.编码,客户资料.名称,客户资料.电话,客户资料.手机,地区表.地区,客户资料.QQ号,"
    "客户资料.地址,客户资料.备注,客户资料.预收款 AS 预收金额,"
    "客户资料.应收款 AS 应收金额 FROM 客户资料 inner join 地区表 on "
    "客户资料.地区ID=地区表.地区ID");

// The sort toggles last for the whole run, as the list's users expect the
// next click on a title to reverse the last one.
struct SortColumn {
    // Index of the shown column (header section minus one) that this entry sorts.
    int column;
    // Clause used while the entry's toggle is false, i.e. on the first click and every odd click
    // after it.
    const char* clearedClause;
    const char* setClause;
};
constexpr std::array<SortColumn, 4> kSorts{{
    {0, " order by 编码 DESC", " order by 编码 ASC"},
    {1, " order by 名称 ASC", " order by 名称 DESC"},
    {4, " order by 地区表.地区ID ASC", " order by 地区表.地区ID DESC"},
    {9, " order by 应收款 ASC", " order by 应收款 DESC"},
}};
// One flag per kSorts entry at the same index; static, so every customer window of the run shares
// the same directions.
std::array<bool, 4> s_sortToggles{};
} // namespace

CustomerWindow::CustomerWindow(shell::Session& session, QWidget* parent)
    : ListEditWindow(session, parent, QStringLiteral("客户资料"), QStringLiteral("CustomerWindow")),
      m_order(QStringLiteral(" order by 客户资料.编码"))
{
    const Qt::Alignment c = Qt::AlignCenter, l = Qt::AlignLeft | Qt::AlignVCenter, r = Qt::AlignRight | Qt::AlignVCenter;
    SetupList({QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("电话"), QStringLiteral("手机"),
               QStringLiteral("地区"), QStringLiteral("QQ号"), QStringLiteral("地址"), QStringLiteral("备注"),
               QStringLiteral("预付款"), QStringLiteral("应收款")},
              {40, 100, 80, 90, 70, 100, 100, 100, 60, 60}, {c, l, c, c, c, c, l, l, r, r},
              {0, 200, 0, 0, 0, 0, 220, 180});
    // Model columns 9 and 10 are 预收金额 and 应收金额, counting the hidden key as column 0.
    ui::EnsureQueryModel(List())->SetMoneyColumns({9, 10});
    // Section 0 is the hidden key, so section 1 (编码) becomes shown column 0 and section 10 (应收款)
    // shown column 9.
    connect(List()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortByColumn(section - 1); });

    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    m_name = AddEditBox(grid, 0, 0, QStringLiteral("编辑框_名称"), QStringLiteral("名    称："));
    m_code = AddEditBox(grid, 0, 1, QStringLiteral("编辑框_编码"), QStringLiteral("编  码："));
    m_region = AddComboBox(grid, 0, 2, QStringLiteral("组合框_所属地区"), QStringLiteral("所属地区："));
    m_qq = AddEditBox(grid, 1, 0, QStringLiteral("编辑框_QQ号"), QStringLiteral("QQ  号："));
    m_phone = AddEditBox(grid, 1, 1, QStringLiteral("编辑框_联系电话"), QStringLiteral("联系电话："));
    m_mobile = AddEditBox(grid, 1, 2, QStringLiteral("编辑框_手机"), QStringLiteral("手  机："));
    m_address = AddEditBox(grid, 2, 0, QStringLiteral("编辑框_地址"), QStringLiteral("地    址："));
    // Address and remark go back in at grid column 1 spanning five columns, so they reach across
    // all three label/box pairs of the rows above.
    grid->removeWidget(m_address);
    grid->addWidget(m_address, 2, 1, 1, 5);
    m_remark = AddEditBox(grid, 3, 0, QStringLiteral("编辑框_备注"), QStringLiteral("备    注："));
    grid->removeWidget(m_remark);
    grid->addWidget(m_remark, 3, 1, 1, 5);
    SetForm(form);

    FillRegionCombo(session.Db(), this, m_region, true);
    RefillList();
    Watch({m_name, m_code, m_region, m_qq, m_phone, m_mobile, m_address, m_remark});
}

void CustomerWindow::SortByColumn(int column)
{
    // A click on a column with no entry matches nothing and leaves both order and list as they
    // were.
    for (size_t i = 0; i < kSorts.size(); ++i) {
        if (kSorts[i].column != column)
            continue;
        // Example for 编码: with the toggle false it gives DESC and flips to true; the next click
        // gives ASC and flips back.
        m_order = QString::fromUtf8(s_sortToggles[i] ? kSorts[i].setClause : kSorts[i].clearedClause);
        s_sortToggles[i] = !s_sortToggles[i];
        RefillList();
        return;
    }
}

void CustomerWindow::RefillList() { Refill(kListSql + m_order); }

void CustomerWindow::LoadRecord(int key)
{
    CustomerInput in;
    // A failed load leaves `in` at its defaults, so the text boxes are emptied and region key 0
    // selects no region.
    LoadCustomer(m_session.Db(), key, in);
    m_name->setText(in.名称);
    m_code->setText(in.编码);
    m_phone->setText(in.电话);
    m_mobile->setText(in.手机);
    SelectRegion(m_region, in.地区ID);
    m_qq->setText(in.QQ号);
    m_address->setText(in.地址);
    m_remark->setText(in.备注);
}

void CustomerWindow::ClearBoxes()
{
    for (QLineEdit* e : {m_name, m_code, m_qq, m_phone, m_mobile, m_address, m_remark})
        e->clear();
}

int CustomerWindow::SaveRecord(int key)
{
    CustomerInput in;
    in.名称 = m_name->text();
    in.编码 = m_code->text();
    in.电话 = m_phone->text();
    in.手机 = m_mobile->text();
    in.地区ID = ui::SelectedComboKey(m_region);
    in.QQ号 = m_qq->text();
    in.地址 = m_address->text();
    in.备注 = m_remark->text();
    return SaveCustomer(m_session.Db(), m_session.Messages(), key, in);
}

bool CustomerWindow::DeleteRecord(int key) { return DeleteCustomer(m_session.Db(), m_session.Messages(), key); }

} // namespace masterdata
