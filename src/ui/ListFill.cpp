/*
 * Connects Qt list views (tables and trees) to a QueryTableModel and sizes them. FillListFromQuery
 * and SetupListColumns both go through EnsureQueryModel, so whichever runs first installs the
 * model, and later calls find it again even behind a proxy. FitColumnsToContents sizes columns
 * from their content. FullListWidth adds what the view needs around those columns, and
 * FitWindowToList sizes the window from that width.
 */
#include "ui/ListFill.h"

#include "ui/QueryTableModel.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace ui {

QueryTableModel* QueryModelOf(const QAbstractItemView* view)
{
    if (!view)
        return nullptr;
    QAbstractItemModel* model = view->model();
    // Walks down a chain of proxies to the first model that is not a proxy; the result is null
    // when that model is not a QueryTableModel.
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<QueryTableModel*>(model);
}

QueryTableModel* EnsureQueryModel(QAbstractItemView* view)
{
    if (!view)
        return nullptr;
    if (QueryTableModel* model = QueryModelOf(view))
        return model;
    auto* model = new QueryTableModel(view);
    // Replaces any model the view had that is not a QueryTableModel; the view is the new model's
    // QObject parent.
    view->setModel(model);
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        // A flat report list: no branch decorations; equal rows keep long
        // lists fast.
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
    }
    return model;
}

bool FillListFromQuery(data::Database& db, const QString& sql, int n, QAbstractItemView* view, int numberColumn,
                       const QVariantList& params)
{
    QueryTableModel* model = EnsureQueryModel(view);
    if (!model)
        return false;
    return model->Load(db, sql, n, numberColumn, params);
}

int SetupListColumns(QAbstractItemView* view, const QStringList& titles, const QList<int>& widths,
                     const QList<Qt::Alignment>& alignments)
{
    QueryTableModel* model = EnsureQueryModel(view);
    if (!model)
        return 0;
    model->SetHeaders(titles);
    model->SetAlignments(alignments);
    int total = 0;
    for (int i = 0; i < titles.size(); ++i) {
        // A missing width reads as 0, so titles beyond the widths list get zero-width columns.
        const int w = widths.value(i);
        total += w;
        if (auto* table = qobject_cast<QTableView*>(view))
            table->setColumnWidth(i, w);
        else if (auto* tree = qobject_cast<QTreeView*>(view))
            tree->setColumnWidth(i, w);
    }
    // A fixed 25 pixels beside the columns: widths {80, 120} make the view 225 wide.
    total += 25;
    view->resize(total, view->height());
    return total;
}

namespace {

QHeaderView* columnHeader(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    return nullptr;
}

} // namespace

void FitColumnsToContents(QAbstractItemView* view, const QList<int>& minimumWidths, const QList<int>& maximumWidths)
{
    QHeaderView* header = columnHeader(view);
    if (!header || !view->model())
        return;
    // Enough rows to find the widest codes and amounts of a long list
    // without reading all of it.
    header->setResizeContentsPrecision(400);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        int width = std::max({view->sizeHintForColumn(c), header->sectionSizeHint(c), minimumWidths.value(c)});
        // A positive maximum caps the widest of sampled content, title and minimum, but never
        // below the minimum: content 80, minimum 60, maximum 50 gives min(80, max(50, 60)) = 60.
        if (maximumWidths.value(c) > 0)
            width = std::min(width, std::max(maximumWidths.value(c), minimumWidths.value(c)));
        header->resizeSection(c, width);
    }
}

int FullListWidth(const QAbstractItemView* view)
{
    const QHeaderView* header = columnHeader(view);
    if (!header)
        return view ? view->width() : 0;
    // The header length is the sum of the visible section widths; the scroll bar's hint, both
    // frame edges and, for a table with a shown row header, that header's width are added to it.
    return header->length() + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth()
         + (qobject_cast<const QTableView*>(view) && !static_cast<const QTableView*>(view)->verticalHeader()->isHidden()
                ? static_cast<const QTableView*>(view)->verticalHeader()->width()
                : 0);
}

void FitWindowToList(QWidget* window, const QAbstractItemView* view, int extra, int height)
{
    if (!window || !view)
        return;
    int width = FullListWidth(view) + extra;
    // Leaves 40 pixels of the available screen width free, though the window's own minimum size
    // hint still wins over this cap.
    if (const QScreen* screen = window->screen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    window->resize(std::max(width, window->minimumSizeHint().width()), height);
}

} // namespace ui
