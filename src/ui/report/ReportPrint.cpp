#include "ui/report/ReportPrint.h"

#include "ui/report/ReportTableModel.h"

namespace ui {

namespace {

const QStringList TitleFont = {QStringLiteral("楷体"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                               QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
constexpr double TitlePointSize = 24;

Qt::Alignment alignmentOf(const ReportTableModel& model, int row, int column)
{
    const QVariant a = model.data(model.index(row, column), Qt::TextAlignmentRole);
    return a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

PrintTable ReportPrintTable(const ReportTableModel& model, const QString& title, const QString& subtitle)
{
    const int columns = model.columnCount();
    std::vector<int> widths;
    for (const ReportColumn& c : model.Columns())
        widths.push_back(std::max(1, c.width));
    PrintTable t(widths);
    if (columns == 0)
        return t;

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
    ShowPrintPreview(ReportPrintTable(model, title, subtitle), parent, title);
}

} // namespace ui
