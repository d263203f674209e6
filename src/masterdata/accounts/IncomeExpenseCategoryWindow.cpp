#include "masterdata/accounts/IncomeExpenseCategoryWindow.h"

#include "masterdata/accounts/CategoryRules.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace masterdata::accounts {

namespace {
const QString kSaveQuestion = QStringLiteral("内容已经改动，是否保存？");
const QString kSaveTitle = QStringLiteral("保存确认");
const char* const kTypeNames[4] = {"业务收入", "业务支出", "家庭收入", "家庭支出"};
} // namespace

IncomeExpenseCategoryWindow::IncomeExpenseCategoryWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("IncomeExpenseCategoryWindow"));
    setWindowTitle(QStringLiteral("收支类别"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("树型框_收支类别"));
    m_tree->setHeaderHidden(true);
    m_helperTree = new QTreeWidget(this);
    m_helperTree->setObjectName(QStringLiteral("树型框临时"));
    m_helperTree->hide();

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("组合框_从属于"));
    auto* typeRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const QString text = QString::fromUtf8(kTypeNames[i]);
        m_types[i] = new QRadioButton(text, this);
        m_types[i]->setObjectName(QStringLiteral("单选框_") + text);
        typeRow->addWidget(m_types[i]);
        connect(m_types[i], &QRadioButton::clicked, this, [this, i] { ChooseType(i + 1); });
    }
    m_costClass = new QComboBox(this);
    m_costClass->setObjectName(QStringLiteral("组合框_成本类别"));
    m_costClass->addItems({QStringLiteral("不计成本"), QStringLiteral("当月成本"), QStringLiteral("上月成本"),
                           QStringLiteral("全年成本")});
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_说明"));

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, void (IncomeExpenseCategoryWindow::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("按钮_") + text);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("新增"), &IncomeExpenseCategoryWindow::New);
    m_save = button(QStringLiteral("保存"), &IncomeExpenseCategoryWindow::Save);
    m_delete = button(QStringLiteral("删除"), &IncomeExpenseCategoryWindow::Delete);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名  称："), m_name);
    form->addRow(QStringLiteral("从属于："), m_parent);
    form->addRow(typeRow);
    form->addRow(QStringLiteral("成  本："), m_costClass);
    form->addRow(QStringLiteral("说  明："), m_remark);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(right, 1);

    auto mark = [this] {
        if (!m_loading)
            m_modified = true;
    };
    connect(m_name, &QLineEdit::textEdited, this, mark);
    connect(m_remark, &QLineEdit::textEdited, this, mark);
    connect(m_parent, &QComboBox::activated, this, mark);
    connect(m_costClass, &QComboBox::activated, this, mark);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { SelectItem(item); });

    fillTree();
    m_types[m_type - 1]->setChecked(true);
    fillParents(m_type);
    m_parent->setCurrentIndex(m_parent->count() > 0 ? 0 : -1);
    m_modified = false;
}

void IncomeExpenseCategoryWindow::fillTree()
{
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("select * from 收支类别 order by 父项目 asc"),
                          QStringLiteral("收支ID"), QStringLiteral("收支名称"), QStringLiteral("父项目"), m_tree, false);
}

void IncomeExpenseCategoryWindow::fillParents(int type)
{
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("select * from 收支类别 where 收支类别 = ? order by 父项目 asc"),
                          QStringLiteral("收支ID"), QStringLiteral("收支名称"), QStringLiteral("父项目"), m_helperTree,
                          false, {type});
    ui::TreeToCombo(m_helperTree, m_parent);
}

void IncomeExpenseCategoryWindow::setEditable(bool editable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_parent, m_costClass, m_remark, m_save, m_delete})
        w->setEnabled(editable);
}

bool IncomeExpenseCategoryWindow::askToSave()
{
    if (m_modified && m_session.Messages().Ask(kSaveQuestion, kSaveTitle)) {
        Save();
        return !m_modified;
    }
    return true;
}

void IncomeExpenseCategoryWindow::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    askToSave();
    const auto category = LoadCategory(m_session.Db(), ui::TreeItemKey(item));
    if (!category)
        return;
    m_loading = true;
    m_tree->setCurrentItem(item);
    m_loadedId = category->id;
    m_name->setText(category->name);
    m_costClass->setCurrentIndex(category->costClass);
    m_remark->setText(category->remark);
    m_type = category->type;
    fillParents(m_type);
    const bool isRoot = category->parentId == 0;
    m_parent->setCurrentIndex(isRoot ? -1 : ui::FindComboItemKey(category->parentId, m_parent));
    setEditable(!isRoot);
    for (int i = 0; i < 4; ++i) {
        m_types[i]->setChecked(i + 1 == m_type);
        m_types[i]->setEnabled(false);
    }
    m_loading = false;
    m_modified = false;
}

void IncomeExpenseCategoryWindow::New()
{
    askToSave();
    m_loading = true;
    m_name->clear();
    m_remark->clear();
    m_loadedId = 0;
    setEditable(true);
    for (QRadioButton* r : m_types)
        r->setEnabled(true);
    m_loading = false;
    m_modified = false;
}

void IncomeExpenseCategoryWindow::ChooseType(int type)
{
    m_type = type;
    m_types[type - 1]->setChecked(true);
    fillParents(type);
    m_parent->setCurrentIndex(m_parent->count() > 0 ? 0 : -1);
}

void IncomeExpenseCategoryWindow::Save()
{
    if (!m_modified)
        return;
    Category c;
    c.id = m_loadedId;
    c.name = m_name->text();
    c.parentId = m_parent->currentIndex() >= 0 ? ui::SelectedComboKey(m_parent) : 0;
    c.type = m_type;
    c.costClass = std::max(0, m_costClass->currentIndex());
    c.remark = m_remark->text();
    if (!SaveCategory(m_session.Db(), m_session.Messages(), c))
        return;
    m_modified = false;
    const bool wasNew = m_loadedId == 0;
    m_loadedId = c.id;
    fillTree();
    if (QTreeWidgetItem* item = ui::FindTreeItemByKey(m_tree, c.id)) {
        if (wasNew && item->parent())
            item->parent()->setExpanded(true);
        m_tree->setCurrentItem(item);
    }
    fillParents(m_type);
    m_parent->setCurrentIndex(ui::FindComboItemKey(c.parentId, m_parent));
}

void IncomeExpenseCategoryWindow::Delete()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !DeleteCategory(m_session.Db(), m_session.Messages(), ui::TreeItemKey(item)))
        return;
    delete item;
    m_loadedId = 0;
    m_modified = false;
    m_name->clear();
    m_remark->clear();
}

} // namespace masterdata::accounts
