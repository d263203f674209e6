/*
 * Adds row insertion and deletion to a QTableWidget and is owned by that grid. The context menu
 * and Ctrl+Insert/Ctrl+Delete, caught by an event filter on the grid, both end in InsertAt or
 * RemoveAt on the current row. Those two check enabled() and the row range, then either defer to
 * the hook or change the table themselves and call changed.
 */
#include "ui/grid/GridRowEditing.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>

namespace ui {

GridRowEditing::GridRowEditing(QTableWidget* grid, Hooks hooks)
    : QObject(grid), m_grid(grid), m_hooks(std::move(hooks))
{
    // The actions are children of the grid, so they go away with it.
    m_insert = new QAction(InsertRowText, grid);
    m_insert->setObjectName(QStringLiteral("菜单_插入行"));
    m_insert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    m_delete = new QAction(DeleteRowText, grid);
    m_delete->setObjectName(QStringLiteral("菜单_删除行"));
    m_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The keys are read by the grid itself (below), so they act on the
    // grid that has the keyboard and never on another window's.
    m_insert->setShortcutContext(Qt::WidgetShortcut);
    m_delete->setShortcutContext(Qt::WidgetShortcut);
    // currentRow is -1 when there is no current cell, and InsertAt refuses it.
    connect(m_insert, &QAction::triggered, this, [this] { InsertAt(m_grid->currentRow()); });
    connect(m_delete, &QAction::triggered, this, [this] { RemoveAt(m_grid->currentRow()); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &GridRowEditing::showMenu);
    m_grid->installEventFilter(this);
}

bool GridRowEditing::InsertAt(int tableRow)
{
    // The range check stops insertion at rowCount, so the default only inserts above an existing
    // row, never after the last one.
    if (!enabled() || tableRow < 0 || tableRow >= m_grid->rowCount())
        return false;
    if (m_hooks.insert)
        return m_hooks.insert(tableRow);
    m_grid->insertRow(tableRow);
    if (m_hooks.changed)
        m_hooks.changed();
    return true;
}

bool GridRowEditing::RemoveAt(int tableRow)
{
    if (!enabled() || tableRow < 0 || tableRow >= m_grid->rowCount())
        return false;
    if (m_hooks.remove)
        return m_hooks.remove(tableRow);
    m_grid->removeRow(tableRow);
    // Example: with minimumRows 1, removing the only row leaves none, and one empty row is added
    // back.
    while (m_grid->rowCount() < m_hooks.minimumRows)
        m_grid->insertRow(m_grid->rowCount());
    if (m_hooks.changed)
        m_hooks.changed();
    return true;
}

void GridRowEditing::showMenu(const QPoint& pos)
{
    // A click below the last row gives -1, and no menu opens.
    const int row = m_grid->rowAt(pos.y());
    if (row < 0)
        return;
    // The clicked row becomes current so the actions, which use currentRow, act on it; with no
    // current column, column 0 is used.
    m_grid->setCurrentCell(row, std::max(0, m_grid->currentColumn()));
    const bool on = enabled();
    m_insert->setEnabled(on);
    m_delete->setEnabled(on);
    QMenu menu(m_grid);
    menu.addAction(m_insert);
    menu.addAction(m_delete);
    menu.exec(m_grid->viewport()->mapToGlobal(pos));
    // Re-enabled after the menu closes so the actions still work when triggered elsewhere;
    // InsertAt and RemoveAt check enabled() again anyway.
    m_insert->setEnabled(true);
    m_delete->setEnabled(true);
}

bool GridRowEditing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl alone counts; Ctrl+Shift+Insert goes to the grid as usual.
        if (key->modifiers() == Qt::ControlModifier) {
            if (key->key() == Qt::Key_Insert) {
                InsertAt(m_grid->currentRow());
                // The key is consumed even when the insert is refused, so the grid never receives
                // it.
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                RemoveAt(m_grid->currentRow());
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

GridRowEditing* AddRowEditing(QTableWidget* grid, std::function<void()> changed, int minimumRows)
{
    GridRowEditing::Hooks hooks;
    hooks.changed = std::move(changed);
    hooks.minimumRows = minimumRows;
    // Rows change only while the grid is enabled and has some edit trigger.
    hooks.enabled = [grid] { return grid->isEnabled() && grid->editTriggers() != QAbstractItemView::NoEditTriggers; };
    return new GridRowEditing(grid, std::move(hooks));
}

} // namespace ui
