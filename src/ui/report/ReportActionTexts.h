#pragma once

#include <QString>

// The texts of printing, exporting and copying a report or list.
namespace ui::ReportActionTexts {

inline const QString Print = QStringLiteral("打印");
inline const QString Export = QStringLiteral("导出");
inline const QString ExportTitle = QStringLiteral("导出到Excel");
inline const QString ExportFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
inline const QString Exported = QStringLiteral("已导出到：\n%1");
inline const QString ExportFailed = QStringLiteral("导出失败！\n%1");
inline const QString Total = QStringLiteral("合计");

} // namespace ui::ReportActionTexts
