#include "trade/picker/GoodsPickerWindow.h"

#include "data/Database.h"
#include "shell/Session.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerModel.h"
#include "ui/Messages.h"
#include "ui/ListFill.h"
#include "ui/grid/LineGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace trade {

namespace {

QPointer<GoodsPickerWindow> sharedPicker;
GoodsPickerWindow::NewGoodsHook newGoodsHook;

// Goods shown before the picker's list has been read, and read per step
// after that while the user goes on working.
constexpr int kFirstScreen = 100;
constexpr int kPart = 5000;

const QStringList SortItems = {QStringLiteral("次序"), QStringLiteral("类型"), QStringLiteral("编码"),
                               QStringLiteral("名称"), QStringLiteral("库存"), QStringLiteral("价格")};

} // namespace

GoodsPickerWindow& GoodsPickerWindow::Shared(shell::Session& session, QWidget* parent)
{
    if (!sharedPicker) {
        sharedPicker = new GoodsPickerWindow(session, parent);
        if (!parent)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, sharedPicker.data(), &QObject::deleteLater);
    }
    return *sharedPicker;
}

GoodsPickerWindow* GoodsPickerWindow::Existing() { return sharedPicker.data(); }

void GoodsPickerWindow::SetNewGoodsHook(NewGoodsHook hook) { newGoodsHook = std::move(hook); }

GoodsPickerWindow::GoodsPickerWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_session(session), m_model(new GoodsPickerModel(this))
{
    setObjectName(QStringLiteral("GoodsPickerWindow"));
    // Shown under a code cell, the list leaves the keyboard in the cell: a
    // code typed or scanned there goes into the line.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("选择货品"));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("外形框1"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto* label = new QLabel(QStringLiteral("排序/查找："), m_frame);
    m_sort = new QComboBox(m_frame);
    m_sort->setObjectName(QStringLiteral("组合框_排序"));
    m_sort->setEditable(true);
    m_sort->setInsertPolicy(QComboBox::NoInsert);
    m_sort->addItems(SortItems);
    m_next = new QPushButton(QStringLiteral("下一个(F3)"), m_frame);
    m_next->setObjectName(QStringLiteral("按钮_下一个"));
    m_new = new QPushButton(QStringLiteral("新增"), m_frame);
    m_new->setObjectName(QStringLiteral("按钮_新增"));
    auto* bar = new QHBoxLayout(m_frame);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(label);
    bar->addWidget(m_sort, 1);
    bar->addWidget(m_next);
    bar->addWidget(m_new);

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("超级列表框"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->setWordWrap(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(m_frame);
    layout->addWidget(m_list, 1);

    connect(m_list, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { pickRow(i.row()); });
    connect(m_sort, &QComboBox::activated, this, &GoodsPickerWindow::sortChosen);
    connect(m_sort->lineEdit(), &QLineEdit::textEdited, this, [this] { FindFrom(0); });
    connect(m_next, &QPushButton::clicked, this, &GoodsPickerWindow::FindNext);
    connect(m_new, &QPushButton::clicked, this, &GoodsPickerWindow::NewGoods);
    // F3 finds the next match while the find box or its button has the focus.
    for (QWidget* w : {static_cast<QWidget*>(m_sort), static_cast<QWidget*>(m_sort->lineEdit()),
                       static_cast<QWidget*>(m_next)})
        w->installEventFilter(this);
    m_more = new QTimer(this);
    connect(m_more, &QTimer::timeout, this, [this] {
        if (m_model->ReadMore(m_session.Db(), kPart))
            m_more->stop();
    });
    resize(420, 300);
    hide();
}

GoodsPickerWindow::~GoodsPickerWindow()
{
    for (auto it = m_attached.begin(); it != m_attached.end(); ++it)
        if (it.key())
            it.key()->removeEventFilter(this);
}

void GoodsPickerWindow::Attach(QWidget* owner, ui::LineGrid* grid, bool countsSales)
{
    if (!owner || !grid)
        return;
    m_attached.insert(owner, Attachment{grid, countsSales});
    owner->installEventFilter(this);
    connect(owner, &QObject::destroyed, this, [this, owner] {
        m_attached.remove(owner);
        if (m_owner == owner || !m_owner) {
            m_owner = nullptr;
            hide();
        }
    });
    connect(grid, &ui::LineGrid::PickerWanted, this, [this, owner](int row, int column) {
        Serve(owner);
        ShowUnder(row, column);
    });
    // A typed or scanned code that matches no goods: said, naming the row,
    // then the list opens on the typed text to choose from.
    connect(grid, &ui::LineGrid::UnknownCode, this, [this, owner, grid](int row, const QString& code) {
        m_session.Messages().Show(Texts::UnknownCodeTyped(row, code));
        if (!grid || grid->CurrentLine() != row)
            return;
        Serve(owner);
        ShowUnder(row, ui::LineGrid::CodeColumn);
        SetFindText(code);
    });
    connect(grid, &ui::LineGrid::HelpersHidden, this, [this, owner] {
        if (m_owner != owner)
            return;
        // The cursor moved on in the grid: the keyboard stays there, also
        // where showing the list made the list the active window.
        const bool wasActive = isActiveWindow();
        hide();
        if (wasActive)
            owner->activateWindow();
    });
    Serve(owner);
}

ui::LineGrid* GoodsPickerWindow::Grid() const
{
    if (!m_owner)
        return nullptr;
    const auto it = m_attached.constFind(m_owner.data());
    return it == m_attached.constEnd() ? nullptr : it->grid.data();
}

void GoodsPickerWindow::Serve(QWidget* owner)
{
    if (owner == m_owner || !m_attached.contains(owner))
        return;
    const ui::LineGrid* grid = m_attached.value(owner).grid;
    if (!grid)
        return;
    m_owner = owner;
    Configure(grid->Kind());
}

void GoodsPickerWindow::Configure(int kind)
{
    m_kind = kind;
    m_new->setEnabled(kind == 1);
    // "价格" is no order for a list without prices.
    if (kind == 0 && m_sort->count() == 6)
        m_sort->removeItem(5);
    else if (kind != 0 && m_sort->count() == 5)
        m_sort->addItem(SortItems[5]);
    m_model->Sort(GoodsPickerModel::ByUse);
    m_model->LoadFirst(m_session.Db(), kind, kFirstScreen);
    if (!m_model->Complete())
        m_more->start(0);
    m_sort->setCurrentIndex(0);
    m_findIndex = -1;
    m_findRank = -1;
    // The picker's written widths as the narrowest; codes, stock and
    // prices show whole, long names are cut.
    const QList<int> widths = kind == 0 ? QList<int>{70, 150, 50, 60} : QList<int>{67, 130, 40, 50, 60};
    ui::FitColumnsToContents(m_list, widths, {0, 260});
    resize(std::max(ui::FullListWidth(m_list) + 2, 380), height());
}

void GoodsPickerWindow::Refill()
{
    m_model->Load(m_session.Db(), m_kind < 0 ? 1 : m_kind);
    m_findIndex = -1;
    m_findRank = -1;
}

void GoodsPickerWindow::sortChosen(int index)
{
    m_model->Sort(GoodsPickerModel::SortKey(std::clamp(index, 0, 5)));
    m_findIndex = -1;
    m_findRank = -1;
    if (m_model->rowCount() > 0)
        m_list->scrollToTop();
}

int GoodsPickerWindow::SelectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void GoodsPickerWindow::selectRow(int row)
{
    if (row < 0) {
        m_list->clearSelection();
        m_list->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = m_model->index(row, 0);
    m_list->setCurrentIndex(i);
    m_list->selectRow(row);
    m_list->scrollTo(i);
}

int GoodsPickerWindow::FindFrom(int start)
{
    // Codes first, as they always were; then names and pinyin initials.
    const auto [row, rank] = start <= 0 ? m_model->FindNext(m_sort->currentText(), -1, -1)
                                        : m_model->FindNext(m_sort->currentText(), start - 1, m_findRank);
    m_findIndex = row;
    m_findRank = rank;
    selectRow(m_findIndex);
    return m_findIndex;
}

void GoodsPickerWindow::FindNext() { FindFrom(m_findIndex + 1); }

void GoodsPickerWindow::SetFindText(const QString& text)
{
    m_sort->setEditText(text);
    FindFrom(0);
}

void GoodsPickerWindow::ShowUnder(int row, int column)
{
    ui::LineGrid* grid = Grid();
    if (!grid || !m_owner)
        return;
    const QRect cell = grid->CellGlobalRect(row, column);
    move(m_owner->frameGeometry().left() + 5, cell.bottom() + 2);
    show();
    raise();
}

void GoodsPickerWindow::ChooseSelected() { pickRow(SelectedRow()); }

void GoodsPickerWindow::pickRow(int row)
{
    ui::LineGrid* grid = Grid();
    if (!grid)
        return;
    const int line = grid->CurrentLine();
    if (line < 1)
        return;
    GoodsPickerModel::Goods g;
    const bool any = row >= 0 && row < m_model->rowCount();
    if (any)
        g = m_model->At(row);
    // Nothing selected writes empty texts with quantity 1, as a pick of nothing does.
    grid->FillFromPick(line, g.code, g.name, g.unit, any && m_kind != 0 ? g.price : std::nan(""));
    if (any && m_session.Goods.autoSort && m_attached.value(m_owner.data()).countsSales) {
        // The count rises at the pick, whether or not the document is saved.
        m_session.Db().ExecuteSql(QStringLiteral("UPDATE 货品资料 SET 次序=次序+1 WHERE 货品编码=?"), {g.code});
    }
    hide();
    // The keyboard goes back to the document: left in the hidden picker, the
    // next keys would go nowhere and the unit list of the grid would close
    // as soon as it dropped down.
    if (m_owner)
        m_owner->activateWindow();
    grid->setFocus(Qt::OtherFocusReason);
}

void GoodsPickerWindow::NewGoods()
{
    hide();
    if (!newGoodsHook)
        return;
    const QString code = newGoodsHook(m_owner ? m_owner.data() : parentWidget());
    if (code.isEmpty())
        return;
    Refill();
    const int row = m_model->RowOfCode(code);
    selectRow(row);
    pickRow(row);
}

bool GoodsPickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_sort || watched == m_sort->lineEdit() || watched == m_next)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F3) {
            FindNext();
            return true;
        }
        // Enter in the find box takes the goods found.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != m_next) {
            ChooseSelected();
            return true;
        }
    }
    auto* owner = qobject_cast<QWidget*>(watched);
    if (owner && m_attached.contains(owner)) {
        if (event->type() == QEvent::WindowActivate) {
            Serve(owner);
        } else if (event->type() == QEvent::WindowDeactivate && owner == m_owner) {
            // Focus moving into the picker itself keeps it up.
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activeWindow() != this && QApplication::activeWindow() != m_owner)
                    hide();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace trade
