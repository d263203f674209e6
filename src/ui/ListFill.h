#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractItemView;
class QWidget;

namespace data {
class Database;
}

namespace ui {

class QueryTableModel;

// The QueryTableModel behind a list view, directly or through proxy models;
// nullptr when it has none.
QueryTableModel* QueryModelOf(const QAbstractItemView* view);
// The same, giving the view a new model (owned by the view) when it has none.
QueryTableModel* EnsureQueryModel(QAbstractItemView* view);

// Refills a report list (QTableView or QTreeView) from `sql`: columns 0 to
// n-1 of each row; the column whose 1-based number is `numberColumn` (0 for
// none) shows its number with up to 13 significant digits, the others their
// record-set text. A query that cannot be opened leaves the list empty and
// gives false.
bool FillListFromQuery(data::Database& db, const QString& sql, int n, QAbstractItemView* view, int numberColumn = 0,
                       const QVariantList& params = {});

// Gives the list one column per title with its width and alignment, sets the
// list's width to the sum of the widths + 25 and returns that width (the
// window sizes itself to it).
int SetupListColumns(QAbstractItemView* view, const QStringList& titles, const QList<int>& widths,
                     const QList<Qt::Alignment>& alignments = {});

// Widens each column of a list to the widest of its title and its texts
// (long lists are sampled), so that codes, money and phone numbers show
// whole; never narrower than minimumWidths[i], and free-text columns no
// wider than maximumWidths[i] when that is above 0 (their end is cut).
// Hidden columns stay hidden.
void FitColumnsToContents(QAbstractItemView* view, const QList<int>& minimumWidths = {},
                          const QList<int>& maximumWidths = {});
// The width of the list when all its columns show without scrolling.
int FullListWidth(const QAbstractItemView* view);
// Makes `window` wide enough for its list to show every column, as far as
// the screen allows; `extra` is what the window needs beside the list.
void FitWindowToList(QWidget* window, const QAbstractItemView* view, int extra, int height);

} // namespace ui
