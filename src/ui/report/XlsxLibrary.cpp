#include "ui/report/XlsxLibrary.h"

#include <QFile>

#include <initializer_list>
#include <type_traits>

#include <dlfcn.h>

namespace ui {

namespace {

// libxlsxwriter zips through the system minizip, while QuaZip (the .xlsx
// reader) exports its own, incompatible copy of the same functions; loaded
// with RTLD_DEEPBIND the writer binds to its own minizip first. The
// sanitizers' runtime refuses RTLD_DEEPBIND; under them the writer gets a
// link namespace of its own instead, which keeps it off QuaZip as well.
void* openWriter(const char* name)
{
#if defined(__SANITIZE_ADDRESS__)
    return dlmopen(LM_ID_NEWLM, name, RTLD_NOW | RTLD_LOCAL);
#else
    return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
#endif
}

} // namespace

const XlsxLibrary& Xlsx()
{
    static const XlsxLibrary api = [] {
        XlsxLibrary a;
        void* lib = nullptr;
        for (const char* name : {"libxlsxwriter.so.4", "libxlsxwriter.so"})
            if ((lib = openWriter(name)))
                break;
        if (!lib)
            return a;
        bool all = true;
        auto get = [lib, &all](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, symbol));
            all = all && fn != nullptr;
        };
        get(a.workbookNew, "workbook_new");
        get(a.addWorksheet, "workbook_add_worksheet");
        get(a.addFormat, "workbook_add_format");
        get(a.workbookClose, "workbook_close");
        get(a.writeNumber, "worksheet_write_number");
        get(a.writeString, "worksheet_write_string");
        get(a.mergeRange, "worksheet_merge_range");
        get(a.setColumn, "worksheet_set_column");
        get(a.freezePanes, "worksheet_freeze_panes");
        get(a.setLandscape, "worksheet_set_landscape");
        get(a.repeatRows, "worksheet_repeat_rows");
        get(a.insertImageBuffer, "worksheet_insert_image_buffer");
        get(a.setNumFormat, "format_set_num_format");
        get(a.setBold, "format_set_bold");
        get(a.setFontSize, "format_set_font_size");
        get(a.setAlign, "format_set_align");
        get(a.setBorder, "format_set_border");
        get(a.strError, "lxw_strerror");
        a.ok = all;
        return a;
    }();
    return api;
}

lxw_workbook* NewWorkbook(const QString& path, QString* error)
{
    const XlsxLibrary& lxw = Xlsx();
    if (!lxw.ok) {
        if (error)
            *error = QStringLiteral("找不到 libxlsxwriter");
        return nullptr;
    }
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = lxw.workbookNew(file.constData());
    if (!book && error)
        *error = QStringLiteral("不能创建文件 %1").arg(path);
    return book;
}

} // namespace ui
