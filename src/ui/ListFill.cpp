#include "ui/ListFill.h"

#include "ui/QueryTableModel.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace ui {

QueryTableModel* QueryModelOf(const QAbstractItemView* view)
{
    if (!view)
        return nullptr;
    QAbstractItemModel* model = view->model();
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
        const int w = widths.value(i);
        total += w;
        if (auto* table = qobject_cast<QTableView*>(view))
            table->setColumnWidth(i, w);
        else if (auto* tree = qobject_cast<QTreeView*>(view))
            tree->setColumnWidth(i, w);
    }
    total += 25;
    view->resize(total, view->height());
    return total;
}

} // namespace ui
