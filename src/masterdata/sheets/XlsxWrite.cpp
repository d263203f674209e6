#include "masterdata/sheets/Workbook.h"

#include "data/Progress.h"
#include "masterdata/sheets/SheetTexts.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QFileInfo>

#include <type_traits>

#include <dlfcn.h>

namespace sheets {

namespace {

// libxlsxwriter zips through the system minizip, while QuaZip (the .xlsx
// reader) exports its own, incompatible copy of the same zip functions; in
// one process the writer would call QuaZip's. So the writer is loaded on its
// own with RTLD_DEEPBIND, which makes it and its minizip bind to each other
// first, and is never linked directly.
struct XlsxWriterApi {
    decltype(&::workbook_new) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::workbook_close) workbookClose = nullptr;
    decltype(&::lxw_strerror) strError = nullptr;
    bool ok = false;
};

// The sanitizers' runtime refuses RTLD_DEEPBIND; under them the writer gets
// a link namespace of its own instead, which keeps it off QuaZip as well.
void* openWriter(const char* name)
{
#if defined(__SANITIZE_ADDRESS__)
    return dlmopen(LM_ID_NEWLM, name, RTLD_NOW | RTLD_LOCAL);
#else
    return dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
#endif
}

const XlsxWriterApi& writerApi()
{
    static const XlsxWriterApi api = [] {
        XlsxWriterApi a;
        void* lib = nullptr;
        for (const char* name : {"libxlsxwriter.so.4", "libxlsxwriter.so"})
            if ((lib = openWriter(name)))
                break;
        if (!lib)
            return a;
        auto get = [lib](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, symbol));
            return fn != nullptr;
        };
        a.ok = get(a.workbookNew, "workbook_new") && get(a.addWorksheet, "workbook_add_worksheet")
            && get(a.writeNumber, "worksheet_write_number") && get(a.writeString, "worksheet_write_string")
            && get(a.workbookClose, "workbook_close") && get(a.strError, "lxw_strerror");
        return a;
    }();
    return api;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

bool WriteXlsx(const QString& path, const QList<SheetData>& sheets, QString* error, data::Progress* progress)
{
    const XlsxWriterApi& lxw = writerApi();
    if (!lxw.ok) {
        if (error)
            *error = QStringLiteral("找不到 libxlsxwriter");
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = lxw.workbookNew(file.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("不能创建文件 %1").arg(path);
        return false;
    }
    bool ok = true;
    bool stopped = false;
    qint64 total = 0;
    qint64 written = 0;
    for (const SheetData& sheet : sheets)
        total += sheet.rows.size();
    if (progress) {
        progress->SetCancelable(true);
        progress->Stage(texts::Writing.arg(QFileInfo(path).fileName()));
    }
    for (const SheetData& sheet : sheets) {
        const QByteArray name = sheet.name.toUtf8();
        lxw_worksheet* ws = lxw.addWorksheet(book, name.isEmpty() ? nullptr : name.constData());
        if (!ws) {
            ok = false;
            break;
        }
        for (int r = 0; r < sheet.rows.size() && ok; ++r) {
            if (progress && (++written & 0xff) == 0 && !progress->Report(written, total)) {
                ok = false;
                stopped = true;
                break;
            }
            const QVariantList& row = sheet.rows[r];
            for (int c = 0; c < row.size(); ++c) {
                const QVariant& v = row[c];
                lxw_error e = LXW_NO_ERROR;
                if (!v.isValid() || v.isNull())
                    continue;
                if (isNumber(v)) {
                    e = lxw.writeNumber(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
                } else {
                    const QByteArray text = v.toString().toUtf8();
                    if (text.isEmpty())
                        continue;
                    e = lxw.writeString(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
                }
                if (e != LXW_NO_ERROR) {
                    ok = false;
                    if (error)
                        *error = QString::fromUtf8(lxw.strError(e));
                    break;
                }
            }
        }
    }
    if (progress)
        progress->SetCancelable(false);
    const lxw_error closed = lxw.workbookClose(book);
    if (closed != LXW_NO_ERROR) {
        if (ok && error)
            *error = QStringLiteral("%1：%2").arg(path, QString::fromUtf8(lxw.strError(closed)));
        ok = false;
    }
    if (stopped) {
        QFile::remove(path);
        if (error)
            *error = texts::WriteStopped;
    }
    return ok;
}

} // namespace sheets
