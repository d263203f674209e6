#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QPushButton;
class QTableView;
class QTimer;

namespace shell {
class Session;
}
namespace ui {
class LineGrid;
}

namespace trade {

class GoodsPickerModel;

// The one floating goods list shared by all goods documents. A document
// window attaches its line grid once; the picker then serves whichever
// attached window has the focus, shows itself under a code or name cell the
// grid reports, and writes the chosen goods into the grid's current row.
class GoodsPickerWindow : public QWidget {
    Q_OBJECT
public:
    // The goods editor's new-goods mode: stores a new goods and returns its
    // code, or an empty code when the user leaves without storing.
    using NewGoodsHook = std::function<QString(QWidget* parent)>;

    // The shared picker; made hidden on first use, with `parent` (the main
    // window) as its parent when given.
    static GoodsPickerWindow& Shared(shell::Session& session, QWidget* parent = nullptr);
    // The shared picker when it exists, else nullptr.
    static GoodsPickerWindow* Existing();
    static void SetNewGoodsHook(NewGoodsHook hook);

    GoodsPickerWindow(shell::Session& session, QWidget* parent = nullptr);
    ~GoodsPickerWindow() override;

    // Lends the picker to a document window for its grid and serves it now;
    // from then on it serves the window whenever it becomes active.
    // `countsSales`: a pick raises the goods' 次序 when "货品自动排序" is on
    // (the sales delivery).
    void Attach(QWidget* owner, ui::LineGrid* grid, bool countsSales = false);
    // The focus hook: the picker passes to this window (nothing changes when
    // it already serves it).
    void Serve(QWidget* owner);
    // Columns, query and sort choice for a document kind; fills the list.
    void Configure(int kind);
    void Refill();

    QWidget* Owner() const { return m_owner; }
    ui::LineGrid* Grid() const;
    int Kind() const { return m_kind; }
    GoodsPickerModel* Model() const { return m_model; }
    int FindIndex() const { return m_findIndex; }
    int SelectedRow() const;

    // Shows the picker just below a cell of the owner's grid.
    void ShowUnder(int row, int column);
    // Writes the selected goods into the current row of the grid.
    void ChooseSelected();
    // "新增": a new goods through the goods editor, then picked.
    void NewGoods();
    // Selects the next goods that answers the find text (GoodsPickerModel::
    // FindNext): from the start when `start` is 0, else after start - 1.
    int FindFrom(int start);
    void FindNext();
    void SetFindText(const QString& text);

private:
    struct Attachment {
        QPointer<ui::LineGrid> grid;
        bool countsSales = false;
    };
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sortChosen(int index);
    void selectRow(int row);
    void pickRow(int row);

    shell::Session& m_session;
    QHash<QWidget*, Attachment> m_attached;
    QPointer<QWidget> m_owner;
    int m_kind = -1;
    int m_findIndex = -1;
    int m_findRank = -1; // how the goods at m_findIndex answered (ui::MatchRank)
    GoodsPickerModel* m_model;
    QTableView* m_list;
    QComboBox* m_sort;
    QPushButton* m_next;
    QPushButton* m_new;
    QFrame* m_frame;
    QTimer* m_more; // reads the rest of a list shown before all was read
};

} // namespace trade
