#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace ui {

// A printed form laid out as a table: columns of given widths, rows of cells
// that may span several columns (and rows), each with its own font, alignment
// and border. Drawn as real text, so a PDF of it can be searched and read.
class PrintTable {
public:
    struct Cell {
        QString text;
        int colSpan = 1;
        int rowSpan = 1;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        QStringList fontFamilies; // empty: the table's font
        double pointSize = 0;     // 0: the table's size
        bool bold = false;
        bool border = false;
        bool wrap = false; // long text breaks into lines instead of shrinking
    };
    struct Row {
        std::vector<Cell> cells; // left to right; cells covered by a span are absent
        int height = 0;          // in the table's units; 0: the default height
        bool lineAbove = false;  // a separating line across the table above the row
    };

    // Widths in the table's own units (the grid's pixels); the drawing scales
    // them to the page width.
    explicit PrintTable(std::vector<int> columnWidths = {});

    void SetColumnWidths(std::vector<int> widths) { m_widths = std::move(widths); }
    const std::vector<int>& ColumnWidths() const { return m_widths; }
    int ColumnCount() const { return int(m_widths.size()); }

    void SetFont(const QStringList& families, double pointSize);
    QStringList FontFamilies() const { return m_families; }
    double PointSize() const { return m_pointSize; }
    void SetDefaultRowHeight(int h) { m_rowHeight = h; }
    int DefaultRowHeight() const { return m_rowHeight; }

    // Appends a row and returns its index.
    int AddRow(int height = 0);
    void AddEmptyRows(int count);
    // Places a cell in a row at a 0-based column; cells of a row are kept in
    // column order.
    Cell& SetCell(int row, int column, const QString& text, int colSpan = 1);
    Row& RowAt(int row) { return m_rows[size_t(row)]; }
    const Row& RowAt(int row) const { return m_rows[size_t(row)]; }
    int RowCount() const { return int(m_rows.size()); }
    // The column each cell of a row starts at.
    std::vector<int> CellColumns(int row) const;
    // The text of the cell starting at (row, column); empty when none starts there.
    QString TextAt(int row, int column) const;

    // Draws the table over as many pages as it needs.
    void Paint(QPainter& painter, QPagedPaintDevice& device) const;

private:
    std::vector<int> m_widths;
    std::vector<Row> m_rows;
    std::vector<std::vector<int>> m_columns; // start column of each cell per row
    QStringList m_families;
    double m_pointSize = 10;
    int m_rowHeight = 25;
};

// Writes the table to a PDF file; false when the file cannot be written.
bool RenderToPdf(const PrintTable& table, const QString& path);

// Shows the print preview of the table (the user prints from there).
void ShowPrintPreview(const PrintTable& table, QWidget* parent, const QString& title = {});

} // namespace ui
