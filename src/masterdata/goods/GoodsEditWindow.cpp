/*
 * Runs the modal goods editor: it builds the fields and a five-row unit grid, loads a stored goods
 * through GoodsCatalogue, tracks edits and saves through GoodsCatalogue, which applies the rules;
 * the window only moves the focus to the refused input. m_filling marks writes the code makes
 * itself, so they do not count as edits, and m_modified decides whether 确定, 增加 or closing must
 * save first. PriceGrid and PriceGridDelegate both ask CanEditCell, so tabbing and editing pass
 * over cells that are not open yet. Price cells keep their loaded value under StoredValueRole
 * until typed over, so a price shown rounded is saved unchanged.
 */
#include "masterdata/goods/GoodsEditWindow.h"

#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "data/Bounds.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/goods/PinyinCode.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/GridColumns.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"
#include "ui/TreeFill.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace masterdata {

namespace t = goodstexts;

namespace {

// Opens an editor only where the editing rules allow one; unit names are
// chosen from 单位表 or typed.
class PriceGridDelegate : public QStyledItemDelegate {
public:
    PriceGridDelegate(const GoodsEditWindow* window, QStringList units, QObject* parent)
        : QStyledItemDelegate(parent), m_window(window), m_units(std::move(units))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Returning no editor leaves a locked cell untouched by double clicks or typed keys.
        if (!m_window->CanEditCell(index.row(), index.column()))
            return nullptr;
        if (index.column() == GoodsEditWindow::UnitName) {
            auto* combo = new QComboBox(parent);
            // Editable, so a unit missing from 单位表 can still be typed.
            combo->setEditable(true);
            combo->addItems(m_units);
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentText(index.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Trimmed, so the duplicate-name check in onCellChanged compares like with like.
            model->setData(index, combo->currentText().trimmed());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const GoodsEditWindow* m_window;
    QStringList m_units;
};

// The unit grid: Tab and Backtab step through the cells that may be edited
// now, in reading order, and leave the grid after the last one instead of
// landing on a read-only cell.
class PriceGrid : public QTableWidget {
public:
    PriceGrid(QWidget* parent, std::function<bool(int, int)> editable)
        : QTableWidget(parent), m_editable(std::move(editable))
    {
    }

protected:
    // Cells are numbered in reading order as row * columns + column. With 6 columns, cell (1,2) is
    // 8, and MoveNext tries 9, 10, … until m_editable accepts one. With no current cell, a forward
    // search starts at 0, and a backward one ends at once.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // Arrow keys and other moves keep the table's own behaviour.
        if (action != MoveNext && action != MovePrevious)
            return QTableWidget::moveCursor(action, modifiers);
        const int columns = columnCount();
        const QModelIndex current = currentIndex();
        const int step = action == MoveNext ? 1 : -1;
        int position = current.isValid() ? current.row() * columns + current.column() : (step > 0 ? -1 : 0);
        for (position += step; position >= 0 && position < rowCount() * columns; position += step)
            if (m_editable(position / columns, position % columns))
                return model()->index(position / columns, position % columns);
        // An invalid index means no editable cell remains in that direction; keyPressEvent and
        // closeEditor use it to leave the grid.
        return {};
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // This moveCursor call only tests; the base keyPressEvent calls moveCursor again to make
        // the actual move.
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            && !moveCursor(event->key() == Qt::Key_Tab ? MoveNext : MovePrevious, event->modifiers()).isValid()) {
            event->ignore(); // past the last editable cell: on to the next control
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // When Tab closes an editor and no editable cell is left in that direction, NoHint keeps
        // the view from opening another editor. The focus then moves to the next or previous
        // widget instead.
        const bool onward = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        const bool leave = onward
            && !moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier)
                    .isValid();
        QTableWidget::closeEditor(editor, leave ? QAbstractItemDelegate::NoHint : hint);
        if (leave)
            QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
    }

private:
    std::function<bool(int, int)> m_editable;
};

// A typed number: the value, or NaN for text that is no number (the rules
// refuse it naming the row). An empty cell is 0.
double typedNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    // ParseAmount gives no value for text that is no amount.
    const std::optional<double> v = money::ParseAmount(text);
    if (!v)
        return std::numeric_limits<double>::quiet_NaN();
    return *v == 0 ? 0.0 : *v; // no negative zero in the books
}

// NaN, and any value within bounds::ZeroQuantity of zero, counts as zero. CanEditCell uses this to
// decide whether a row's ratio is set.
bool nonZero(const QString& text)
{
    const double v = typedNumber(text);
    return std::isfinite(v) && std::abs(v) > bounds::ZeroQuantity;
}

// Relies on the three price columns being adjacent in GridColumn order.
bool isPriceColumn(int column)
{
    return column >= GoodsEditWindow::PurchasePrice && column <= GoodsEditWindow::LowestPrice;
}

// The value a loaded cell or box stood for, while its text is still the one
// shown for it: a price shown rounded is stored back unchanged.
constexpr int StoredValueRole = Qt::UserRole + 1;

} // namespace

GoodsEditWindow::GoodsEditWindow(shell::Session& session, QWidget* parent, int goodsKey)
    : QDialog(parent), m_session(session), m_key(goodsKey)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    // Save passes tags 1 to 3 and 5 to ui::CheckRequiredFields and ui::CheckRequiredChoices, so
    // these numbers tie the controls to those checks.
    ui::SetTag(m_name, 1);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("编辑框_编码"));
    ui::SetTag(m_code, 2);
    m_order = new QLineEdit(this);
    m_order->setObjectName(QStringLiteral("编辑框_次数"));
    // Only non-negative whole numbers within int range can be typed, so toInt in readControls
    // reads them directly.
    m_order->setValidator(new QIntValidator(0, 2147483647, m_order));
    ui::SetTag(m_order, 3);
    m_weightedPrice = new QLineEdit(this);
    m_weightedPrice->setObjectName(QStringLiteral("编辑框_加权价"));
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("组合框_货品类别"));
    ui::SetTag(m_category, 5);
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("组合框_核算方法"));
    m_method->addItems({QStringLiteral("库存商品"), QStringLiteral("服务劳务")});
    m_grid = new PriceGrid(this, [this](int row, int column) { return CanEditCell(row, column); });
    m_grid->setObjectName(QStringLiteral("价格信息表"));
    m_categoryTree = new QTreeWidget(this);
    // Never shown; it only serves to build the category combo through ui::TreeToCombo.
    m_categoryTree->hide();

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    // With auto-default off on every button and none set as default, Enter in a box presses no
    // button.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("按钮_取消"));
    cancel->setAutoDefault(false);
    auto* another = new QPushButton(QStringLiteral("增加"), this);
    another->setObjectName(QStringLiteral("按钮_增加"));
    another->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("货品名称："), this), 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("货品编码："), this), 0, 2);
    fields->addWidget(m_code, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("货品类别："), this), 1, 0);
    fields->addWidget(m_category, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("核算方法："), this), 1, 2);
    fields->addWidget(m_method, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("次数："), this), 2, 0);
    fields->addWidget(m_order, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("加权价："), this), 2, 2);
    fields->addWidget(m_weightedPrice, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(another);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    // Tab follows the layout: row by row, left to right, then the units and
    // the buttons.
    QWidget* tabOrder[] = {m_name, m_code, m_category, m_method, m_order, m_weightedPrice, m_grid, another, ok, cancel};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Must come before load, which writes into the cell items that setupGrid creates.
    setupGrid();
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("SELECT * FROM 货品类别 ORDER BY 父项目 ASC"),
                          QStringLiteral("类别ID"), QStringLiteral("货品类别"), QStringLiteral("父项目"),
                          m_categoryTree, true);
    ui::TreeToCombo(m_categoryTree, m_category);

    if (m_key == 0) {
        setWindowTitle(t::EditNewCaption);
        m_order->setText(QStringLiteral("0"));
        // A new goods starts with order 0 and the first costing method, 库存商品.
        m_method->setCurrentIndex(0);
    } else {
        setWindowTitle(t::EditCaption);
        load();
    }

    // Focus-out on these two boxes drives proposeCode and checkCode through eventFilter.
    m_name->installEventFilter(this);
    m_code->installEventFilter(this);
    auto touched = [this] {
        if (!m_filling)
            m_modified = true;
    };
    // textEdited fires only for typing, not for setText, so loading and clearing do not mark the
    // goods modified.
    for (QLineEdit* box : {m_name, m_code, m_order, m_weightedPrice})
        connect(box, &QLineEdit::textEdited, this, touched);
    connect(m_category, &QComboBox::currentIndexChanged, this, touched);
    connect(m_method, &QComboBox::currentIndexChanged, this, touched);
    connect(m_grid, &QTableWidget::itemChanged, this, &GoodsEditWindow::onCellChanged);
    // Once typing ends, an in-bounds number that differs from the loaded text is rewritten as
    // price text. An empty box stays empty, and untouched loaded text is left as it is, so
    // readControls still sees it as unchanged.
    connect(m_weightedPrice, &QLineEdit::editingFinished, this, [this] {
        const double v = typedNumber(m_weightedPrice->text());
        if (!m_weightedPrice->text().trimmed().isEmpty() && bounds::PriceInBounds(v)
            && m_weightedPrice->text() != m_loadedWeightedPriceText)
            m_weightedPrice->setText(money::PriceText(v));
    });
    connect(ok, &QPushButton::clicked, this, &GoodsEditWindow::OnOk);
    connect(cancel, &QPushButton::clicked, this, &GoodsEditWindow::OnCancel);
    connect(another, &QPushButton::clicked, this, &GoodsEditWindow::OnAddAnother);

    m_name->setFocus();
    // Reset last, so a freshly opened editor counts as unchanged whatever setup touched.
    m_modified = false;
    resize(560, 380);
}

int GoodsEditWindow::EditGoods(shell::Session& session, QWidget* parent, int goodsKey)
{
    // exec blocks until the dialog closes; StoredKey is 0 after 取消 or when nothing was stored.
    GoodsEditWindow editor(session, parent, goodsKey);
    editor.exec();
    return editor.StoredKey();
}

void GoodsEditWindow::setupGrid()
{
    m_filling = true;
    m_grid->setColumnCount(GridColumns);
    m_grid->setRowCount(UnitRows);
    ui::SetupGridColumns(m_grid, {60, 60, 65, 78, 80, 80},
                         {QStringLiteral("基本单位"), QStringLiteral("单位名称"), QStringLiteral("比率"),
                          t::PurchasePriceName, t::SalesPriceName, t::LowestPriceName});
    for (int r = 0; r < UnitRows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == BaseMark) {
                // The mark column is enabled but not editable. Only row 0 gets a check box, the
                // mark for the base unit.
                item->setFlags(Qt::ItemIsEnabled);
                if (r == 0)
                    item->setCheckState(Qt::Unchecked);
            } else if (c == UnitName) {
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_grid->setItem(r, c, item);
        }
    QStringList units;
    data::RecordSet rs(m_session.Db());
    // Read once per window; if the query fails, the combo lists no names but still takes typed
    // ones.
    if (rs.OpenRecordSet(QStringLiteral("SELECT 单位名称 FROM 单位表 ORDER BY ID")))
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            units << rs.GetText(0);
    // Parented to the grid, which owns and deletes it.
    m_grid->setItemDelegate(new PriceGridDelegate(this, units, m_grid));
    m_filling = false;
}

QString GoodsEditWindow::cellText(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

void GoodsEditWindow::setCell(int row, int column, const QString& text)
{
    // Clearing the role makes cellValue read the text. load sets the role again after calling
    // setCell, so that order matters.
    if (QTableWidgetItem* item = m_grid->item(row, column)) {
        item->setText(text);
        item->setData(StoredValueRole, QVariant());
    }
}

bool GoodsEditWindow::CanEditCell(int row, int column) const
{
    // The mark column and anything outside the five rows are never editable.
    if (row < 0 || row >= UnitRows || column <= BaseMark || column >= GridColumns)
        return false;
    const bool hasName = !cellText(row, UnitName).isEmpty();
    const bool hasRatio = nonZero(cellText(row, Ratio));
    // Row 0's ratio is set to 1 by onCellChanged when the row is named, and it stays read-only.
    if (row == 0) // the base unit's ratio is always 1
        return column == UnitName || (hasName && column != Ratio);
    // Example: row 0 "个" with ratio 1 and row 1 "箱" with no ratio. Row 1's ratio is open but its
    // prices are not, and row 2 is locked entirely.
    const bool aboveReady = !cellText(row - 1, UnitName).isEmpty() && nonZero(cellText(row - 1, Ratio));
    if (!aboveReady)
        return false;
    if (column >= Ratio && !hasName)
        return false;
    if (column >= PurchasePrice && !hasRatio)
        return false;
    return true;
}

void GoodsEditWindow::load()
{
    GoodsCatalogue rules(m_session.Db(), m_session.Messages());
    GoodsRecord goods;
    m_filling = true;
    // A goods that cannot be loaded turns the window into a new-goods editor with key 0, so a
    // later save inserts.
    if (!rules.Load(m_key, goods)) {
        m_filling = false;
        m_session.Messages().Show(t::GoodsGone);
        m_key = 0;
        setWindowTitle(t::EditNewCaption);
        return;
    }
    m_code->setText(goods.code);
    m_name->setText(goods.name);
    m_category->setCurrentIndex(ui::FindComboItemKey(goods.categoryKey, m_category));
    m_method->setCurrentIndex(goods.costingMethod == 1 ? 1 : 0);
    // Remembered so that readControls and the focus-out handler can tell whether the box was typed
    // over.
    m_loadedWeightedPriceText = money::PriceText(goods.weightedPrice.value_or(0.0));
    m_weightedPrice->setText(m_loadedWeightedPriceText);
    m_order->setText(QString::number(goods.order));
    // Only the first UnitRows units are shown.
    for (int r = 0; r < UnitRows && r < goods.units.size(); ++r) {
        const GoodsUnit& u = goods.units[r];
        setCell(r, UnitName, u.name);
        // The ratio is shown as a whole number; 12.0 appears as "12".
        setCell(r, Ratio, QString::number(qint64(u.ratio)));
        const double prices[] = {u.purchasePrice, u.salesPrice, u.lowestPrice};
        for (int c = PurchasePrice; c <= LowestPrice; ++c) {
            setCell(r, c, money::PriceText(prices[c - PurchasePrice]));
            // Set after setCell, which clears the role, so the exact stored price survives the
            // rounded text.
            m_grid->item(r, c)->setData(StoredValueRole, prices[c - PurchasePrice]);
        }
    }
    if (!goods.units.isEmpty())
        m_grid->item(0, BaseMark)->setCheckState(Qt::Checked);
    m_filling = false;
    m_modified = false;
}

void GoodsEditWindow::onCellChanged(QTableWidgetItem* item)
{
    // m_filling also stops the setText calls below from re-entering this handler through
    // itemChanged.
    if (m_filling || !item)
        return;
    m_modified = true;
    const int row = item->row();
    const int column = item->column();
    const QString text = item->text().trimmed();
    m_filling = true;
    item->setData(StoredValueRole, QVariant()); // typed over: the text is the value now
    if (isPriceColumn(column) && !text.isEmpty()) {
        // Shown as it will be stored once the cell is left; text that is no
        // number stays for the save to point at.
        const double v = typedNumber(text);
        // Out-of-bounds and non-numeric text is left as typed. An in-bounds number is rewritten in
        // stored form.
        if (bounds::PriceInBounds(v))
            item->setText(money::PriceText(v));
    } else if (column == UnitName && !text.isEmpty()) {
        // Only rows above are compared. A repeated name is cleared, and m_filling is reset on
        // every path before returning.
        for (int r = 0; r < row; ++r)
            if (cellText(r, UnitName) == text) {
                item->setText(QString());
                m_filling = false;
                m_session.Messages().Show(t::SameUnit);
                return;
            }
        // Naming row 0 marks it as the base unit and gives it ratio 1, the value CanEditCell keeps
        // fixed.
        if (row == 0) {
            m_grid->item(0, BaseMark)->setCheckState(Qt::Checked);
            setCell(0, Ratio, QStringLiteral("1"));
        }
    } else if (column == Ratio && !text.isEmpty()) {
        const double ratio = typedNumber(text);
        // A whole number below 1e15 loses its decimals ("12.0" becomes "12"). Fractional or larger
        // text stays for Save to refuse.
        if (std::isfinite(ratio) && ratio == std::floor(ratio) && std::abs(ratio) < 1e15)
            item->setText(QString::number(qint64(ratio)));
        // Example: with ratio 1 in row 0, typing 1 in row 2 clears the cell. NaN equals nothing,
        // so text that is no number is not caught here.
        for (int r = 0; r < row; ++r)
            if (typedNumber(cellText(r, Ratio)) == ratio) {
                item->setText(QString());
                m_filling = false;
                m_session.Messages().Show(t::SameRatio);
                return;
            }
    }
    m_filling = false;
}

bool GoodsEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_name)
            proposeCode();
        else if (watched == m_code)
            checkCode();
    }
    // Returns the base result, so the focus event still goes on as usual.
    return QDialog::eventFilter(watched, event);
}

void GoodsEditWindow::proposeCode()
{
    // Only an empty code box is filled, so a typed code is never replaced.
    if (!m_code->text().isEmpty())
        return;
    const QString code = PinyinCode(m_name->text());
    if (code.isEmpty())
        return;
    m_code->setText(code);
    // Set by hand because setText does not emit textEdited.
    m_modified = true;
}

void GoodsEditWindow::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    GoodsCatalogue rules(m_session.Db(), m_session.Messages());
    // Only a warning: the goods' own key is excluded, and Save refuses the code again if it is
    // still taken.
    if (rules.CodeTaken(code, m_key))
        m_session.Messages().Show(t::CodeExists.arg(code));
}

double GoodsEditWindow::cellValue(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    // A missing item counts as 0.
    if (!item)
        return 0.0;
    const QVariant stored = item->data(StoredValueRole);
    if (stored.isValid())
        return stored.toDouble();
    return typedNumber(item->text());
}

GoodsRecord GoodsEditWindow::readControls() const
{
    GoodsRecord goods;
    goods.key = m_key;
    goods.name = m_name->text().trimmed();
    goods.code = m_code->text().trimmed();
    // Empty text converts to 0.
    goods.order = m_order->text().toInt();
    // An edit keeps the stored 加权价 unless the box was typed over: the box
    // shows it rounded, and postings may have moved it since.
    if (m_key == 0 || m_weightedPrice->text() != m_loadedWeightedPriceText)
        goods.weightedPrice = typedNumber(m_weightedPrice->text());
    goods.categoryKey = ui::SelectedComboKey(m_category);
    // With no selection, currentIndex is -1, which maps to 0, 库存商品.
    goods.costingMethod = std::max(m_method->currentIndex(), 0);
    // All five rows are read, empty ones included; GoodsCatalogue decides which of them are
    // stored.
    for (int r = 0; r < UnitRows; ++r) {
        GoodsUnit u;
        u.name = cellText(r, UnitName);
        // An empty ratio is no ratio at all, unlike an empty price.
        u.ratio = cellText(r, Ratio).isEmpty() ? std::numeric_limits<double>::quiet_NaN()
                                               : typedNumber(cellText(r, Ratio));
        u.purchasePrice = cellValue(r, PurchasePrice);
        u.salesPrice = cellValue(r, SalesPrice);
        u.lowestPrice = cellValue(r, LowestPrice);
        goods.units << u;
    }
    return goods;
}

bool GoodsEditWindow::Save()
{
    // Cleared first and set only on success, so callers reading OperationOk see the outcome of
    // this attempt.
    m_session.OperationOk = false;
    // These checks return true when a required input is missing, which stops the save before
    // anything is read.
    if (ui::CheckRequiredFields(1, 3, this, m_session.Messages())
        || ui::CheckRequiredChoices(5, 1, this, m_session.Messages()))
        return false;
    GoodsRecord goods = readControls();
    GoodsCatalogue rules(m_session.Db(), m_session.Messages());
    GoodsField refused = GoodsField::None;
    // A refusal about the units moves no focus; only name, code and 加权价 have a box to go to.
    if (!rules.Save(goods, &refused)) {
        if (refused == GoodsField::Name)
            m_name->setFocus();
        else if (refused == GoodsField::Code)
            m_code->setFocus();
        else if (refused == GoodsField::WeightedPrice)
            m_weightedPrice->setFocus();
        return false;
    }
    // The key written back by GoodsCatalogue makes later saves from this window update the same
    // goods instead of inserting again.
    m_key = goods.key;
    m_storedKey = goods.key;
    m_storedCode = goods.code;
    m_modified = false;
    m_session.OperationOk = true;
    return true;
}

void GoodsEditWindow::OnOk()
{
    // An unmodified goods closes without writing.
    if (m_modified && !Save())
        return;
    // m_leaving makes confirmLeave pass, so closing does not ask again.
    m_leaving = true;
    accept();
}

void GoodsEditWindow::OnCancel()
{
    // Clears what an earlier 增加 stored, so EditGoods returns 0 after 取消.
    m_storedKey = 0;
    m_storedCode.clear();
    m_leaving = true;
    // Calls the base reject directly, skipping this class's reject and its save prompt.
    QDialog::reject();
}

void GoodsEditWindow::OnAddAnother()
{
    if (m_modified && !Save())
        return;
    // Category, costing method and row 0's unit name and ratio are kept (the columns before
    // PurchasePrice); everything else is cleared for the next goods.
    m_filling = true;
    m_key = 0;
    setWindowTitle(t::EditNewCaption);
    // The next goods' order starts at the number of goods already stored.
    m_order->setText(QString::number(m_session.Db().ScalarInt(QStringLiteral("SELECT count(*) FROM 货品资料"))));
    m_name->clear();
    m_code->clear();
    m_weightedPrice->clear();
    m_loadedWeightedPriceText.clear();
    for (int c = PurchasePrice; c < GridColumns; ++c)
        setCell(0, c, QString());
    for (int r = 1; r < UnitRows; ++r)
        for (int c = UnitName; c < GridColumns; ++c)
            setCell(r, c, QString());
    m_filling = false;
    m_modified = false;
    m_name->setFocus();
}

bool GoodsEditWindow::confirmLeave()
{
    if (m_leaving || !m_modified)
        return true;
    // Declining the question leaves without saving. Agreeing leaves only if the save succeeds.
    if (!m_session.Messages().Ask(t::AskSave, t::AskSaveTitle))
        return true;
    return Save();
}

void GoodsEditWindow::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the dialog open after a failed save.
    if (!confirmLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void GoodsEditWindow::reject()
{
    // Escape and the close paths that call reject end here, so they are asked about unsaved edits
    // too.
    if (confirmLeave()) {
        m_leaving = true;
        QDialog::reject();
    }
}

} // namespace masterdata
