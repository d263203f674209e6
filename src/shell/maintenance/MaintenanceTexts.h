/*
 * Holds the user-facing texts of account maintenance and of the damaged-books notice at start-up,
 * as inline constants shared by every file that includes this header. Texts with %1, %2 and %3 are
 * filled in order by QString::arg where they are used, while VerifyMore builds its count line
 * itself.
 */
#pragma once

#include <QString>

namespace shell::MaintenanceTexts {
inline const QString BackupFailed = QStringLiteral("备份失败！");
inline const QString RestoreDone = QStringLiteral("恢复文件成功！");
inline const QString RestoreFailed = QStringLiteral("恢复文件失败！");
inline const QString RestoreTitle = QStringLiteral("恢复确认");
// RestoreQuestionText fills this with the full native path, the modified time as yyyy-MM-dd HH:mm
// and the formatted size.
inline const QString RestoreQuestion =
    QStringLiteral("恢复将用以下备份文件替换正在使用的帐本：\n\n文件：%1\n日期：%2\n大小：%3\n\n"
                   "替换前，正在使用的帐本会另存到 bak 文件夹，需要时可以再恢复。确定要恢复吗？");
inline const QString KeptAs = QStringLiteral("原来的帐本已另存为：%1");
// KeptBeforeRestore and KeptBeforeNewBooks name the copy that KeptBooksPath makes in the backup
// folder of the books about to be replaced.
inline const QString KeptBeforeRestore = QStringLiteral("恢复前帐本");
inline const QString KeptBeforeNewBooks = QStringLiteral("启用新帐前帐本");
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
inline const QString VerifyStopped = QStringLiteral("校验已取消。");
// %1 is the reason from the quick books check, placed directly after the words for books file.
inline const QString BooksDamaged = QStringLiteral("帐本文件%1");
// Used only when there are more than 30 findings; n is the remainder, e.g. 15 out of 45.
inline QString VerifyMore(qsizetype n) { return QStringLiteral("……另有 %1 处不符").arg(n); }

// Why a file operation failed, told after the failure message.
inline const QString CannotCopy = QStringLiteral("无法复制文件 %1");
inline const QString CannotWrite = QStringLiteral("无法写入 %1");
inline const QString CannotCreateFolder = QStringLiteral("无法建立文件夹 %1");
inline const QString CannotReplace = QStringLiteral("无法替换帐本文件 %1");
inline const QString CannotOpenNew = QStringLiteral("新的帐本无法打开，原来的帐本仍在使用");
inline const QString CannotKeep = QStringLiteral("无法另存正在使用的帐本");
inline const QString Stopped = QStringLiteral("操作已取消，帐本没有改变");
inline const QString BackupNotBooks = QStringLiteral("备份文件%1");

// The progress window of long work.
inline const QString Cancel = QStringLiteral("取消");
inline const QString BackupProgressTitle = QStringLiteral("备份");
inline const QString RestoreProgressTitle = QStringLiteral("恢复");
inline const QString NewBooksProgressTitle = QStringLiteral("启用新帐");
inline const QString VerifyProgressTitle = QStringLiteral("校验与升级");
// Each Stage text becomes the progress window's label through Stage at the start of a step of the
// work.
inline const QString StageCompacting = QStringLiteral("正在压缩并写出帐本……");
inline const QString StageCopying = QStringLiteral("正在复制文件……");
inline const QString StageChecking = QStringLiteral("正在检查文件……");
inline const QString StageKeeping = QStringLiteral("正在另存原来的帐本……");
inline const QString StageReplacing = QStringLiteral("正在替换帐本……");
inline const QString StageVerifying = QStringLiteral("正在校验帐本……");
} // namespace shell::MaintenanceTexts

// Books found damaged at start-up.
namespace shell::MaintenanceTexts {
inline const QString DamagedTitle = QStringLiteral("帐本已损坏");
// %1 is the native path of the books and %2 the reason; the second line says the daily backup was
// skipped.
inline const QString DamagedBooks = QStringLiteral("帐本文件 %1 %2。\n为免把损坏带进备份，今天没有做每日备份。");
inline const QString BackupsFound = QStringLiteral("bak 文件夹中的备份（新的在前）：");
// Indented columns: the backup's file name, then its time.
inline const QString BackupLine = QStringLiteral("    %1    %2");
inline const QString MoreBackups = QStringLiteral("    ……另有 %1 个");
inline const QString OfferRestore = QStringLiteral(
    "用最新的完好备份 %1 恢复帐本吗？损坏的帐本会先另存到 bak 文件夹。\n选“取消”将退出程序，帐本保持原样。");
inline const QString NoSoundBackup = QStringLiteral("bak 文件夹中没有完好的备份。程序将退出，帐本保持原样。");
inline const QString RestoredAtStart = QStringLiteral("已用备份 %1 恢复帐本。\n%2");
inline const QString StageFindingBackup = QStringLiteral("正在查找完好的备份……");
inline const QString StageCheckingBooks = QStringLiteral("正在检查帐本……");
inline const QString StartProgressTitle = QStringLiteral("Belvo进销存");
} // namespace shell::MaintenanceTexts
