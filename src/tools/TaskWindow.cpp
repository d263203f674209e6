/*
 * Shows the to-do list, with three radio buttons choosing which tasks Refill loads through
 * LoadTasks. Each list item carries the task's key and the done mark last stored, both in item
 * data roles. Every change is written through the Tasks functions first, and the item changes only
 * when the write succeeds. QSignalBlockers stop changes made by the code itself from reaching
 * onItemChanged, so only the user's ticks are stored.
 */
#include "tools/TaskWindow.h"

#include "shell/Session.h"
#include "tools/ToolsTexts.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tools {

namespace {

// Holds the task key, read back with toLongLong for every write.
constexpr int IdRole = Qt::UserRole;
// The mark last stored, so a change of text is not taken for a tick.
constexpr int StoredDoneRole = Qt::UserRole + 1;

} // namespace

// The window is deleted when closed. "Open" is checked before the toggled connections exist, so
// construction triggers no Refill, and the final Refill fills the list once.
TaskWindow::TaskWindow(shell::Session& session, QWidget* parent) : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::TaskCaption);

    auto* show = new QGroupBox(texts::TaskShowGroup, this);
    m_open = new QRadioButton(texts::TaskOpen, show);
    m_open->setObjectName(QStringLiteral("单选框_未完成"));
    m_done = new QRadioButton(texts::TaskDone, show);
    m_done->setObjectName(QStringLiteral("单选框_已完成"));
    m_all = new QRadioButton(texts::TaskAll, show);
    m_all->setObjectName(QStringLiteral("单选框_全部"));
    m_open->setChecked(true);
    auto* showLayout = new QHBoxLayout(show);
    for (QRadioButton* r : {m_open, m_done, m_all})
        showLayout->addWidget(r);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("选择列表框_任务"));

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    QPushButton* add = button("按钮_添加", "添加");
    QPushButton* edit = button("按钮_修改", "修改");
    QPushButton* remove = button("按钮_删除", "删除");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {add, edit, remove})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(show);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(420, 380);

    // toggled fires both for the button turned off and for the one turned on. Reacting only to
    // `on` refills once per switch.
    for (QRadioButton* r : {m_open, m_done, m_all})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Refill();
        });
    connect(m_list, &QListWidget::itemChanged, this, &TaskWindow::onItemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    connect(add, &QPushButton::clicked, this, &TaskWindow::OnAdd);
    connect(edit, &QPushButton::clicked, this, &TaskWindow::OnEdit);
    connect(remove, &QPushButton::clicked, this, &TaskWindow::OnDelete);
    Refill();
}

TaskView TaskWindow::View() const
{
    if (m_done->isChecked())
        return TaskView::Done;
    if (m_all->isChecked())
        return TaskView::All;
    return TaskView::Open;
}

// The blocker keeps clear() and the new check states from calling onItemChanged.
void TaskWindow::Refill()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const Task& t : LoadTasks(m_session.Db(), View()))
        addItem(t);
}

// setCheckState emits itemChanged, so this method blocks signals as well. Inside Refill the
// blockers nest, and each restores the state it found.
QListWidgetItem* TaskWindow::addItem(const Task& task)
{
    const QSignalBlocker block(m_list);
    auto* item = new QListWidgetItem(task.text, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(task.done ? Qt::Checked : Qt::Unchecked);
    item->setData(IdRole, task.id);
    item->setData(StoredDoneRole, task.done);
    return item;
}

// Example: the stored mark is false and the user ticks, so done is true and differs, and
// SetTaskDone runs. If the write fails, the box is unticked again under the blocker, so this
// method is not re-entered.
void TaskWindow::onItemChanged(QListWidgetItem* item)
{
    const bool done = item->checkState() == Qt::Checked;
    if (done == item->data(StoredDoneRole).toBool())
        return;
    const QSignalBlocker block(m_list);
    if (SetTaskDone(m_session.Db(), m_session.Messages(), item->data(IdRole).toLongLong(), done))
        item->setData(StoredDoneRole, done);
    else
        item->setCheckState(done ? Qt::Unchecked : Qt::Checked);
}

// With several items selected, the first is used. With none, the user is told and nullptr is
// returned.
QListWidgetItem* TaskWindow::selectedTask()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        m_session.Messages().Show(texts::ChooseTask);
        return nullptr;
    }
    return selected.first();
}

// A cancelled prompt yields no text and nothing happens. The new task is appended as open whatever
// the view, and it stays until the next Refill.
void TaskWindow::OnAdd()
{
    const auto text = m_session.Messages().InputText(texts::NewTaskPrompt, texts::NewTaskTitle);
    if (!text)
        return;
    if (const auto id = AddTask(m_session.Db(), m_session.Messages(), *text))
        addItem({*id, *text, false});
}

// On a failed rename the item keeps its old text.
void TaskWindow::OnEdit()
{
    QListWidgetItem* item = selectedTask();
    if (!item)
        return;
    const auto text = m_session.Messages().InputText(texts::EditTaskPrompt, texts::EditTaskTitle, item->text());
    if (!text)
        return;
    if (RenameTask(m_session.Db(), m_session.Messages(), item->data(IdRole).toLongLong(), *text)) {
        const QSignalBlocker block(m_list);
        item->setText(*text);
    }
}

// Deleting the item also removes it from the list widget.
void TaskWindow::OnDelete()
{
    QListWidgetItem* item = selectedTask();
    if (!item)
        return;
    if (DeleteTask(m_session.Db(), m_session.Messages(), item->data(IdRole).toLongLong()))
        delete item;
}

} // namespace tools
