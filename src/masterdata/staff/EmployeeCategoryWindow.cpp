#include "masterdata/staff/EmployeeCategoryWindow.h"

#include "masterdata/partners/FormBoxes.h"
#include "data/RecordSet.h"
#include "masterdata/staff/StaffTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace masterdata {

namespace T = StaffTexts;

EmployeeCategoryWindow::EmployeeCategoryWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("EmployeeCategoryWindow"));
    setWindowTitle(QStringLiteral("员工类别"));
    m_prompt = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Password, {}, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };

    const QStringList labels = PermissionColumns();
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(9);
    m_list->setHeaderLabels(QStringList{QStringLiteral("员工类别")} + labels);
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    int width = 80;
    m_list->setColumnWidth(0, 80);
    for (int i = 1; i <= 8; ++i) {
        m_list->setColumnWidth(i, 40);
        width += 40;
    }
    m_list->setMinimumWidth(width + 25);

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
        ui::SetTag(box, i + 1);
        flagGrid->addWidget(box, i / 4, i % 4);
        connect(box, &QCheckBox::clicked, this, [this, i] { onFlagClicked(i + 1); });
        m_flags << box;
    }
    tabs->addTab(flagTab, QStringLiteral("权限"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(AddButton(buttons, this, QStringLiteral("按钮_新增"), QStringLiteral("新增")), &QPushButton::clicked, this,
            &EmployeeCategoryWindow::onNew);
    connect(AddButton(buttons, this, QStringLiteral("按钮_保存"), QStringLiteral("保存")), &QPushButton::clicked, this,
            &EmployeeCategoryWindow::onSave);
    connect(AddButton(buttons, this, QStringLiteral("按钮_删除"), QStringLiteral("删除")), &QPushButton::clicked, this,
            &EmployeeCategoryWindow::onDelete);
    connect(password, &QPushButton::clicked, this, &EmployeeCategoryWindow::onPassword);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    connect(m_name, &QLineEdit::textEdited, this, [this] { m_modified = true; });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_loading)
            onItemChosen(item);
    });
    fill();
}

void EmployeeCategoryWindow::fill()
{
    m_loading = true;
    m_list->clear();
    data::RecordSet rs(m_session.Db());
    rs.OpenRecordSet(QStringLiteral("select * from 员工类别 order by 员类ID"));
    QTreeWidgetItem* current = nullptr;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        auto* item = new QTreeWidgetItem(m_list);
        const int key = rs.GetInt("员类ID");
        item->setData(0, Qt::UserRole, key);
        item->setText(0, rs.GetText("员工类别"));
        item->setTextAlignment(0, Qt::AlignCenter);
        for (int i = 1; i <= 8; ++i)
            item->setText(i, rs.GetBool(i + 1) ? T::Yes : T::No);
        if (key == m_key)
            current = item;
    }
    if (current)
        m_list->setCurrentItem(current);
    m_loading = false;
}

void EmployeeCategoryWindow::askToSave()
{
    if (m_modified && m_session.Messages().Ask(T::SaveQuestionRole, T::SaveQuestionTitle))
        onSave();
}

void EmployeeCategoryWindow::onItemChosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int chosen = item->data(0, Qt::UserRole).toInt();
    if (m_modified) {
        askToSave();
        // The list was refilled by the save: find the chosen role again.
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            if (m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == chosen)
                item = m_list->topLevelItem(i);
    }
    m_key = chosen;
    m_loading = true;
    m_list->setCurrentItem(item);
    m_loading = false;
    m_name->setText(item->text(0));
    const bool first = m_list->indexOfTopLevelItem(item) == 0;
    for (int i = 0; i < 8; ++i) {
        m_flags[i]->setChecked(item->text(i + 1) == T::Yes);
        m_flags[i]->setEnabled(!first);
    }
    m_modified = false;
}

void EmployeeCategoryWindow::onFlagClicked(int tag)
{
    m_modified = true;
    if (QTreeWidgetItem* item = m_key ? m_list->currentItem() : nullptr)
        item->setText(tag, m_flags[tag - 1]->isChecked() ? T::Yes : T::No);
}

void EmployeeCategoryWindow::onNew()
{
    askToSave();
    m_name->clear();
    m_modified = false;
    m_key = 0;
    m_loading = true;
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
    m_loading = false;
    for (QCheckBox* box : m_flags)
        box->setEnabled(true);
}

void EmployeeCategoryWindow::onSave()
{
    m_session.OperationOk = false;
    if (!m_modified)
        return;
    RoleInput input;
    input.name = m_name->text();
    for (int i = 0; i < 8; ++i)
        input.flags[i] = m_flags[i]->isChecked();
    const int saved = SaveRole(m_session, m_key, input);
    if (saved == 0)
        return;
    m_key = saved;
    m_modified = false;
    m_session.OperationOk = true;
    fill();
}

void EmployeeCategoryWindow::onDelete()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    if (!DeleteRole(m_session, item->data(0, Qt::UserRole).toInt()))
        return;
    m_key = 0;
    m_modified = false;
    m_name->clear();
    fill();
}

void EmployeeCategoryWindow::onPassword()
{
    ChangeRolePassword(m_session, m_list->currentItem() ? m_key : 0, m_prompt);
}

} // namespace masterdata
