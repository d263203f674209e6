#pragma once

#include <QDate>
#include <QString>

namespace shell {

class Session;
class FileChooser;

namespace MaintenanceTexts {
inline const QString BackupFailed = QStringLiteral("备份失败！");
inline const QString RestoreDone = QStringLiteral("恢复文件成功！");
inline const QString RestoreFailed = QStringLiteral("恢复文件失败！");
inline const QString NewBooksQuestion =
    QStringLiteral("执行这个操作将删除所有帐务记录！请先备份好原有帐本并关闭所有业务窗口，备份好了吗？");
inline const QString NewBooksTitle = QStringLiteral("清空确认");
inline const QString NewBooksDone = QStringLiteral(
    "启动新帐成功，新帐中含有些原始记录，你可以修改、删除，但必须保证至少有一条记录！并请重新启动本程序");
inline const QString NewBooksFailed = QStringLiteral("启动新帐失败！将继续使用旧帐");
inline const QString VerifyQuestion =
    QStringLiteral("该操作将升级帐本自动更帐本中一些错误，操作前请关闭所有业务操作，现在就执行吗？");
inline const QString VerifyTitle = QStringLiteral("执行确认");
inline const QString VerifyDone = QStringLiteral("校验已完成！");
inline const QString VerifyFound = QStringLiteral("校验已完成！发现以下不符之处：");
inline QString VerifyMore(qsizetype n) { return QStringLiteral("……另有 %1 处不符").arg(n); }
} // namespace MaintenanceTexts

// The proposed name of a backup taken on day: "date-" + date text.
QString BackupProposedName(const QDate& day);

// "备份": a checked copy of the books to a file the user chooses. Silent on
// success; true when a backup was written.
bool BackupBooks(Session& session, FileChooser& files, const QDate& today = QDate::currentDate());

// "恢复": the chosen backup takes the place of the books, once it has been
// checked to be sound books of this program.
bool RestoreBooks(Session& session, FileChooser& files);

// "启用新帐": the template of new books takes the place of the books.
bool StartNewBooks(Session& session);

// "校验与升级": service goods hold no stock; books made before the
// attendance table get it. Running it again changes nothing more. Then the
// books are checked for figures that disagree (CheckConsistency) and what
// was found is shown, or "校验已完成！" alone.
bool VerifyAndUpgrade(Session& session);

} // namespace shell
