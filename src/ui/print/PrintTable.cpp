/*
 * Holds a form as rows of cells and draws it onto paged devices. m_columns runs parallel to the
 * cells and keeps each cell's start column in ascending order. Paint scales the width units to the
 * page width and groups rows joined by row spans into blocks. It starts a new page before a block
 * that would overflow, then draws borders and text shrunk to fit. RenderToPdf and ShowPrintPreview
 * set up an A4 device with 12 mm margins and hand it to Paint.
 */
#include "ui/print/PrintTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <numeric>

namespace ui {

PrintTable::PrintTable(std::vector<int> columnWidths) : m_widths(std::move(columnWidths))
{
    m_families = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
}

void PrintTable::SetFont(const QStringList& families, double pointSize)
{
    m_families = families;
    m_pointSize = pointSize;
}

int PrintTable::AddRow(int height)
{
    // AddRow keeps m_rows and m_columns the same length, so one row index addresses both.
    m_rows.push_back(Row{{}, height, false});
    m_columns.emplace_back();
    return int(m_rows.size()) - 1;
}

void PrintTable::AddEmptyRows(int count)
{
    for (int i = 0; i < count; ++i)
        AddRow();
}

PrintTable::Cell& PrintTable::SetCell(int row, int column, const QString& text, int colSpan)
{
    auto& cols = m_columns[size_t(row)];
    auto& cells = m_rows[size_t(row)].cells;
    // lower_bound on the sorted start columns finds either the cell already at this column, which
    // is overwritten, or the slot that keeps the order. The same offset i is used in cells so both
    // vectors stay aligned; e.g. columns {0,3} and column 2 give i = 1 and then {0,2,3}.
    auto at = std::lower_bound(cols.begin(), cols.end(), column);
    const auto i = size_t(at - cols.begin());
    if (at != cols.end() && *at == column) {
        cells[i].text = text;
        cells[i].colSpan = std::max(1, colSpan);
        return cells[i];
    }
    cols.insert(at, column);
    Cell c;
    c.text = text;
    c.colSpan = std::max(1, colSpan);
    return *cells.insert(cells.begin() + std::ptrdiff_t(i), c);
}

std::vector<int> PrintTable::CellColumns(int row) const { return m_columns[size_t(row)]; }

QString PrintTable::TextAt(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        return {};
    const auto& cols = m_columns[size_t(row)];
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == column)
            return m_rows[size_t(row)].cells[i].text;
    return {};
}

namespace {

// The largest font not above the wanted size whose text fits the cell.
QFont fittingFont(QFont font, const QString& text, const QSizeF& box, bool wrap, QPaintDevice* device)
{
    // Each pass shrinks the size by a tenth (10, 9, 8.1, ...) and stops after 40 passes or at 4
    // points or less, so text that never fits ends at that floor. With wrap, the height of the
    // text wrapped at the box width is what must fit.
    for (int i = 0; i < 40 && font.pointSizeF() > 4; ++i) {
        const QFontMetricsF fm(font, device);
        const QSizeF need = wrap ? fm.boundingRect(QRectF(QPointF(), QSizeF(box.width(), 1e9)),
                                                   Qt::TextWordWrap, text).size()
                                 : QSizeF(fm.horizontalAdvance(text), fm.height());
        if (need.height() <= box.height() && need.width() <= box.width())
            break;
        font.setPointSizeF(font.pointSizeF() * 0.9);
    }
    return font;
}

} // namespace

void PrintTable::Paint(QPainter& painter, QPagedPaintDevice& device) const
{
    // No widths, or widths summing to zero, draw nothing.
    const int totalUnits = std::accumulate(m_widths.begin(), m_widths.end(), 0);
    if (totalUnits <= 0)
        return;
    // scale is device pixels per table unit; e.g. widths summing to 700 on a page 2100 pixels wide
    // give 3, so each column edge x[i] is the running width sum times 3 and the default row height
    // 25 becomes 75 pixels.
    const double scale = double(device.width()) / totalUnits;
    const double pageHeight = device.height();
    std::vector<double> x(m_widths.size() + 1, 0.0);
    for (size_t i = 0; i < m_widths.size(); ++i)
        x[i + 1] = x[i] + m_widths[i] * scale;

    std::vector<double> heights(m_rows.size());
    for (size_t r = 0; r < m_rows.size(); ++r)
        heights[r] = (m_rows[r].height > 0 ? m_rows[r].height : m_rowHeight) * scale;

    // Rows spanned by a cell are kept on one page with the row it starts in.
    std::vector<int> blockEnd(m_rows.size());
    // blockEnd[r] is the last row that any cell starting in row r reaches, cut at the final row;
    // e.g. a cell with rowSpan 3 in row 4 gives 6.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        int end = int(r);
        for (const Cell& c : m_rows[r].cells)
            end = std::max(end, int(r) + c.rowSpan - 1);
        blockEnd[r] = std::min(end, int(m_rows.size()) - 1);
    }

    std::vector<double> top(m_rows.size(), 0.0);
    double y = 0;
    for (size_t r = 0; r < m_rows.size();) {
        const size_t end = size_t(blockEnd[r]);
        double block = 0;
        for (size_t k = r; k <= end; ++k)
            block += heights[k];
        // A block that does not fit the rest of the page moves to a new page, unless y is 0, so a
        // block taller than a whole page still starts on the current page.
        if (y > 0 && y + block > pageHeight) {
            device.newPage();
            y = 0;
        }
        for (size_t k = r; k <= end; ++k) {
            top[k] = y;
            y += heights[k];
        }
        // Draw the rows of the block now that their tops are known.
        for (size_t k = r; k <= end; ++k) {
            const Row& row = m_rows[k];
            if (row.lineAbove) {
                painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
                painter.drawLine(QPointF(x.front(), top[k]), QPointF(x.back(), top[k]));
            }
            const auto& cols = m_columns[k];
            for (size_t i = 0; i < row.cells.size(); ++i) {
                const Cell& c = row.cells[i];
                // The start column is clamped into the table, and the end column to at least one
                // past it and at most the right edge, so a span beyond the last column stops
                // there.
                const int c0 = std::clamp(cols[i], 0, int(m_widths.size()) - 1);
                const int c1 = std::clamp(c0 + c.colSpan, c0 + 1, int(m_widths.size()));
                double h = 0;
                for (size_t s = k; s < std::min(m_rows.size(), k + size_t(std::max(1, c.rowSpan))); ++s)
                    h += heights[s];
                const QRectF rect(x[size_t(c0)], top[k], x[size_t(c1)] - x[size_t(c0)], h);
                if (c.border) {
                    painter.setPen(QPen(Qt::black, 0));
                    painter.drawRect(rect);
                }
                if (c.text.isEmpty())
                    continue;
                QFont font;
                font.setFamilies(c.fontFamilies.isEmpty() ? m_families : c.fontFamilies);
                font.setPointSizeF(c.pointSize > 0 ? c.pointSize : m_pointSize);
                font.setBold(c.bold);
                // Shaped glyph variants (digits after Latin letters in the CJK
                // face) have no text mapping in the PDF; plain glyphs keep the
                // printed text readable and searchable.
                font.setStyleStrategy(QFont::PreferNoShaping);
                // Padding on the left and right is a tenth of the cell width, at most 4 scaled
                // units.
                const double pad = std::min(rect.width() / 10, 4 * scale);
                const QRectF inner = rect.adjusted(pad, 0, -pad, 0);
                painter.setFont(fittingFont(font, c.text, inner.size(), c.wrap, &device));
                painter.setPen(Qt::black);
                painter.drawText(inner, int(c.align) | (c.wrap ? Qt::TextWordWrap : 0), c.text);
            }
        }
        r = end + 1;
    }
}

namespace {

void paintOn(const PrintTable& table, QPagedPaintDevice& device)
{
    QPainter painter(&device);
    table.Paint(painter, device);
}

} // namespace

bool RenderToPdf(const PrintTable& table, const QString& path)
{
    // The PDF is fixed to A4 at 300 dots per inch. The result is false when the painter cannot
    // start on the file, otherwise it is the result of ending the painter.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    table.Paint(painter, writer);
    return painter.end();
}

void ShowPrintPreview(const PrintTable& table, QWidget* parent, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPrintPreviewDialog dialog(&printer, parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    // The preview calls this whenever it needs pages. table is held by reference, which holds
    // because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&table](QPrinter* p) { paintOn(table, *p); });
    dialog.exec();
}

} // namespace ui
