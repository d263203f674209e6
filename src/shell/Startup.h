#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace data {
class BooksLock;
class Progress;
}

namespace shell {

class MainWindow;
class Session;

inline const QString kConnectFailed = QStringLiteral("数据库连接失败！");
inline const QString kServerPasswordTitle = QStringLiteral("服务器密码");
inline const QString kServerPasswordPrompt = QStringLiteral("请输入 %1 的密码：");
inline const QString kBooksInUseTitle = QStringLiteral("帐本已打开");
inline const QString kBooksInUse = QStringLiteral(
    "帐本 %1 已经在另一个Belvo进销存程序中打开%2。\n同一套帐本一次只能由一个程序使用：请切换到已经打开的程序，或先退出它。");
inline const QString kBooksInUseBy = QStringLiteral("（进程 %1）");
inline const QString kCannotWriteTitle = QStringLiteral("帐本不能写入");
inline const QString kCannotWrite = QStringLiteral(
    "帐本不能写入：%1。\n在这里保存的单据都会失败，程序将退出。请检查文件和文件夹的权限，或把帐本放到可以写入的文件夹。");
inline const QString kFileReadOnly = QStringLiteral("文件 %1 是只读的");
inline const QString kFolderReadOnly = QStringLiteral("文件夹 %1 不能写入");
inline const QString kDiskFullAtStart = QStringLiteral(
    "磁盘已满：帐本所在的文件夹 %1 的磁盘没有剩余空间，帐本无法写入，程序将退出。\n请先腾出磁盘空间（删除不需要的文件），再启动本程序。");
// Less free space than this is a full disk: a save needs room for its journal.
inline constexpr qint64 kLeastFreeBytes = 256 * 1024;
inline const QString kStorageFailedTitle = QStringLiteral("写入失败");
inline const QString kDiskFull = QStringLiteral("磁盘已满，数据没有写进去，这次操作没有完成。请先腾出磁盘空间，再重试。");
inline const QString kStorageReadOnly = QStringLiteral("帐本文件不能写入（只读），这次操作没有完成。");
inline const QString kStorageIoError =
    QStringLiteral("读写帐本文件时磁盘出错，这次操作没有完成。请先备份，再用“校验与升级”检查帐本。");

// Why the books at booksPath cannot be written, given the bytes the disk
// still has for them (-1 when unknown); empty when they can. A full disk is
// named before any permission is blamed: as kDiskFullAtStart, whole, else
// as the reason to put in kCannotWrite.
QString WhyBooksNotWritable(const QString& booksPath, qint64 bytesAvailable);

struct StartupOptions {
    QString dataDir; // folder of date/, bak/ and 选项.ini
    QString server;  // books on a server (postgresql://user@host:port/db); empty: as 选项.ini chooses
};

// "--data-dir DIR" (without it DefaultBooksFolder, BooksFolder.h) and
// "--server postgresql://user@host:port/db" (no password in it). nullopt
// (with a reason in error) for anything else.
std::optional<StartupOptions> ParseArguments(const QStringList& arguments, QString* error = nullptr);

// Plugs the windows of the system into the main menu after login. It lives
// with the program, not here: the windows sit in layers above the shell.
using CommandRegistration = std::function<void(MainWindow&)>;

// Readies the books of session.RunDir before the login: takes the lock that
// keeps a second program off them (into `lock`), removes working files left
// by a command killed halfway, makes new books when there are none, checks
// that they can be written, opens them and checks their tables and (pages
// Now) their pages.
// Damaged books are reported with the backups in bak/, and the newest sound
// one is offered in their place. False, once the user has been told why,
// when the program must end.
// With pages Later only the tables are checked here and the pages are left
// to a BooksWatch, which runs while the shopkeeper logs in.
enum class PageCheck { Now, Later };
bool OpenBooksAtStart(Session& session, data::BooksLock& lock, data::Progress& progress,
                      PageCheck pages = PageCheck::Now);

// Opens the books on the server of `address` before the login, making the
// schema and starting records in a database that holds none yet. The
// password comes from ~/.pgpass or PGPASSWORD, or is asked for (never kept
// in the settings).
// False, once the user has been told why, when the program must end.
bool OpenServerBooksAtStart(Session& session, const QString& address);

// Tells the shopkeeper the cause when a save could not write the books (a
// full disk, a read-only file, a disk error), beside the save's own message.
void ReportStorageFailures(Session& session);

// Runs the program on a QApplication that exists: opens the books (made new
// when missing), logs in, makes the daily copy and shows the main window
// until it is closed. Returns the process exit code.
int RunProgram(const StartupOptions& options, const CommandRegistration& registerCommands = {});

} // namespace shell
