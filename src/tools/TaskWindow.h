#pragma once

#include "tools/Tasks.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace shell {
class Session;
}

namespace tools {

// "事务管理": the to-do list with its done marks, shown open, done or all.
// Ticking stores the mark at once; the list keeps the ticked task until it is
// refilled. Texts are asked for through the session's input box.
class TaskWindow : public QWidget {
    Q_OBJECT
public:
    explicit TaskWindow(shell::Session& session, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    TaskView View() const;

    void Refill();
    void OnAdd();
    void OnEdit();
    void OnDelete();

private:
    void onItemChanged(QListWidgetItem* item);
    QListWidgetItem* selectedTask();
    QListWidgetItem* addItem(const Task& task);

    shell::Session& m_session;
    QRadioButton* m_open;
    QRadioButton* m_done;
    QRadioButton* m_all;
    QListWidget* m_list;
};

} // namespace tools
