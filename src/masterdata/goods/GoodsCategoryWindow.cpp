#include "masterdata/goods/GoodsCategoryWindow.h"

#include "masterdata/goods/GoodsCategories.h"
#include "masterdata/goods/GoodsTexts.h"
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

namespace t = goodstexts;

GoodsCategoryWindow::GoodsCategoryWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::CategoryCaption);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("树型框"));
    m_tree->setHeaderHidden(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("组合框_从属于"));
    auto* add = new QPushButton(QStringLiteral("新增"), this);
    add->setObjectName(QStringLiteral("按钮_新增"));
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("按钮_保存"));
    auto* del = new QPushButton(QStringLiteral("删除"), this);
    del->setObjectName(QStringLiteral("按钮_删除"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("货品类别："), m_name);
    form->addRow(QStringLiteral("从属于："), m_parent);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(save);
    buttons->addWidget(del);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(right);
    resize(480, 360);

    connect(add, &QPushButton::clicked, this, &GoodsCategoryWindow::OnNew);
    connect(save, &QPushButton::clicked, this, &GoodsCategoryWindow::OnSave);
    connect(del, &QPushButton::clicked, this, &GoodsCategoryWindow::OnDelete);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &GoodsCategoryWindow::onItemSelected);
    Refill();
}

void GoodsCategoryWindow::Refill()
{
    m_tree->blockSignals(true);
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("SELECT * FROM 货品类别 ORDER BY 父项目 ASC"),
                          QStringLiteral("类别ID"), QStringLiteral("货品类别"), QStringLiteral("父项目"), m_tree,
                          false);
    ui::TreeToCombo(m_tree, m_parent);
    if (m_key != 0)
        if (QTreeWidgetItem* item = ui::FindTreeItemByKey(m_tree, m_key))
            m_tree->setCurrentItem(item);
    m_tree->blockSignals(false);
    if (m_key != 0)
        onItemSelected();
}

void GoodsCategoryWindow::onItemSelected()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->isSelected())
        return;
    m_key = ui::TreeItemKey(item);
    m_name->setText(item->text(0));
    m_parent->setCurrentIndex(item->parent() ? ui::FindComboItemKey(ui::TreeItemKey(item->parent()), m_parent) : -1);
}

void GoodsCategoryWindow::OnNew()
{
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
    m_name->clear();
    m_parent->setCurrentIndex(-1);
    m_key = 0;
    m_name->setFocus();
}

void GoodsCategoryWindow::OnSave()
{
    GoodsCategories rules(m_session.Db(), m_session.Messages());
    int key = m_key;
    if (rules.Save(key, m_name->text(), ui::SelectedComboKey(m_parent))) {
        m_key = key;
        Refill();
    }
}

void GoodsCategoryWindow::OnDelete()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->isSelected()) {
        m_session.Messages().Show(t::ChooseItemToDelete);
        return;
    }
    if (!m_session.Messages().Ask(t::AskDeleteCategory.arg(item->text(0)), t::AskDeleteCategoryTitle))
        return;
    GoodsCategories rules(m_session.Db(), m_session.Messages());
    if (rules.Delete(ui::TreeItemKey(item))) {
        OnNew();
        Refill();
    }
}

} // namespace masterdata
