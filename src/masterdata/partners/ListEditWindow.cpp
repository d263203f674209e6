/*
 * Implements the list-and-form frame: the record table, then the subclass's form, then 新增/保存/删除.
 * Subclasses supply the query through RefillList and the record access through LoadRecord,
 * SaveRecord, ClearBoxes and DeleteRecord. The frame keeps the current key and the modified mark.
 * m_loading is raised around every programmatic change of selection or boxes, so such changes
 * neither count as edits nor re-enter onRowChosen.
 */
#include "masterdata/partners/ListEditWindow.h"

#include "masterdata/partners/FormBoxes.h"
#include "masterdata/partners/PartnerTexts.h"
#include "shell/Session.h"
#include "ui/ListFill.h"
#include "ui/Messages.h"
#include "ui/QueryTableModel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace masterdata {

ListEditWindow::ListEditWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& name)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(name);
    setWindowTitle(caption);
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
                // Skipped while the frame itself moves the selection; otherwise a refill would
                // load records or ask to save midway.
                if (!m_loading && now.isValid())
                    onRowChosen(now.row());
            });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(AddButton(buttons, this, QStringLiteral("按钮_新增"), QStringLiteral("新增")), &QPushButton::clicked, this,
            &ListEditWindow::OnNew);
    connect(AddButton(buttons, this, QStringLiteral("按钮_保存"), QStringLiteral("保存")), &QPushButton::clicked, this,
            &ListEditWindow::OnSave);
    connect(AddButton(buttons, this, QStringLiteral("按钮_删除"), QStringLiteral("删除")), &QPushButton::clicked, this,
            &ListEditWindow::OnDelete);

    // The list sits at index 0 with stretch 1 and the buttons at index 1; SetForm inserts at 1,
    // placing the form between them.
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_list, 1);
    m_layout->addLayout(buttons);
}

void ListEditWindow::SetupList(const QStringList& titles, const QList<int>& widths,
                               const QList<Qt::Alignment>& alignments)
{
    m_listColumns = int(titles.size());
    // A blank title, zero width and left alignment are put in front for the key column, which is
    // then hidden.
    const int width = ui::SetupListColumns(m_list, QStringList{QString()} + titles, QList<int>{0} + widths,
                                           QList<Qt::Alignment>{Qt::AlignLeft} + alignments);
    m_list->setColumnHidden(0, true);
    m_list->setMinimumWidth(width);
    resize(width + 8 + 24, 480);
}

void ListEditWindow::Refill(const QString& sql, int numberColumn)
{
    m_loading = true;
    m_model->Load(m_session.Db(), sql, m_listColumns + 1, numberColumn);
    m_list->setColumnHidden(0, true);
    m_loading = false;
    // Reselects the current record by key, not by row, since a refill can move it; a key no longer
    // listed leaves nothing selected.
    selectKey(m_currentKey);
}

void ListEditWindow::SetForm(QWidget* form)
{
    m_layout->insertWidget(1, form);
}

void ListEditWindow::Watch(const QList<QWidget*>& controls)
{
    for (QWidget* c : controls) {
        // Only line edits, date edits, combos and buttons (through toggled) are hooked; any other
        // control passed here is ignored.
        if (auto* e = qobject_cast<QLineEdit*>(c))
            connect(e, &QLineEdit::textChanged, this, [this] { MarkModified(); });
        else if (auto* d = qobject_cast<QDateEdit*>(c))
            connect(d, &QDateEdit::dateChanged, this, [this] { MarkModified(); });
        else if (auto* b = qobject_cast<QComboBox*>(c))
            connect(b, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
        else if (auto* k = qobject_cast<QAbstractButton*>(c))
            connect(k, &QAbstractButton::toggled, this, [this] { MarkModified(); });
    }
}

QString ListEditWindow::SaveQuestion() const { return PartnerTexts::SaveQuestion; }

void ListEditWindow::askToSave()
{
    if (m_modified && m_session.Messages().Ask(SaveQuestion(), PartnerTexts::SaveQuestionTitle))
        OnSave();
}

void ListEditWindow::onRowChosen(int row)
{
    const int chosen = m_model->KeyAt(row);
    if (chosen == m_currentKey && !m_modified)
        return;
    // Saves under the old key before m_currentKey changes; that save refills and reselects the old
    // row, so selectKey below moves the selection back to the chosen one.
    askToSave();
    m_currentKey = chosen;
    selectKey(chosen);
    m_loading = true;
    LoadRecord(chosen);
    m_loading = false;
    m_modified = false;
}

void ListEditWindow::selectKey(int key)
{
    m_loading = true;
    const int row = key ? m_model->RowOfKey(key) : -1;
    if (row >= 0) {
        m_list->selectRow(row);
        m_list->setCurrentIndex(m_model->index(row, 1));
    } else {
        m_list->clearSelection();
        m_list->setCurrentIndex(QModelIndex());
    }
    m_loading = false;
}

void ListEditWindow::startNew()
{
    m_loading = true;
    ClearBoxes();
    m_loading = false;
    m_currentKey = 0;
    selectKey(0);
    m_modified = false;
}

void ListEditWindow::OnNew()
{
    askToSave();
    startNew();
}

void ListEditWindow::OnSave()
{
    // Cleared first so every early return, including an unedited record, reads as failure.
    m_session.OperationOk = false;
    if (!m_modified)
        return;
    const int key = SaveRecord(m_currentKey);
    if (key == 0)
        return;
    // A new record's key becomes current, so the next save updates it instead of inserting again.
    m_currentKey = key;
    m_modified = false;
    m_session.OperationOk = true;
    RefillList();
}

void ListEditWindow::OnDelete()
{
    const QModelIndex at = m_list->currentIndex();
    // Acts only on a row that is both current and selected, and deletes that row's key, not
    // m_currentKey.
    if (!at.isValid() || !m_list->selectionModel()->isRowSelected(at.row(), {}))
        return;
    if (!DeleteRecord(m_model->KeyAt(at.row())))
        return;
    // startNew runs before the refill, so the refill reselects key 0, that is nothing.
    startNew();
    RefillList();
}

} // namespace masterdata
