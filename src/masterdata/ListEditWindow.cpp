/*
 * Gives a record edit window a single-select list placed above its form. The list's hidden column
 * 0 holds each row's key, and moving the current row chooses that record unless the window is
 * loading. Refill reloads the list quietly and reselects the current key, then fits the columns
 * and, the first time only, the window. SelectedKey reports a key only for a current row that is
 * also selected.
 */
#include "masterdata/ListEditWindow.h"

#include "shell/Session.h"
#include "ui/ListFill.h"
#include "ui/QueryTableModel.h"
#include "ui/report/ReportExport.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QTableView>

namespace masterdata {

ListEditWindow::ListEditWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& name)
    : RecordEditWindow(session, parent, caption, name, {})
{
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("列表框"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->setWordWrap(false);
    m_model = ui::EnsureQueryModel(m_list);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // The loading check stops a reload's row changes from choosing records.
                if (!IsLoading() && now.isValid())
                    ChooseRecord(m_model->KeyAt(now.row()));
            });
}

void ListEditWindow::SetupList(const QStringList& titles, const QList<int>& widths,
                               const QList<Qt::Alignment>& alignments, const QList<int>& maxWidths)
{
    m_listColumns = int(titles.size());
    // A leading 0 for the hidden key column keeps these lists aligned with the model's columns.
    m_minWidths = QList<int>{0} + widths;
    m_maxWidths = QList<int>{0} + maxWidths;
    ui::SetupListColumns(m_list, QStringList{QString()} + titles, m_minWidths,
                         QList<Qt::Alignment>{Qt::AlignLeft} + alignments);
    m_list->setColumnHidden(0, true);
    m_list->setMinimumWidth(0);
}

void ListEditWindow::Refill(const QString& sql, int numberColumn)
{
    Quietly([&] {
        // The + 1 covers the key column.
        m_model->Load(m_session.Db(), sql, m_listColumns + 1, numberColumn);
        // Column 0 is hidden again after every load.
        m_list->setColumnHidden(0, true);
        SelectKey(CurrentKey());
    });
    // Codes, phone numbers and balances show whole; the window opens wide
    // enough for every column, as far as the screen allows.
    ui::FitColumnsToContents(m_list, m_minWidths, m_maxWidths);
    // Only the first Refill sizes the window; later fills leave the user's size alone.
    if (!m_sized && layout()) {
        m_sized = true;
        ui::FitWindowToList(this, m_list, 2 * layout()->contentsMargins().left(), 560);
    }
}

void ListEditWindow::SetForm(QWidget* form)
{
    LayOut(m_list, form, FormPlace::Below);
    ui::AddReportActions(m_list, Buttons(), m_session.Messages(), windowTitle());
}

void ListEditWindow::SelectKey(int key)
{
    // Key 0, or a key not in the list, clears the selection.
    const int row = key ? m_model->RowOfKey(key) : -1;
    if (row >= 0) {
        m_list->selectRow(row);
        // Column 1 is used because column 0 is hidden.
        m_list->setCurrentIndex(m_model->index(row, 1));
    } else {
        m_list->clearSelection();
        m_list->setCurrentIndex(QModelIndex());
    }
}

int ListEditWindow::SelectedKey() const
{
    const QModelIndex at = m_list->currentIndex();
    // A current row that is not selected counts as no choice and gives 0.
    if (!at.isValid() || !m_list->selectionModel()->isRowSelected(at.row(), {}))
        return 0;
    return m_model->KeyAt(at.row());
}

QString ListEditWindow::SelectedName() const
{
    const QModelIndex at = m_list->currentIndex();
    // Reads column 1 of the current row without checking whether that row is selected.
    return at.isValid() ? m_model->index(at.row(), 1).data().toString() : QString();
}

} // namespace masterdata
