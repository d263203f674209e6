/*
 * Fills in the warehouse editor that TreeEditWindow provides: a three-column list of all
 * warehouses with three edit boxes below it. The overrides connect it to the data: FillTree puts
 * each warehouse's key on its list item, LoadItem copies an item's texts into the boxes,
 * ClearBoxes empties them, and SaveRecord and DeleteRecord hand the work to Warehouses, which
 * shows its own messages. Because delete keeps the boxes, a save after a delete goes in as a new
 * warehouse.
 */
#include "masterdata/warehouses/WarehouseWindow.h"

#include "data/RecordSet.h"
#include "masterdata/warehouses/Warehouses.h"
#include "shell/Session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace masterdata {

WarehouseWindow::WarehouseWindow(shell::Session& session, QWidget* parent)
    // The boxes of a deleted warehouse keep their texts; a later save stores
    // them as a new warehouse instead of writing to the deleted one.
    : TreeEditWindow(session, parent, QString(), {}, QStringLiteral("超级列表框1"),
                     Behaviour{.keepBoxesAfterDelete = true})
{
    QTreeWidget* list = Tree();
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("仓库名称"), QStringLiteral("位置"), QStringLiteral("备注")});
    list->setColumnWidth(0, 120);
    list->setColumnWidth(1, 180);
    list->setColumnWidth(2, 90);
    // The minimum width is the three column widths plus 25, the same base the resize below extends
    // by 8 + 24.
    list->setMinimumWidth(120 + 180 + 90 + 25);

    auto* group = new QGroupBox(QStringLiteral("详细信息"), this);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_location = new QLineEdit(group);
    m_location->setObjectName(QStringLiteral("编辑框_位置"));
    m_remark = new QLineEdit(group);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("名  称："), m_name);
    form->addRow(QStringLiteral("位  置："), m_location);
    form->addRow(QStringLiteral("备  注："), m_remark);
    LayOut(list, group, FormPlace::Below);
    resize(120 + 180 + 90 + 25 + 8 + 24, 420);

    Watch({m_name, m_location, m_remark});
    RefillList();
}

void WarehouseWindow::FillTree()
{
    data::RecordSet rs(m_session.Db());
    if (rs.OpenRecordSet(QStringLiteral("SELECT 仓库ID, 仓库名称, 位置, 备注 FROM 仓库资料 ORDER BY 仓库ID")))
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            auto* item = new QTreeWidgetItem(Tree(), {rs.GetText(1), rs.GetText(2), rs.GetText(3)});
            // Column 0's UserRole carries the warehouse key; the texts are shown in the three
            // columns.
            item->setData(0, Qt::UserRole, rs.GetInt(0));
        }
}

void WarehouseWindow::LoadItem(QTreeWidgetItem* item)
{
    // The boxes take the item's texts rather than a new query, so they show what the last fill
    // read.
    m_name->setText(item->text(0));
    m_location->setText(item->text(1));
    m_remark->setText(item->text(2));
}

void WarehouseWindow::ClearBoxes()
{
    for (QLineEdit* box : {m_name, m_location, m_remark})
        box->clear();
}

int WarehouseWindow::SaveRecord(int key)
{
    WarehouseRecord w{key, m_name->text(), m_location->text(), m_remark->text()};
    // Save writes the inserted key into w for a new warehouse, so a new record returns that key;
    // any refusal or failure returns 0.
    return Warehouses(m_session.Db(), m_session.Messages()).Save(w) ? w.key : 0;
}

bool WarehouseWindow::DeleteRecord(int key) { return Warehouses(m_session.Db(), m_session.Messages()).Delete(key); }

} // namespace masterdata
