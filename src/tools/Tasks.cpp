/*
 * Reads and writes table 事务管理 through Database. Each write uses ExecuteChanging, and on failure
 * reportFailure shows the message and returns false, so it can end an `||` chain and still give
 * the caller false.
 */
#include "tools/Tasks.h"

#include "data/Database.h"
#include "tools/ToolsTexts.h"
#include "ui/Messages.h"

namespace tools {

namespace {

bool reportFailure(ui::Messages& messages)
{
    messages.Show(texts::TaskWriteFailed);
    return false;
}

} // namespace

std::vector<Task> LoadTasks(data::Database& db, TaskView view)
{
    QString sql = QStringLiteral("select 事务ID, 事务, 完成 from 事务管理");
    // The view filters match 完成 values 0 and -1. LoadTasks counts any non-zero value as done.
    if (view == TaskView::Open)
        sql += QStringLiteral(" where 完成=0");
    else if (view == TaskView::Done)
        sql += QStringLiteral(" where 完成=-1");
    sql += QStringLiteral(" order by 事务ID");
    std::vector<Task> tasks;
    db.ForEachRow(sql, {}, [&tasks](const data::StatementRow& row) {
        tasks.push_back({row.Int(0), row.Text(1), row.Int(2) != 0});
    });
    return tasks;
}

std::optional<qint64> AddTask(data::Database& db, ui::Messages& messages, const QString& text)
{
    if (!db.ExecuteChanging(QStringLiteral("insert into 事务管理 (事务, 完成) values (?, 0)"), {text})) {
        reportFailure(messages);
        return std::nullopt;
    }
    // The key of the inserted row, which TaskWindow stores in its new item.
    return db.LastInsertId();
}

bool SetTaskDone(data::Database& db, ui::Messages& messages, qint64 id, bool done)
{
    return db.ExecuteChanging(QStringLiteral("update 事务管理 set 完成=? where 事务ID=?"), {done, id}) ||
           reportFailure(messages);
}

bool RenameTask(data::Database& db, ui::Messages& messages, qint64 id, const QString& text)
{
    return db.ExecuteChanging(QStringLiteral("update 事务管理 set 事务=? where 事务ID=?"), {text, id}) ||
           reportFailure(messages);
}

bool DeleteTask(data::Database& db, ui::Messages& messages, qint64 id)
{
    return db.ExecuteChanging(QStringLiteral("delete from 事务管理 where 事务ID=?"), {id}) || reportFailure(messages);
}

} // namespace tools
