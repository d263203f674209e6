#include "masterdata/partners/RegionWindow.h"

#include "masterdata/partners/FormBoxes.h"
#include "masterdata/partners/PartnerTexts.h"
#include "masterdata/partners/Regions.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace masterdata {

namespace T = PartnerTexts;

RegionWindow::RegionWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("RegionWindow"));
    setWindowTitle(QStringLiteral("地区资料"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("树型框"));
    m_tree->setHeaderHidden(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("组合框_从属于"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("地区名称："), m_name);
    form->addRow(QStringLiteral("从属于："), m_parent);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(buttons, this, QStringLiteral("按钮_新增"), QStringLiteral("新增")), &QPushButton::clicked, this,
            &RegionWindow::onNew);
    connect(AddButton(buttons, this, QStringLiteral("按钮_保存"), QStringLiteral("保存")), &QPushButton::clicked, this,
            &RegionWindow::onSave);
    connect(AddButton(buttons, this, QStringLiteral("按钮_删除"), QStringLiteral("删除")), &QPushButton::clicked, this,
            &RegionWindow::onDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { onItemChosen(item); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { onItemChosen(item); });
    refill();
    resize(320, 420);
}

void RegionWindow::refill()
{
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("select * from 地区表 order by 父项目 asc"), "地区ID", "地区",
                          "父项目", m_tree, true);
    ui::TreeToCombo(m_tree, m_parent);
    // A blank first choice makes a region top-level again.
    m_parent->insertItem(0, QString(), 0);
    m_parent->setCurrentIndex(-1);
    if (QTreeWidgetItem* item = m_key ? ui::FindTreeItemByKey(m_tree, m_key) : nullptr) {
        m_tree->setCurrentItem(item);
        item->setSelected(true);
    }
}

void RegionWindow::onItemChosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_key = ui::TreeItemKey(item);
    m_name->setText(item->text(0));
    const int parent = RegionParent(m_session.Db(), m_key);
    m_parent->setCurrentIndex(parent ? ui::FindComboItemKey(parent, m_parent) : -1);
}

void RegionWindow::onNew()
{
    {
        const QSignalBlocker block(m_tree);
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
    m_name->clear();
    m_key = 0;
    m_name->setFocus();
}

void RegionWindow::onSave()
{
    m_session.OperationOk = false;
    const int saved = SaveRegion(m_session.Db(), m_session.Messages(), m_key, m_name->text(),
                                 ui::SelectedComboKey(m_parent));
    if (saved == 0)
        return;
    m_key = saved;
    m_session.OperationOk = true;
    refill();
}

void RegionWindow::onDelete()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->isSelected()) {
        m_session.Messages().Show(T::ChooseItemToDelete);
        return;
    }
    if (!m_session.Messages().Ask(T::DeleteQuestion(item->text(0)), T::DeleteTitle))
        return;
    if (!DeleteRegion(m_session.Db(), m_session.Messages(), ui::TreeItemKey(item)))
        return;
    m_key = 0;
    m_name->clear();
    refill();
}

} // namespace masterdata
