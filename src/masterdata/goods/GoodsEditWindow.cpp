#include "masterdata/goods/GoodsEditWindow.h"

#include "data/Database.h"
#include "data/RecordSet.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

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
        if (!m_window->CanEditCell(index.row(), index.column()))
            return nullptr;
        if (index.column() == GoodsEditWindow::UnitName) {
            auto* combo = new QComboBox(parent);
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
            model->setData(index, combo->currentText().trimmed());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const GoodsEditWindow* m_window;
    QStringList m_units;
};

double numberOf(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

int integerOf(const QString& text)
{
    return int(numberOf(text));
}

QString moneyText(double d)
{
    return QString::number(d, 'f', 2);
}

} // namespace

GoodsEditWindow::GoodsEditWindow(shell::Session& session, QWidget* parent, int goodsKey)
    : QDialog(parent), m_session(session), m_key(goodsKey)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框_名称"));
    ui::SetTag(m_name, 1);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("编辑框_编码"));
    ui::SetTag(m_code, 2);
    m_order = new QLineEdit(this);
    m_order->setObjectName(QStringLiteral("编辑框_次数"));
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
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("价格信息表"));
    m_categoryTree = new QTreeWidget(this);
    m_categoryTree->hide();

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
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

    setupGrid();
    ui::FillTreeFromTable(m_session.Db(), QStringLiteral("SELECT * FROM 货品类别 ORDER BY 父项目 ASC"),
                          QStringLiteral("类别ID"), QStringLiteral("货品类别"), QStringLiteral("父项目"),
                          m_categoryTree, true);
    ui::TreeToCombo(m_categoryTree, m_category);

    if (m_key == 0) {
        setWindowTitle(t::EditNewCaption);
        m_order->setText(QStringLiteral("0"));
        m_method->setCurrentIndex(0);
    } else {
        setWindowTitle(t::EditCaption);
        load();
    }

    m_name->installEventFilter(this);
    m_code->installEventFilter(this);
    auto touched = [this] {
        if (!m_filling)
            m_modified = true;
    };
    for (QLineEdit* box : {m_name, m_code, m_order, m_weightedPrice})
        connect(box, &QLineEdit::textEdited, this, touched);
    connect(m_category, &QComboBox::currentIndexChanged, this, touched);
    connect(m_method, &QComboBox::currentIndexChanged, this, touched);
    connect(m_grid, &QTableWidget::itemChanged, this, &GoodsEditWindow::onCellChanged);
    connect(ok, &QPushButton::clicked, this, &GoodsEditWindow::OnOk);
    connect(cancel, &QPushButton::clicked, this, &GoodsEditWindow::OnCancel);
    connect(another, &QPushButton::clicked, this, &GoodsEditWindow::OnAddAnother);

    m_name->setFocus();
    m_modified = false;
    resize(560, 380);
}

int GoodsEditWindow::EditGoods(shell::Session& session, QWidget* parent, int goodsKey)
{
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
                          QStringLiteral("购货价"), QStringLiteral("售货价"), QString()});
    m_grid->horizontalHeaderItem(LowestPrice)->setToolTip(QStringLiteral("最低售价"));
    for (int r = 0; r < UnitRows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == BaseMark) {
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
    if (rs.OpenRecordSet(QStringLiteral("SELECT 单位名称 FROM 单位表 ORDER BY ID")))
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            units << rs.GetText(0);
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
    if (QTableWidgetItem* item = m_grid->item(row, column))
        item->setText(text);
}

bool GoodsEditWindow::CanEditCell(int row, int column) const
{
    if (row < 0 || row >= UnitRows || column <= BaseMark || column >= GridColumns)
        return false;
    const bool hasName = !cellText(row, UnitName).isEmpty();
    const bool hasRatio = std::abs(numberOf(cellText(row, Ratio))) > 1e-7;
    if (row == 0)
        return column == UnitName || hasName;
    const bool aboveReady =
        !cellText(row - 1, UnitName).isEmpty() && std::abs(numberOf(cellText(row - 1, Ratio))) > 1e-7;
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
    m_weightedPrice->setText(QString::asprintf("%.6g", goods.weightedPrice));
    m_order->setText(QString::number(goods.order));
    for (int r = 0; r < UnitRows && r < goods.units.size(); ++r) {
        const GoodsUnit& u = goods.units[r];
        setCell(r, UnitName, u.name);
        setCell(r, Ratio, QString::number(u.ratio));
        setCell(r, PurchasePrice, moneyText(u.purchasePrice));
        setCell(r, SalesPrice, moneyText(u.salesPrice));
        setCell(r, LowestPrice, moneyText(u.lowestPrice));
    }
    if (!goods.units.isEmpty())
        m_grid->item(0, BaseMark)->setCheckState(Qt::Checked);
    m_filling = false;
    m_modified = false;
}

void GoodsEditWindow::onCellChanged(QTableWidgetItem* item)
{
    if (m_filling || !item)
        return;
    m_modified = true;
    const int row = item->row();
    const int column = item->column();
    const QString text = item->text().trimmed();
    m_filling = true;
    if (column == UnitName && !text.isEmpty()) {
        for (int r = 0; r < row; ++r)
            if (cellText(r, UnitName) == text) {
                item->setText(QString());
                m_filling = false;
                m_session.Messages().Show(t::SameUnit);
                return;
            }
        if (row == 0) {
            m_grid->item(0, BaseMark)->setCheckState(Qt::Checked);
            setCell(0, Ratio, QStringLiteral("1"));
        }
    } else if (column == Ratio && !text.isEmpty()) {
        for (int r = 0; r < row; ++r)
            if (integerOf(cellText(r, Ratio)) == integerOf(text)) {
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
    return QDialog::eventFilter(watched, event);
}

void GoodsEditWindow::proposeCode()
{
    if (!m_code->text().isEmpty())
        return;
    const QString code = PinyinCode(m_name->text());
    if (code.isEmpty())
        return;
    m_code->setText(code);
    m_modified = true;
}

void GoodsEditWindow::checkCode()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    GoodsCatalogue rules(m_session.Db(), m_session.Messages());
    if (rules.CodeTaken(code, m_key))
        m_session.Messages().Show(t::CodeExists.arg(code));
}

GoodsRecord GoodsEditWindow::readControls() const
{
    GoodsRecord goods;
    goods.key = m_key;
    goods.name = m_name->text().trimmed();
    goods.code = m_code->text().trimmed();
    goods.order = integerOf(m_order->text());
    goods.weightedPrice = numberOf(m_weightedPrice->text());
    goods.categoryKey = ui::SelectedComboKey(m_category);
    goods.costingMethod = std::max(m_method->currentIndex(), 0);
    for (int r = 0; r < UnitRows; ++r) {
        GoodsUnit u;
        u.name = cellText(r, UnitName);
        u.ratio = integerOf(cellText(r, Ratio));
        u.purchasePrice = numberOf(cellText(r, PurchasePrice));
        u.salesPrice = numberOf(cellText(r, SalesPrice));
        u.lowestPrice = numberOf(cellText(r, LowestPrice));
        goods.units << u;
    }
    return goods;
}

bool GoodsEditWindow::Save()
{
    m_session.OperationOk = false;
    if (ui::CheckRequiredFields(1, 3, this, m_session.Messages())
        || ui::CheckRequiredChoices(5, 1, this, m_session.Messages()))
        return false;
    GoodsRecord goods = readControls();
    GoodsCatalogue rules(m_session.Db(), m_session.Messages());
    GoodsField refused = GoodsField::None;
    if (!rules.Save(goods, &refused)) {
        if (refused == GoodsField::Name)
            m_name->setFocus();
        else if (refused == GoodsField::Code)
            m_code->setFocus();
        return false;
    }
    m_key = goods.key;
    m_storedKey = goods.key;
    m_storedCode = goods.code;
    m_modified = false;
    m_session.OperationOk = true;
    return true;
}

void GoodsEditWindow::OnOk()
{
    if (m_modified && !Save())
        return;
    m_leaving = true;
    accept();
}

void GoodsEditWindow::OnCancel()
{
    m_storedKey = 0;
    m_storedCode.clear();
    m_leaving = true;
    QDialog::reject();
}

void GoodsEditWindow::OnAddAnother()
{
    if (m_modified && !Save())
        return;
    m_filling = true;
    m_key = 0;
    setWindowTitle(t::EditNewCaption);
    m_order->setText(QString::number(m_session.Db().ScalarInt(QStringLiteral("SELECT count(*) FROM 货品资料"))));
    m_name->clear();
    m_code->clear();
    m_weightedPrice->clear();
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
    if (!m_session.Messages().Ask(t::AskSave, t::AskSaveTitle))
        return true;
    return Save();
}

void GoodsEditWindow::closeEvent(QCloseEvent* event)
{
    if (!confirmLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void GoodsEditWindow::reject()
{
    if (confirmLeave()) {
        m_leaving = true;
        QDialog::reject();
    }
}

} // namespace masterdata
