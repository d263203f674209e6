/*
 * User-facing texts of the spreadsheet layer, defined inline so every file that includes this
 * header shares one definition of each. The ones holding %1, %2 or %3 are templates that callers
 * fill with QString::arg, where each arg call replaces the lowest-numbered marker still left.
 */
#pragma once

#include <QString>

// Texts the spreadsheet layer shows or puts into its errors.
namespace sheets::texts {
inline const QString ConnectFailed = QStringLiteral("连接失败");
inline const QString CannotImportTitle = QStringLiteral("无法导入");
inline const QString MissingColumn = QStringLiteral("表格缺少第 %1 列「%2」");
inline const QString UnknownColumn = QStringLiteral("表格第 %1 列是「%2」，导入需要的是「%3」");
inline const QString CreateFailedTitle = QStringLiteral("失败");
inline const QString CreateFailed = QStringLiteral("创建EXCEL文件失败！");
inline const QString CannotOpenFile = QStringLiteral("无法打开文件 %1：%2");
inline const QString NotASpreadsheet = QStringLiteral("文件 %1 不是可以读取的电子表格（%2）");
inline const QString NoSheet = QStringLiteral("文件 %1 中没有名为 %2 的工作表");
inline const QString UnknownKind = QStringLiteral("不支持的文件类型：%1（可以导入 .xlsx、.xls 和 .csv 文件）");
inline const QString TooManyRows = QStringLiteral("文件 %1 的工作表 %2 超过 %3 行，无法导入");
inline const QString BadCellPlace = QStringLiteral("文件 %1 的工作表 %2 中有无效的单元格位置 %3");
// The limit is given in megabytes, so it is filled with a megabyte count rather than a byte count.
inline const QString TooLarge = QStringLiteral("文件 %1 太大（%2 超过 %3 MB），无法导入");
inline const QString ReadStopped = QStringLiteral("已取消读取文件 %1");
inline const QString WriteStopped = QStringLiteral("已取消导出");
inline const QString ReadingTitle = QStringLiteral("导入");
inline const QString WritingTitle = QStringLiteral("导出");
inline const QString Reading = QStringLiteral("正在读取 %1……");
inline const QString Writing = QStringLiteral("正在写出 %1……");
// The line break puts the saved path on a line of its own, below the sentence.
inline const QString SavedAt = QStringLiteral("没有找到可以打开表格的程序，文件已保存在：\n%1");
// Uses the file dialog filter form: a description, then the accepted patterns in parentheses.
inline const QString FileFilter = QStringLiteral("Excel文件 (*.xlsx *.xls *.csv)");
// Saving offers .xlsx only, because WriteXlsx writes no other format.
inline const QString SaveFilter = QStringLiteral("Excel文件 (*.xlsx)");
} // namespace sheets::texts
