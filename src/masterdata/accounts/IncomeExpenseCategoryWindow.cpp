/*
 * Edits the income and expense category tree by overriding TreeEditWindow's hooks FillTree,
 * LoadItem, ClearBoxes, SaveRecord, DeleteRecord and SaveQuestion. m_type is shared by the radio
 * buttons, the parent combo and the cost-class proposal. Every change of m_type refills the parent
 * combo from a hidden tree that holds only that type. All checks and writes go through
 * CategoryRules, so the window itself only moves values between its boxes and a Category.
 */
#include "masterdata/accounts/IncomeExpenseCategoryWindow.h"

#include "masterdata/accounts/CategoryRules.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace masterdata::accounts {

namespace {
const QString kSaveQuestion = QStringLiteral("内容已经改动，是否保存？");
// Index i is type i + 1, matching BusinessIncome = 1 through HouseholdExpense = 4.
const char* const kTypeNames[4] = {"业务收入", "业务支出", "家庭收入", "家庭支出"};
} // namespace

IncomeExpenseCategoryWindow::IncomeExpenseCategoryWindow(shell::Session& session, QWidget* parent)
    : TreeEditWindow(session, parent, QStringLiteral("收支类别"), QStringLiteral("IncomeExpenseCategoryWindow"),
                     QStringLiteral("树型框_收支类别"), {})
{
    Tree()->setHeaderHidden(true);
    // The parent choices of one type are copied from a tree of that type alone.
    m_helperTree = new QTreeWidget(this);
    m_helperTree->setObjectName(QStringLiteral("树型框临时"));
    // Never shown: fillParents fills it only so TreeToCombo can turn it into combo entries.
    m_helperTree->hide();

    auto* form = new QWidget(this);
    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_parent = new QComboBox(form);
    m_parent->setObjectName(QStringLiteral("组合框_从属于"));
    auto* typeRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const QString text = QString::fromUtf8(kTypeNames[i]);
        m_types[i] = new QRadioButton(text, form);
        m_types[i]->setObjectName(QStringLiteral("单选框_") + text);
        typeRow->addWidget(m_types[i]);
        // Button i chooses type i + 1; for example, the third button chooses 3, HouseholdIncome.
        connect(m_types[i], &QRadioButton::clicked, this, [this, i] { ChooseType(i + 1); });
    }
    m_costClass = new QComboBox(form);
    m_costClass->setObjectName(QStringLiteral("组合框_成本类别"));
    // The item index is the stored cost class: index 0 to 3 is saved as 成本类别 and read back with
    // setCurrentIndex.
    m_costClass->addItems({QStringLiteral("不计成本"), QStringLiteral("当月成本"), QStringLiteral("上月成本"),
                           QStringLiteral("全年成本")});
    m_remark = new QLineEdit(form);
    m_remark->setObjectName(QStringLiteral("编辑框_说明"));
    auto* rows = new QFormLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addRow(QStringLiteral("名  称："), m_name);
    rows->addRow(QStringLiteral("从属于："), m_parent);
    rows->addRow(typeRow);
    rows->addRow(QStringLiteral("成  本："), m_costClass);
    rows->addRow(QStringLiteral("说  明："), m_remark);
    LayOut(Tree(), form, FormPlace::Beside);
    // Looked up by object name after LayOut, so setEditable can lock them when a root is shown.
    m_save = findChild<QPushButton*>(QStringLiteral("按钮_保存"));
    m_delete = findChild<QPushButton*>(QStringLiteral("按钮_删除"));

    Watch({m_name, m_remark, m_parent, m_costClass});
    // A new category starts with the cost class its parent suggests.
    connect(m_parent, &QComboBox::activated, this, [this] {
        // CurrentKey() 0 means a new category. A stored one keeps its saved cost class when its
        // parent changes.
        if (CurrentKey() == 0)
            proposeCostClass();
    });
    RefillList();
    // Sets the button, parent list and cost class for the default type 2.
    Quietly([this] { ChooseType(m_type); });
}

void IncomeExpenseCategoryWindow::FillTree()
{
    // All four types fill the visible tree. The parent combo is then refilled for m_type, so it
    // follows any change to the table.
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("select * from 收支类别 order by 父项目 asc"),
                          QStringLiteral("收支ID"), QStringLiteral("收支名称"), QStringLiteral("父项目"), Tree(), false);
    fillParents(m_type);
}

void IncomeExpenseCategoryWindow::fillParents(int type)
{
    // Only rows of the given type are loaded, so the combo offers only the parents that
    // SaveCategory will accept.
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("select * from 收支类别 where 收支类别 = ? order by 父项目 asc"),
                          QStringLiteral("收支ID"), QStringLiteral("收支名称"), QStringLiteral("父项目"), m_helperTree,
                          false, {type});
    ui::TreeToCombo(m_helperTree, m_parent);
}

void IncomeExpenseCategoryWindow::setEditable(bool editable)
{
    // Save and delete are included, so a root can be viewed but neither saved nor deleted. The
    // type buttons are handled separately by LoadItem and ClearBoxes.
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_parent, m_costClass, m_remark, m_save, m_delete})
        w->setEnabled(editable);
}

QString IncomeExpenseCategoryWindow::SaveQuestion() const { return kSaveQuestion; }

// A stored category keeps its type; a root is shown but not edited.
void IncomeExpenseCategoryWindow::LoadItem(QTreeWidgetItem* item)
{
    // An item whose row cannot be loaded leaves every box as it was.
    const auto category = LoadCategory(m_session.Db(), ui::TreeItemKey(item));
    if (!category)
        return;
    m_name->setText(category->name);
    m_costClass->setCurrentIndex(category->costClass);
    m_remark->setText(category->remark);
    // The stored type replaces m_type before fillParents, so the combo lists parents of the
    // category's own type.
    m_type = category->type;
    fillParents(m_type);
    const bool isRoot = category->parentId == 0;
    // A root has no parent, so the combo is blanked. Otherwise the entry carrying the parent's key
    // is selected.
    m_parent->setCurrentIndex(isRoot ? -1 : ui::FindComboItemKey(category->parentId, m_parent));
    setEditable(!isRoot);
    for (int i = 0; i < 4; ++i) {
        m_types[i]->setChecked(i + 1 == m_type);
        // All type buttons are disabled, because a stored category keeps its type.
        m_types[i]->setEnabled(false);
    }
}

// A new category keeps the type and parent last shown.
void IncomeExpenseCategoryWindow::ClearBoxes()
{
    m_name->clear();
    m_remark->clear();
    setEditable(true);
    for (QRadioButton* r : m_types)
        r->setEnabled(true);
    // The cost class is proposed again from the kept type and parent; for example, after a
    // household category is shown it becomes 0.
    proposeCostClass();
}

void IncomeExpenseCategoryWindow::proposeCostClass()
{
    m_costClass->setCurrentIndex(ProposedCostClass(m_session.Db(), m_type, ui::SelectedComboKey(m_parent)));
}

void IncomeExpenseCategoryWindow::ChooseType(int type)
{
    m_type = type;
    // type must be 1 to 4, since it indexes m_types at type - 1.
    m_types[type - 1]->setChecked(true);
    fillParents(type);
    // The first parent is preselected, or none when the type has no rows.
    m_parent->setCurrentIndex(m_parent->count() > 0 ? 0 : -1);
    proposeCostClass();
}

int IncomeExpenseCategoryWindow::SaveRecord(int key)
{
    Category c;
    c.id = key;
    c.name = m_name->text();
    c.parentId = ui::SelectedComboKey(m_parent);
    c.type = m_type;
    // currentIndex is -1 when nothing is chosen, and max turns that into 0.
    c.costClass = std::max(0, m_costClass->currentIndex());
    c.remark = m_remark->text();
    // On success c.id holds the new or existing key, which is returned. 0 tells the base class the
    // save was refused.
    return SaveCategory(m_session.Db(), m_session.Messages(), c) ? c.id : 0;
}

bool IncomeExpenseCategoryWindow::DeleteRecord(int key)
{
    return DeleteCategory(m_session.Db(), m_session.Messages(), key);
}

} // namespace masterdata::accounts
