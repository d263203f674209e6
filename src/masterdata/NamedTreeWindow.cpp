/*
 * Edits a table of named records, each linked to a parent in the same table. The tree is filled
 * from the table's query, the parent box is copied from the filled tree, and choosing a tree item
 * puts its name and its parent into the boxes. Saving and deleting run through the base windows,
 * while subclasses read the entered name and parent key from here.
 */
#include "masterdata/NamedTreeWindow.h"

#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTreeWidget>

namespace masterdata {

// The empty name is passed on, so the base leaves the object name unset. Edits are not tracked, so
// 保存 always stores the boxes, and 删除 asks before deleting.
NamedTreeWindow::NamedTreeWindow(shell::Session& session, QWidget* parent, const QString& caption,
                                 const QString& nameLabel, Table table, FormPlace place)
    : TreeEditWindow(session, parent, caption, {}, QStringLiteral("树型框"), Behaviour{.trackEdits = false, .confirmDelete = true}),
      m_table(std::move(table))
{
    Tree()->setHeaderHidden(true);
    auto* form = new QWidget(this);
    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    m_parent = new QComboBox(form);
    m_parent->setObjectName(QStringLiteral("组合框_从属于"));
    auto* rows = new QFormLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addRow(nameLabel, m_name);
    rows->addRow(QStringLiteral("从属于："), m_parent);
    LayOut(Tree(), form, place);
}

QString NamedTreeWindow::Name() const { return m_name->text(); }

int NamedTreeWindow::ParentKey() const { return ui::SelectedComboKey(m_parent); }

void NamedTreeWindow::FillTree()
{
    ui::FillTreeFromTable(m_session.Db(), m_table.sql, m_table.keyColumn, m_table.nameColumn, m_table.parentColumn,
                          Tree(), m_table.expanded);
    ui::TreeToCombo(Tree(), m_parent);
    // The blank first choice carries 0 as its data.
    if (m_table.topLevelChoice)
        m_parent->insertItem(0, QString(), 0);
    // No parent is chosen until a record is loaded, so a fresh form starts with an empty parent
    // box.
    m_parent->setCurrentIndex(-1);
}

void NamedTreeWindow::LoadItem(QTreeWidgetItem* item)
{
    m_name->setText(item->text(0));
    QTreeWidgetItem* parent = item->parent();
    // A top-level item leaves the parent box with no choice, even when a blank first choice
    // exists.
    m_parent->setCurrentIndex(parent ? ui::FindComboItemKey(ui::TreeItemKey(parent), m_parent) : -1);
}

// The parent choice stays, so that several records go under one parent in a row.
void NamedTreeWindow::ClearBoxes()
{
    m_name->clear();
    m_name->setFocus();
}

} // namespace masterdata
