/*
 * Edits the logistics companies in the ListEditWindow frame with eight line edits, one per entry
 * of LogisticsColumns. A box's index is its column's index. That index fixes the box's place in
 * the grid, its tag (index plus one) and its object name. It also matches the texts passed to and
 * from the LogisticsCompanies functions.
 */
#include "masterdata/partners/LogisticsCompanyWindow.h"

#include "masterdata/FormBoxWidgets.h"
#include "masterdata/partners/LogisticsCompanies.h"
#include "shell/Session.h"

#include <QGridLayout>
#include <QLineEdit>

namespace masterdata {

LogisticsCompanyWindow::LogisticsCompanyWindow(shell::Session& session, QWidget* parent)
    : ListEditWindow(session, parent, QStringLiteral("物流公司资料"), QStringLiteral("LogisticsCompanyWindow"))
{
    const Qt::Alignment c = Qt::AlignCenter, l = Qt::AlignLeft | Qt::AlignVCenter;
    SetupList({QStringLiteral("  名称"), QStringLiteral("站点1"), QStringLiteral("   电话1"), QStringLiteral("  地址1"),
               QStringLiteral("站点2"), QStringLiteral("   电话2"), QStringLiteral("   地址2"), QStringLiteral("   备注")},
              {80, 80, 90, 100, 80, 90, 100, 100}, {c, c, l, l, c, l, l, l}, {0, 0, 0, 200, 0, 0, 200, 180});

    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    const QStringList columns = LogisticsColumns();
    const QStringList labels{QStringLiteral("名 称："), QStringLiteral("站点1："), QStringLiteral("电话："),
                             QStringLiteral("地址："),  QStringLiteral("站点2："), QStringLiteral("电话："),
                             QStringLiteral("地址："),  QStringLiteral("备注：")};
    // Name alone on the first row, each depot on a row of its own, the remark last.
    const int rows[8] = {0, 1, 1, 1, 2, 2, 2, 3};
    // Example: entry 3, 地址1, sits at row 1, pair 2, that is grid columns 4 and 5.
    const int pairs[8] = {0, 0, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 8; ++i)
        m_boxes << AddEditBox(grid, rows[i], pairs[i], QStringLiteral("编辑框_") + columns[i], labels[i], i + 1);
    SetForm(form);

    RefillList();
    // Watched only after the list is filled; the box list is turned into QWidget pointers for
    // Watch.
    Watch({m_boxes.begin(), m_boxes.end()});
}

void LogisticsCompanyWindow::RefillList()
{
    // The key comes first, then the eight columns in LogisticsColumns order.
    Refill(QStringLiteral("select 物流ID,名称,站点1,电话1,地址1,站点2,电话2,地址2,备注 from 物流公司"));
}

void LogisticsCompanyWindow::LoadRecord(int key)
{
    const QStringList texts = LoadLogisticsCompany(m_session.Db(), key);
    // An unknown key gives an empty list, and value(i) then blanks every box.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(texts.value(i));
}

void LogisticsCompanyWindow::ClearBoxes()
{
    for (QLineEdit* e : m_boxes)
        e->clear();
}

int LogisticsCompanyWindow::SaveRecord(int key)
{
    QStringList texts;
    for (QLineEdit* e : m_boxes)
        texts << e->text();
    return SaveLogisticsCompany(m_session.Db(), m_session.Messages(), key, texts);
}

bool LogisticsCompanyWindow::DeleteRecord(int key)
{
    return DeleteLogisticsCompany(m_session.Db(), m_session.Messages(), key);
}

} // namespace masterdata
