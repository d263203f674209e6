/*
 * Builds ReportSheet snapshots of reports and of table or tree views, and sends them to print
 * preview, an xlsx file or the clipboard. A view backed by a ReportTableModel, directly or behind
 * proxies, gives typed values straight from that model. Any other view is read through its display
 * texts, with each column's kind guessed from them. AddReportActions adds print and export buttons
 * that build a fresh sheet at each click, and installs a Ctrl+C filter object on the view that
 * SheetFor later finds by its object name. The company name and the save-path chooser are
 * process-wide hooks set through their setters.
 */
#include "ui/report/ReportExport.h"

#include "data/Money.h"
#include "ui/Messages.h"
#include "ui/report/ReportActionTexts.h"
#include "ui/report/ReportPrint.h"
#include "ui/report/ReportTableModel.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>

#include <climits>
#include <map>

namespace ui {

namespace t = ReportActionTexts;

namespace {

// Function-local statics hold the hooks; an unset hook is an empty function.
std::function<QString()>& companySource()
{
    static std::function<QString()> source;
    return source;
}

SavePathChooser& savePathChooser()
{
    static SavePathChooser chooser;
    return chooser;
}

bool columnHidden(const QAbstractItemView* view, int column)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->isColumnHidden(column);
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->isColumnHidden(column);
    return false;
}

int columnWidth(const QAbstractItemView* view, int column)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->columnWidth(column);
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->columnWidth(column);
    // Views that are neither a table nor a tree get a width of 80.
    return 80;
}

// The report table model under a chain of proxies, or nullptr.
const ReportTableModel* reportSource(const QAbstractItemModel* model)
{
    // Each proxy layer is unwrapped; an innermost model that is not a ReportTableModel gives
    // nullptr.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<const ReportTableModel*>(model);
}

QModelIndex toSource(QModelIndex index)
{
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        index = proxy->mapToSource(index);
    return index;
}

const QRegularExpression& isoDate()
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return re;
}

// A column of a list read as shown: its kind from its texts.
ColumnKind inferKind(const QAbstractItemModel* model, int column, int rows)
{
    // The scan stops once neither numbers nor dates can still hold, and blank cells and the total
    // label are skipped. The first non-blank cell's alignment decides whether numbers count. E.g.
    // right-aligned 12.50 and 3.00 give Money, 2 and 3.5 give Quantity, and left-aligned numbers
    // stay Text.
    bool numbers = true, twoDecimals = true, dates = true, any = false;
    bool right = false;
    for (int r = 0; r < rows && (numbers || dates); ++r) {
        const QModelIndex i = model->index(r, column);
        const QString text = i.data(Qt::DisplayRole).toString().trimmed();
        if (text.isEmpty() || text == t::Total)
            continue;
        if (!any) {
            const QVariant a = i.data(Qt::TextAlignmentRole);
            right = a.isValid() && (Qt::Alignment(a.toInt()) & Qt::AlignRight);
        }
        any = true;
        dates = dates && isoDate().match(text).hasMatch();
        if (numbers) {
            const auto n = money::ParseAmount(text);
            numbers = n.has_value();
            // twoDecimals needs exactly two digits after the last point in every number, so 3.5 or
            // 7 fails it.
            const int point = text.lastIndexOf(QLatin1Char('.'));
            twoDecimals = twoDecimals && point >= 0 && text.size() - point - 1 == 2;
        }
    }
    // A column holding only blanks or the total label is Text.
    if (!any)
        return ColumnKind::Text;
    if (dates)
        return ColumnKind::Date;
    if (numbers && right)
        return twoDecimals ? ColumnKind::Money : ColumnKind::Quantity;
    return ColumnKind::Text;
}

// Dates become QDate and numbers doubles when they parse, so the sheet keeps typed values.
// Unparsed text stays text, and empty text becomes an invalid QVariant.
QVariant shownValue(const QString& text, ColumnKind kind)
{
    if (text.isEmpty())
        return {};
    if (kind == ColumnKind::Date) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    if (IsNumericKind(kind)) {
        if (const auto n = money::ParseAmount(text))
            return *n;
    }
    return text;
}

ReportSheet headed(const ReportHeading& heading)
{
    ReportSheet sheet;
    sheet.title = heading.title;
    sheet.period = heading.period;
    sheet.chartPng = heading.chartPng;
    sheet.company = ReportCompany();
    // The print date is taken when the sheet is built, not when it is printed.
    sheet.printed = QDate::currentDate();
    return sheet;
}

// What a view was given by AddReportActions: its heading, and Ctrl+C of
// the selected cells as text, before the view's own copy (which takes one
// cell only).
class ReportActions : public QObject {
public:
    ReportActions(QAbstractItemView* view, HeadingSource heading)
        : QObject(view), m_view(view), m_heading(std::move(heading))
    {
        setObjectName(QStringLiteral("报表输出"));
    }
    ReportHeading Heading() const { return m_heading ? m_heading() : ReportHeading{}; }

protected:
    // ShortcutOverride is accepted so the copy key comes back to this filter as a KeyPress instead
    // of firing a shortcut. That KeyPress puts the selection's text on the clipboard and is
    // consumed, so the view's own one-cell copy never runs; all other keys pass through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        QApplication::clipboard()->setText(SelectedCellsText(m_view));
        return true;
    }

private:
    QAbstractItemView* m_view;
    HeadingSource m_heading;
};

} // namespace

void SetReportCompany(std::function<QString()> source) { companySource() = std::move(source); }

QString ReportCompany() { return companySource() ? companySource()() : QString(); }

void SetSavePathChooser(SavePathChooser chooser) { savePathChooser() = std::move(chooser); }

ReportSheet SheetOfModel(const ReportTableModel& model, const ReportHeading& heading)
{
    ReportSheet sheet = headed(heading);
    for (const ReportColumn& c : model.Columns())
        sheet.columns.push_back({c.title, c.kind, c.width});
    for (int r = 0; r < model.rowCount(); ++r) {
        std::vector<QVariant> row;
        for (int c = 0; c < model.columnCount(); ++c)
            row.push_back(model.ValueAt(r, c));
        sheet.rows.push_back(std::move(row));
    }
    sheet.lastRowIsTotal = model.HasTotalRow();
    return sheet;
}

ReportSheet SheetOfView(const QAbstractItemView* view, const ReportHeading& heading)
{
    ReportSheet sheet = headed(heading);
    const QAbstractItemModel* model = view->model();
    if (!model)
        return sheet;
    const ReportTableModel* report = reportSource(model);
    const int rows = model->rowCount();
    std::vector<int> shown;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (columnHidden(view, c))
            continue;
        shown.push_back(c);
        ColumnKind kind = ColumnKind::Text;
        if (report) {
            // The kind comes from the source column behind row 0, so a proxy that reorders columns
            // still maps to the right report column; with no rows the view column is used.
            const QModelIndex source = rows > 0 ? toSource(model->index(0, c)) : QModelIndex();
            const int sc = source.isValid() ? source.column() : c;
            if (sc < report->columnCount())
                kind = report->Columns()[size_t(sc)].kind;
        } else {
            kind = inferKind(model, c, rows);
        }
        sheet.columns.push_back({model->headerData(c, Qt::Horizontal).toString(), kind, columnWidth(view, c)});
    }
    for (int r = 0; r < rows; ++r) {
        std::vector<QVariant> row;
        row.reserve(shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            const QModelIndex index = model->index(r, shown[i]);
            if (report) {
                const QModelIndex source = toSource(index);
                // Reading through the source index gives the report's own typed values even behind
                // sorting or filtering proxies.
                row.push_back(report->ValueAt(source.row(), source.column()));
            } else {
                row.push_back(shownValue(index.data(Qt::DisplayRole).toString().trimmed(), sheet.columns[i].kind));
            }
        }
        sheet.rows.push_back(std::move(row));
    }
    if (report)
        sheet.lastRowIsTotal = report->HasTotalRow() && rows == report->rowCount();
    else if (rows > 0 && !shown.empty())
        sheet.lastRowIsTotal = model->index(rows - 1, shown.front()).data().toString().trimmed() == t::Total;
    return sheet;
}

QString SelectedCellsText(const QAbstractItemView* view)
{
    if (!view->selectionModel() || !view->model())
        return {};
    // Row by row, each row's cells in column order, within the columns the
    // selection spans.
    std::map<int, std::map<int, QString>> cells;
    // first and last bound the selected visible columns. Every output row spans them, with empty
    // text where a cell was not selected, so a ragged selection still pastes as a rectangle; e.g.
    // cells (0,1) and (1,2) give two lines of two fields each.
    int first = INT_MAX, last = -1;
    for (const QModelIndex& i : view->selectionModel()->selectedIndexes()) {
        if (columnHidden(view, i.column()))
            continue;
        cells[i.row()][i.column()] = i.data(Qt::DisplayRole).toString();
        first = std::min(first, i.column());
        last = std::max(last, i.column());
    }
    QStringList lines;
    for (const auto& [row, texts] : cells) {
        QStringList line;
        for (int c = first; c <= last; ++c) {
            if (columnHidden(view, c))
                continue;
            const auto it = texts.find(c);
            line << (it == texts.end() ? QString() : it->second);
        }
        lines << line.join(QLatin1Char('\t'));
    }
    // Every line, the last included, ends in a newline; no visible selection gives an empty
    // string.
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ExportSheet(const ReportSheet& sheet, QWidget* parent, Messages& messages)
{
    // The proposed file goes in the documents folder, or the home folder when there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(SheetFileName(sheet, QStringLiteral("xlsx")));
    // A chooser set through SetSavePathChooser replaces the file dialog; an empty path means
    // cancelled, and nothing is written.
    QString path = savePathChooser()
                       ? savePathChooser()(parent, proposed)
                       : QFileDialog::getSaveFileName(parent, t::ExportTitle, proposed, t::ExportFilter);
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    QString error;
    // A failure shows the error and returns an empty path, the same as a cancel; a success returns
    // the path written.
    if (!WriteSheetXlsx(sheet, path, &error)) {
        messages.Show(t::ExportFailed.arg(error), t::Export, Icon::Error);
        return {};
    }
    messages.Show(t::Exported.arg(QDir::toNativeSeparators(path)), t::Export);
    return path;
}

void AddReportActions(QAbstractItemView* view, QBoxLayout* buttons, Messages& messages, HeadingSource heading,
                      int actions)
{
    QWidget* window = view->window();
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, view->parentWidget());
        b->setObjectName(QString::fromUtf8(name));
        if (buttons)
            buttons->addWidget(b);
        return b;
    };
    // Each click checks the pointer before building the sheet and calls heading anew, so the sheet
    // reflects current data. messages is captured by reference and must outlive the view's
    // buttons.
    QPointer<QAbstractItemView> shown(view);
    if (actions & PrintAction)
        QObject::connect(button("按钮_打印", t::Print), &QPushButton::clicked, view, [shown, heading, window] {
            if (shown)
                PreviewSheet(SheetOfView(shown, heading()), window);
        });
    if (actions & ExportAction)
        QObject::connect(button("按钮_导出", t::Export), &QPushButton::clicked, view,
                         [shown, heading, window, &messages] {
                             if (shown)
                                 ExportSheet(SheetOfView(shown, heading()), window, messages);
                         });
    // The filter object is parented to the view, so it is deleted with it.
    view->installEventFilter(new ReportActions(view, heading));
}

std::optional<ReportSheet> SheetFor(const QAbstractItemView* view)
{
    // Only direct children are searched; a view never given AddReportActions has no such child and
    // gets nullopt.
    const auto* actions = view->findChild<ReportActions*>(QStringLiteral("报表输出"), Qt::FindDirectChildrenOnly);
    if (!actions)
        return std::nullopt;
    return SheetOfView(view, actions->Heading());
}

void AddReportActions(QAbstractItemView* view, QBoxLayout* buttons, Messages& messages, const QString& title,
                      int actions)
{
    // A fixed title is wrapped into a heading holding that title alone.
    AddReportActions(view, buttons, messages, [title] { return ReportHeading{title, {}, {}}; }, actions);
}

} // namespace ui
