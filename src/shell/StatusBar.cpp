#include "shell/StatusBar.h"

#include "data/Database.h"
#include "data/ServerBooks.h"
#include "shell/Session.h"

namespace shell {

namespace {

// The name at a position in key order, the order in which every window
// lists the table; empty when there is no such position.
QString nameAt(data::Database& db, const QString& sql, int position)
{
    if (position < 0)
        return {};
    return db.ScalarText(sql, {position});
}

} // namespace

QString StatusDateText(const QDate& date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QStringList StatusBarTexts(Session& session)
{
    data::Database& db = session.Db();
    QStringList texts{
        QStringLiteral(" 日期："),
        StatusDateText(session.WorkDate),
        QStringLiteral(" 操作员："),
        session.CurrentOperator,
        QStringLiteral(" 业务员："),
        nameAt(db, QStringLiteral("select 员工姓名 from 员工资料 order by 员工ID limit 1 offset ?"),
               session.DefaultSalespersonIndex),
        QStringLiteral(" 仓库："),
        nameAt(db, QStringLiteral("select 仓库名称 from 仓库资料 order by 仓库ID limit 1 offset ?"),
               session.DefaultWarehouseIndex),
    };
    // Which books are open, when they are not the local books file.
    if (db.IsServer())
        texts << QStringLiteral(" 帐本：") << data::ServerBooks::DisplayName(db.Path());
    return texts;
}

} // namespace shell
