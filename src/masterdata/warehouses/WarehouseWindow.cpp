#include "masterdata/warehouses/WarehouseWindow.h"

#include "data/RecordSet.h"
#include "masterdata/warehouses/WarehouseTexts.h"
#include "masterdata/warehouses/Warehouses.h"
#include "shell/Session.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace masterdata {

namespace t = warehousetexts;

WarehouseWindow::WarehouseWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("仓库名称"), QStringLiteral("位置"), QStringLiteral("备注")});
    m_list->setColumnWidth(0, 120);
    m_list->setColumnWidth(1, 180);
    m_list->setColumnWidth(2, 90);
    m_list->setMinimumWidth(120 + 180 + 90 + 25);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_location = new QLineEdit(this);
    m_location->setObjectName(QStringLiteral("编辑框_位置"));
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    auto* group = new QGroupBox(QStringLiteral("详细信息"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("名  称："), m_name);
    form->addRow(QStringLiteral("位  置："), m_location);
    form->addRow(QStringLiteral("备  注："), m_remark);

    auto* add = new QPushButton(QStringLiteral("新增"), this);
    add->setObjectName(QStringLiteral("按钮_新增"));
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("按钮_保存"));
    auto* del = new QPushButton(QStringLiteral("删除"), this);
    del->setObjectName(QStringLiteral("按钮_删除"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(save);
    buttons->addWidget(del);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(120 + 180 + 90 + 25 + 8 + 24, 420);

    for (QLineEdit* box : {m_name, m_location, m_remark})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                m_modified = true;
        });
    connect(add, &QPushButton::clicked, this, &WarehouseWindow::OnNew);
    connect(save, &QPushButton::clicked, this, &WarehouseWindow::OnSave);
    connect(del, &QPushButton::clicked, this, &WarehouseWindow::OnDelete);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &WarehouseWindow::onItemSelected);
    Refill();
}

void WarehouseWindow::Refill()
{
    m_list->blockSignals(true);
    m_list->clear();
    data::RecordSet rs(m_session.Db());
    if (rs.OpenRecordSet(QStringLiteral("SELECT 仓库ID, 仓库名称, 位置, 备注 FROM 仓库资料 ORDER BY 仓库ID")))
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            auto* item = new QTreeWidgetItem(m_list, {rs.GetText(1), rs.GetText(2), rs.GetText(3)});
            item->setData(0, Qt::UserRole, rs.GetInt(0));
        }
    m_list->blockSignals(false);
}

QTreeWidgetItem* WarehouseWindow::itemOfKey(int key) const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == key)
            return m_list->topLevelItem(i);
    return nullptr;
}

void WarehouseWindow::askToSave()
{
    if (m_modified && m_session.Messages().Ask(t::AskSave, t::AskSaveTitle))
        OnSave();
}

void WarehouseWindow::onItemSelected()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    const int key = item->data(0, Qt::UserRole).toInt();
    if (key == m_key && !m_modified)
        return;
    askToSave();
    m_filling = true;
    m_key = key;
    m_name->setText(item->text(0));
    m_location->setText(item->text(1));
    m_remark->setText(item->text(2));
    m_filling = false;
    m_modified = false;
}

void WarehouseWindow::OnNew()
{
    askToSave();
    m_filling = true;
    m_name->clear();
    m_location->clear();
    m_remark->clear();
    m_filling = false;
    m_key = 0;
    m_list->blockSignals(true);
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    m_list->blockSignals(false);
    m_modified = false;
}

void WarehouseWindow::OnSave()
{
    if (!m_modified)
        return;
    WarehouseRecord w{m_key, m_name->text(), m_location->text(), m_remark->text()};
    Warehouses rules(m_session.Db(), m_session.Messages());
    if (!rules.Save(w))
        return;
    QTreeWidgetItem* item = itemOfKey(w.key);
    if (!item) {
        item = new QTreeWidgetItem(m_list);
        item->setData(0, Qt::UserRole, w.key);
    }
    item->setText(0, w.name);
    item->setText(1, w.location);
    item->setText(2, w.remark);
    m_key = w.key;
    m_modified = false;
    m_list->blockSignals(true);
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->blockSignals(false);
}

void WarehouseWindow::OnDelete()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    const int key = item->data(0, Qt::UserRole).toInt();
    Warehouses rules(m_session.Db(), m_session.Messages());
    if (!rules.Delete(key))
        return;
    m_list->blockSignals(true);
    delete item;
    m_list->clearSelection();
    m_list->blockSignals(false);
    // The boxes keep their texts; a later save stores them as a new warehouse
    // instead of writing to the deleted one.
    if (m_key == key)
        m_key = 0;
}

} // namespace masterdata
