#pragma once

#include <QDate>
#include <QStringList>

namespace shell {

class Session;

// "2024年5月1日": no leading zeros.
QString StatusDateText(const QDate& date);

// The eight panes of the main window's status bar: " 日期：", the work
// date, " 操作员：", the role, " 业务员：", the default salesperson,
// " 仓库：", the default warehouse. A default position beyond the end of
// its table gives an empty pane.
QStringList StatusBarTexts(Session& session);

} // namespace shell
