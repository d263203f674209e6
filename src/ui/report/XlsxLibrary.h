#pragma once

#include <QString>

#include <xlsxwriter.h>

namespace ui {

// libxlsxwriter zips through the system minizip, while QuaZip (the .xlsx
// reader) exports its own, incompatible copy of the same zip functions; in
// one process the writer would call QuaZip's. So the writer is loaded on its
// own with RTLD_DEEPBIND, which makes it and its minizip bind to each other
// first, and is never linked directly: every writer of workbooks calls it
// through this table.
struct XlsxLibrary {
    decltype(&::workbook_new) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::workbook_close) workbookClose = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::worksheet_merge_range) mergeRange = nullptr;
    decltype(&::worksheet_set_column) setColumn = nullptr;
    decltype(&::worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&::worksheet_set_landscape) setLandscape = nullptr;
    decltype(&::worksheet_repeat_rows) repeatRows = nullptr;
    decltype(&::worksheet_insert_image_buffer) insertImageBuffer = nullptr;
    decltype(&::format_set_num_format) setNumFormat = nullptr;
    decltype(&::format_set_bold) setBold = nullptr;
    decltype(&::format_set_font_size) setFontSize = nullptr;
    decltype(&::format_set_align) setAlign = nullptr;
    decltype(&::format_set_border) setBorder = nullptr;
    decltype(&::lxw_strerror) strError = nullptr;
    bool ok = false;
};

// The loaded writer; ok is false when the library cannot be found.
const XlsxLibrary& Xlsx();

// A new workbook at path, or null with the reason in error (the writer
// missing, or the file not made).
lxw_workbook* NewWorkbook(const QString& path, QString* error);

} // namespace ui
