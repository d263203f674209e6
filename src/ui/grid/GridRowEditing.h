#pragma once

#include <QObject>

#include <functional>

class QAction;
class QTableWidget;

namespace ui {

inline const QString InsertRowText = QStringLiteral("插入行");
inline const QString DeleteRowText = QStringLiteral("删除行");

// Inserting and deleting rows of an editable grid: a context menu on the
// row (插入行, 删除行) and the keys Ctrl+Insert / Ctrl+Delete, with the same
// two actions. The grid says what a row operation means through the hooks;
// without hooks a table row is inserted or removed and `changed` runs.
class GridRowEditing : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Table row (0-based) of the operation; false when refused there.
        std::function<bool(int tableRow)> insert;
        std::function<bool(int tableRow)> remove;
        // Whether rows may change now (e.g. the grid is not read-only).
        std::function<bool()> enabled;
        // After a row went or came, when the hooks above are the defaults.
        std::function<void()> changed;
        // Rows the default removal keeps (empty ones added at the end).
        int minimumRows = 1;
    };

    GridRowEditing(QTableWidget* grid, Hooks hooks);

    QAction* InsertAction() const { return m_insert; }
    QAction* DeleteAction() const { return m_delete; }

    bool InsertAt(int tableRow);
    bool RemoveAt(int tableRow);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool enabled() const { return !m_hooks.enabled || m_hooks.enabled(); }
    void showMenu(const QPoint& pos);

    QTableWidget* m_grid;
    Hooks m_hooks;
    QAction* m_insert;
    QAction* m_delete;
};

// A grid with the default row operations: rows are inserted and removed as
// they are (while the grid can be edited), and `changed` runs after each.
GridRowEditing* AddRowEditing(QTableWidget* grid, std::function<void()> changed, int minimumRows = 1);

} // namespace ui
