/*
 * Turns a report into paper in two ways. ReportPrintTable copies a ReportTableModel cell by cell
 * into a PrintTable, but PrintReport does not use it: it goes through SheetOfModel and
 * PreviewSheet like every other print here. For a sheet, buildDocument lays out a QTextDocument
 * sized to the page less a footer band. PaintSheet then paints that document one page slice at a
 * time and writes the page count in the band. orient must set the paper, orientation and margins
 * before painting, because PaintSheet sizes the document from the device's width and height.
 */
#include "ui/report/ReportPrint.h"

#include "ui/report/ReportExport.h"
#include "ui/report/ReportSheet.h"
#include "ui/report/ReportTableModel.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

namespace ui {

namespace {

// Families are tried in order, so the later ones stand in where the first is not installed.
const QStringList TitleFont = {QStringLiteral("楷体"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                               QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
constexpr double TitlePointSize = 24;

// The model's own alignment for a cell, so the paper matches the screen; a cell that gives none
// falls back to left, vertically centred.
Qt::Alignment alignmentOf(const ReportTableModel& model, int row, int column)
{
    const QVariant a = model.data(model.index(row, column), Qt::TextAlignmentRole);
    return a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// Each width is at least 1, so a column of width 0 still gets a share. With no columns the table
// comes back without rows, because a title spanning zero columns has nowhere to go.
PrintTable ReportPrintTable(const ReportTableModel& model, const QString& title, const QString& subtitle)
{
    const int columns = model.columnCount();
    std::vector<int> widths;
    for (const ReportColumn& c : model.Columns())
        widths.push_back(std::max(1, c.width));
    PrintTable t(widths);
    if (columns == 0)
        return t;

    // The title spans every column in one taller row.
    const int titleRow = t.AddRow(60);
    auto& titleCell = t.SetCell(titleRow, 0, title, columns);
    titleCell.fontFamilies = TitleFont;
    titleCell.pointSize = TitlePointSize;
    titleCell.align = Qt::AlignCenter;
    if (!subtitle.isEmpty()) {
        const int r = t.AddRow();
        t.SetCell(r, 0, subtitle, columns).align = Qt::AlignCenter;
    }

    const int header = t.AddRow();
    for (int c = 0; c < columns; ++c) {
        auto& cell = t.SetCell(header, c, model.Columns()[size_t(c)].title);
        cell.align = Qt::AlignCenter;
        cell.border = true;
        cell.bold = true;
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        const int row = t.AddRow();
        // The total row is the one just past the data rows: with 5 data rows and a total, model
        // rows run 0 to 5 and only r == 5 is bold.
        const bool total = model.HasTotalRow() && r == model.DataRowCount();
        for (int c = 0; c < columns; ++c) {
            auto& cell = t.SetCell(row, c, model.TextAt(r, c));
            cell.align = alignmentOf(model, r, c);
            cell.border = true;
            cell.bold = total;
        }
    }
    return t;
}

void PrintReport(const ReportTableModel& model, QWidget* parent, const QString& title, const QString& subtitle)
{
    // The subtitle rides in the heading's period slot with no picture, so it prints on the dated
    // line under the title.
    PreviewSheet(SheetOfModel(model, {title, subtitle, {}}), parent);
}

} // namespace ui

namespace ui {

namespace {

// Grid pixels of a row a portrait A4 page holds before the table goes across.
constexpr int PortraitWidth = 760;

QFont printFont(const QStringList& families, double points, bool bold = false)
{
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    // Shaped glyph variants have no text mapping in the PDF; plain glyphs
    // keep the printed text readable and searchable.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

const QStringList BodyFont = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};

// The first line reuses the document's existing empty block; inserting a new block there would
// leave a blank line at the top of the page.
void centredLine(QTextCursor& cursor, const QString& text, const QFont& font, bool first)
{
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setBottomMargin(4);
    QTextCharFormat chars;
    chars.setFont(font);
    if (first) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
    } else {
        cursor.insertBlock(block, chars);
    }
    cursor.insertText(text, chars);
}

// Numbers right, dates centred, the rest left, as the model aligns its ordinary cells.
Qt::Alignment alignmentOf(ColumnKind kind)
{
    if (IsNumericKind(kind))
        return Qt::AlignRight;
    return kind == ColumnKind::Date ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The document of the pages, laid out for `device` at `pageSize` (device pixels).
void buildDocument(QTextDocument& doc, const ReportSheet& sheet, const QSizeF& pageSize)
{
    // No margin of its own, since orient already gives the device 12 mm margins; the page size
    // makes pageCount and the page breaks follow the given page height.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(printFont(BodyFont, 9));
    doc.setPageSize(pageSize);
    QTextCursor cursor(&doc);
    // One edit: the table is laid out once, not again after every cell.
    cursor.beginEditBlock();
    // A titlePoints of 0 or less falls back to 20 points.
    centredLine(cursor, sheet.title, printFont(TitleFont, sheet.titlePoints > 0 ? sheet.titlePoints : 20, true), true);
    if (!sheet.company.isEmpty())
        centredLine(cursor, sheet.company, printFont(BodyFont, 10), false);
    // With both a period and a valid printed day, the line reads the period, four spaces, then
    // 打印日期： and the ISO day; with only one of them, just that part; with neither, no line.
    QString dated = sheet.period;
    if (sheet.printed.isValid())
        dated += (dated.isEmpty() ? QString() : QStringLiteral("    ")) + QStringLiteral("打印日期：")
               + sheet.printed.toString(Qt::ISODate);
    if (!dated.isEmpty())
        centredLine(cursor, dated, printFont(BodyFont, 9), false);

    const int columns = int(sheet.columns.size());
    if (columns > 0) {
        QTextTableFormat table;
        table.setBorder(0.5);
        table.setBorderBrush(Qt::black);
        table.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        table.setBorderCollapse(true);
        table.setCellPadding(2);
        table.setCellSpacing(0);
        // One header row makes the layout repeat the column titles at the top of every page the
        // table spans.
        table.setHeaderRowCount(1);
        table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table.setTopMargin(6);
        QList<QTextLength> widths;
        // Each column gets its share of the total width as a percentage: widths 100, 200 and 100
        // give 25 %, 50 % and 25 %.
        const double total = std::max(1, sheet.TotalWidth());
        for (const SheetColumn& c : sheet.columns)
            widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * std::max(1, c.width) / total));
        table.setColumnWidthConstraints(widths);
        cursor.movePosition(QTextCursor::End);
        // One row more than the sheet holds, for the header.
        QTextTable* t = cursor.insertTable(int(sheet.rows.size()) + 1, columns, table);

        const QFont body = printFont(BodyFont, 9);
        const QFont bold = printFont(BodyFont, 9, true);
        auto put = [&](int row, int column, const QString& text, const QFont& font, Qt::Alignment align) {
            QTextTableCell cell = t->cellAt(row, column);
            QTextCursor c = cell.firstCursorPosition();
            QTextBlockFormat block;
            block.setAlignment(align);
            c.setBlockFormat(block);
            QTextCharFormat chars;
            chars.setFont(font);
            c.insertText(text, chars);
        };
        for (int c = 0; c < columns; ++c)
            put(0, c, sheet.columns[size_t(c)].title, bold, Qt::AlignHCenter);
        for (int r = 0; r < int(sheet.rows.size()); ++r) {
            // Only the last row can be the total, and only when the sheet says so.
            const bool isTotal = sheet.lastRowIsTotal && r == int(sheet.rows.size()) - 1;
            for (int c = 0; c < columns; ++c) {
                const ColumnKind kind = sheet.columns[size_t(c)].kind;
                const QVariant v = sheet.Value(r, c);
                // A string in a numeric column is a label, such as a caption in a money column: it
                // is formatted as text and centred rather than right-aligned.
                const bool label = v.typeId() == QMetaType::QString && IsNumericKind(kind);
                put(r + 1, c, ReportTableModel::FormatValue(label ? ColumnKind::Text : kind, v), isTotal ? bold : body,
                    label ? Qt::AlignHCenter : alignmentOf(kind));
            }
        }
        // Leaving the cursor after the table puts the picture below it, not inside the last cell.
        cursor.movePosition(QTextCursor::End);
    }
    if (!sheet.chartPng.isEmpty()) {
        QImage chart;
        // A PNG that fails to decode is left out without a message.
        if (chart.loadFromData(sheet.chartPng, "PNG")) {
            const QUrl name(QStringLiteral("belvo://chart.png"));
            doc.addResource(QTextDocument::ImageResource, name, chart);
            QTextBlockFormat block;
            block.setAlignment(Qt::AlignHCenter);
            block.setTopMargin(12);
            cursor.insertBlock(block);
            QTextImageFormat image;
            image.setName(name.toString());
            // For a positive width this is 90 % of the page; the height keeps the picture's shape:
            // an 800 × 400 picture on a 2000-pixel page becomes 1800 × 900. The max(1, …) keeps a
            // zero-width image from dividing by zero.
            const double width = std::min(pageSize.width(), pageSize.width() * 0.9);
            image.setWidth(width);
            image.setHeight(width * chart.height() / std::max(1, chart.width()));
            cursor.insertImage(image);
        }
    }
    cursor.endEditBlock();
}

} // namespace

// Above 760 grid pixels in all, orient turns the page to landscape.
bool SheetIsWide(const ReportSheet& sheet) { return sheet.TotalWidth() > PortraitWidth; }

void PaintSheet(const ReportSheet& sheet, QPagedPaintDevice& device)
{
    QPainter painter(&device);
    // On a device the painter cannot open, nothing is drawn.
    if (!painter.isActive())
        return;
    const QFont footFont = printFont(BodyFont, 8);
    // The footer band is two lines of the 8-point font, taken off the bottom of every page.
    const double footHeight = QFontMetricsF(footFont, &device).height() * 2;
    const QSizeF page(device.width(), device.height() - footHeight);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&device);
    buildDocument(doc, sheet, page);
    const int pages = doc.pageCount();
    for (int p = 0; p < pages; ++p) {
        // The device starts with a page open, so a new one is begun only before the second and
        // later pages.
        if (p > 0)
            device.newPage();
        painter.save();
        // Shifting up by p page heights and clipping to that slice draws document heights p·h to
        // (p+1)·h at 0 to h on the device; restore keeps the footer untranslated.
        painter.translate(0, -p * page.height());
        doc.drawContents(&painter, QRectF(0, p * page.height(), page.width(), page.height()));
        painter.restore();
        painter.setFont(footFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height(), page.width(), footHeight), Qt::AlignCenter,
                         QStringLiteral("第 %1 页，共 %2 页").arg(p + 1).arg(pages));
    }
}

namespace {

void orient(QPagedPaintDevice& device, const ReportSheet& sheet)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(SheetIsWide(sheet) ? QPageLayout::Landscape : QPageLayout::Portrait);
    // 12 mm on every side, for both the PDF and the printer.
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

} // namespace

bool SheetToPdf(const ReportSheet& sheet, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(sheet.title);
    orient(writer, sheet);
    PaintSheet(sheet, writer);
    // PaintSheet reports nothing, so success is judged by a non-empty file at the path.
    return QFileInfo(path).size() > 0;
}

void PreviewSheet(const ReportSheet& sheet, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    orient(printer, sheet);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(sheet.title);
    // The sheet is captured by reference; that holds because exec blocks until the dialog closes.
    // The dialog may ask for the pages again, for example after a page setup change, and each
    // request paints anew.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&sheet](QPrinter* p) { PaintSheet(sheet, *p); });
    dialog.exec();
}

} // namespace ui
