/*
 * Edits the operator roles in a list plus a form. The list shows each role's name and eight yes/no
 * permission columns, with the role's key stored on the row. FillTree reads the 员工类别 table in key
 * order, and LoadItem copies a row into the name box and the eight check boxes. Clicking a box
 * updates the list row immediately. SaveRecord gathers the name and flags into a RoleInput for
 * SaveRole. Password changes go through m_prompt to ChangeRolePassword, so tests can swap in their
 * own prompt.
 */
#include "masterdata/staff/EmployeeCategoryWindow.h"

#include "data/RecordSet.h"
#include "masterdata/staff/StaffTexts.h"
#include "shell/Session.h"
#include "ui/TaggedFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace masterdata {

namespace T = StaffTexts;

EmployeeCategoryWindow::EmployeeCategoryWindow(shell::Session& session, QWidget* parent)
    : TreeEditWindow(session, parent, QStringLiteral("员工类别"), QStringLiteral("EmployeeCategoryWindow"),
                     QStringLiteral("超级列表框1"), {})
{
    // Cancelling gives nullopt, so the caller can tell a cancel apart from an empty password that
    // was confirmed with OK.
    m_prompt = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Password, {}, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };

    // labels[0..7] are indexed below, so PermissionColumns must supply at least eight labels.
    const QStringList labels = PermissionColumns();
    QTreeWidget* list = Tree();
    list->setRootIsDecorated(false);
    list->setColumnCount(9);
    list->setHeaderLabels(QStringList{QStringLiteral("员工类别")} + labels);
    list->header()->setDefaultAlignment(Qt::AlignCenter);
    list->setColumnWidth(0, 80);
    for (int i = 1; i <= 8; ++i)
        list->setColumnWidth(i, 40);
    // 80 for the name plus 8 × 40 for the flags plus 25 gives a minimum of 425.
    list->setMinimumWidth(80 + 8 * 40 + 25);

    auto* tabs = new QTabWidget(this);
    auto* roleTab = new QWidget;
    auto* roleGrid = new QGridLayout(roleTab);
    m_name = new QLineEdit(roleTab);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    auto* password = new QPushButton(QStringLiteral("密码"), roleTab);
    password->setObjectName(QStringLiteral("按钮_密码"));
    roleGrid->addWidget(new QLabel(QStringLiteral("类别："), roleTab), 0, 0);
    roleGrid->addWidget(m_name, 0, 1);
    roleGrid->addWidget(password, 0, 2);
    tabs->addTab(roleTab, QStringLiteral("类别"));
    auto* flagTab = new QWidget;
    auto* flagGrid = new QGridLayout(flagTab);
    for (int i = 0; i < 8; ++i) {
        auto* box = new QCheckBox(labels[i], flagTab);
        box->setObjectName(QStringLiteral("选择框_") + labels[i]);
        // Tags run 1 to 8, matching list columns 1 to 8. onFlagClicked relies on this pairing.
        ui::SetTag(box, i + 1);
        // The boxes form two rows of four. For example, i = 5 lands at row 1, column 1.
        flagGrid->addWidget(box, i / 4, i % 4);
        // clicked fires only on user action, not on setChecked, so LoadItem filling the boxes does
        // not mark the form modified.
        connect(box, &QCheckBox::clicked, this, [this, i] { onFlagClicked(i + 1); });
        m_flags << box;
    }
    tabs->addTab(flagTab, QStringLiteral("权限"));
    LayOut(list, tabs, FormPlace::Below);

    connect(password, &QPushButton::clicked, this, &EmployeeCategoryWindow::onPassword);
    // Only the name is watched, because flag clicks call MarkModified themselves.
    Watch({m_name});
    RefillList();
}

void EmployeeCategoryWindow::FillTree()
{
    data::RecordSet rs(m_session.Db());
    rs.OpenRecordSet(QStringLiteral("select * from 员工类别 order by 员类ID"));
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        auto* item = new QTreeWidgetItem(Tree());
        item->setData(0, Qt::UserRole, rs.GetInt("员类ID"));
        item->setText(0, rs.GetText("员工类别"));
        item->setTextAlignment(0, Qt::AlignCenter);
        for (int i = 1; i <= 8; ++i)
            item->setText(i, rs.GetBool(i + 1) ? T::Yes : T::No);
    }
}

// The first role's permissions cannot be changed here.
void EmployeeCategoryWindow::LoadItem(QTreeWidgetItem* item)
{
    m_name->setText(item->text(0));
    // Index 0 is the role with the lowest 员类ID, because FillTree orders by that key.
    const bool first = Tree()->indexOfTopLevelItem(item) == 0;
    for (int i = 0; i < 8; ++i) {
        // The boxes are set from the list text rather than the database, so unsaved clicks shown
        // in the row carry back into the form.
        m_flags[i]->setChecked(item->text(i + 1) == T::Yes);
        m_flags[i]->setEnabled(!first);
    }
}

// The check boxes keep their states: a new role starts with the flags last shown.
void EmployeeCategoryWindow::ClearBoxes()
{
    // Re-enabling undoes the lock LoadItem puts on the first role's boxes.
    m_name->clear();
    for (QCheckBox* box : m_flags)
        box->setEnabled(true);
}

// A flag shows in the list at once, before it is saved.
void EmployeeCategoryWindow::onFlagClicked(int tag)
{
    MarkModified();
    // When no row carries the current key, only the modified mark is set.
    if (QTreeWidgetItem* item = ItemOfKey(CurrentKey()))
        item->setText(tag, m_flags[tag - 1]->isChecked() ? T::Yes : T::No);
}

int EmployeeCategoryWindow::SaveRecord(int key)
{
    RoleInput input;
    input.name = m_name->text();
    for (int i = 0; i < 8; ++i)
        input.flags[i] = m_flags[i]->isChecked();
    return SaveRole(m_session, key, input);
}

bool EmployeeCategoryWindow::DeleteRecord(int key) { return DeleteRole(m_session, key); }

// The password acts on the selected row's key, which can differ from the key being edited.
void EmployeeCategoryWindow::onPassword() { ChangeRolePassword(m_session, SelectedKey(), m_prompt); }

} // namespace masterdata
