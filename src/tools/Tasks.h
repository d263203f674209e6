#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace tools {

// A line of the to-do list (table 事务管理).
struct Task {
    qint64 id = 0;
    QString text;
    bool done = false;
};

enum class TaskView { Open, Done, All };

// The tasks a view shows, oldest first.
std::vector<Task> LoadTasks(data::Database& db, TaskView view);

// Each write reports "写事务管理失败！" when it fails, so the window changes
// its list only after the stored task changed.
// Appends an open task and gives the key the books gave it.
std::optional<qint64> AddTask(data::Database& db, ui::Messages& messages, const QString& text);
bool SetTaskDone(data::Database& db, ui::Messages& messages, qint64 id, bool done);
bool RenameTask(data::Database& db, ui::Messages& messages, qint64 id, const QString& text);
bool DeleteTask(data::Database& db, ui::Messages& messages, qint64 id);

} // namespace tools
