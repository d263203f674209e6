/*
 * Window for printing shipping labels. The user keeps frequent receivers, checks one to show its
 * label, picks which fields print, then previews or prints. The receiver list is rebuilt from
 * LabelReceivers after each add or remove. Checking a receiver sets m_shownReceiver, and every
 * receiver change or field toggle redraws the on-screen table through LabelShown, which calls
 * LabelLines with freshly loaded company settings. Preview and print build a PrintTable from those
 * same lines, and both refuse while no receiver is shown.
 */
#include "warehouse/repairs/LabelPrintWindow.h"

#include "shell/Session.h"
#include "shell/options/CompanySettings.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/print/PrintTable.h"
#include "warehouse/repairs/LabelBook.h"
#include "warehouse/repairs/LabelPrint.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace warehouse::repairs {

namespace {

// Object names of the 打印信息 check boxes, in the order of LabelField.
const char* const kFieldBoxes[LabelFieldCount] = {
    "选择框_收货单位", "选择框_收货人",   "选择框_收货方电话", "选择框_收货方手机", "选择框_收货方地址",
    "选择框_发货单位", "选择框_发货人",   "选择框_发货方电话", "选择框_发货方手机", "选择框_发货方地址"};

} // namespace

LabelPrintWindow::LabelPrintWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    // The window deletes itself once it is closed, so a pointer to it does not outlive the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Texts::LabelCaption);
    build();
    fillReceivers();
}

void LabelPrintWindow::build()
{
    const auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    m_receivers = new QListWidget(this);
    m_receivers->setObjectName(QStringLiteral("选择列表框1"));
    m_supplier = new QComboBox(this);
    m_supplier->setObjectName(QStringLiteral("组合框_供应商"));
    m_customer = new QComboBox(this);
    m_customer->setObjectName(QStringLiteral("组合框_客户"));
    ui::FillComboFromTable(m_session.Db(), QStringLiteral("供应商资料"), m_supplier);
    ui::FillComboFromTable(m_session.Db(), QStringLiteral("客户资料"), m_customer);
    QPushButton* addButton = button(QStringLiteral("按钮_添加"), QStringLiteral("添加"));
    QPushButton* removeButton = button(QStringLiteral("按钮_删除"), QStringLiteral("删除"));

    auto* receiversBox = new QGroupBox(Texts::FrequentReceivers, this);
    auto* receiversLayout = new QGridLayout(receiversBox);
    receiversLayout->addWidget(m_receivers, 0, 0, 1, 3);
    receiversLayout->addWidget(new QLabel(QStringLiteral("供应商："), this), 1, 0);
    receiversLayout->addWidget(m_supplier, 1, 1);
    receiversLayout->addWidget(addButton, 1, 2);
    receiversLayout->addWidget(new QLabel(QStringLiteral("或客户："), this), 2, 0);
    receiversLayout->addWidget(m_customer, 2, 1);
    receiversLayout->addWidget(removeButton, 2, 2);
    receiversLayout->setColumnStretch(1, 1);

    auto* fieldsBox = new QGroupBox(Texts::PrintFields, this);
    auto* fieldsLayout = new QGridLayout(fieldsBox);
    for (int f = 0; f < LabelFieldCount; ++f) {
        // Box f becomes m_fields[f], so chosenFields lines up with LabelField by position, and any
        // toggle redraws the label at once.
        auto* box = new QCheckBox(LabelFieldCaption(LabelField(f)), this);
        box->setObjectName(QString::fromUtf8(kFieldBoxes[f]));
        // Receiver fields in the first column, sender fields in the second.
        fieldsLayout->addWidget(box, f % 5, f / 5);
        connect(box, &QCheckBox::toggled, this, [this] { showLabel(); });
        m_fields.push_back(box);
    }

    // Starts with one row; showLabel later sets the row count to the number of label lines.
    m_label = new QTableWidget(1, 1, this);
    m_label->setObjectName(QStringLiteral("高级表格1"));
    m_label->horizontalHeader()->hide();
    m_label->verticalHeader()->hide();
    m_label->setColumnWidth(0, 500);
    m_label->setRowHeight(0, 100);
    m_label->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_label->setWordWrap(true);
    QPushButton* previewButton = button(QStringLiteral("按钮_打印预览"), QStringLiteral("打印预览"));
    QPushButton* printButton = button(QStringLiteral("按钮_打印"), QStringLiteral("打印"));

    auto* top = new QHBoxLayout;
    top->addWidget(receiversBox, 1);
    top->addWidget(fieldsBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_label, 1);
    layout->addLayout(buttons);
    resize(640, 560);

    connect(addButton, &QPushButton::clicked, this, &LabelPrintWindow::add);
    connect(removeButton, &QPushButton::clicked, this, &LabelPrintWindow::remove);
    // Both a click and a check-state change go to receiverChosen, which ignores any item that is
    // not checked.
    connect(m_receivers, &QListWidget::itemClicked, this, &LabelPrintWindow::receiverChosen);
    connect(m_receivers, &QListWidget::itemChanged, this, &LabelPrintWindow::receiverChosen);
    connect(previewButton, &QPushButton::clicked, this, &LabelPrintWindow::preview);
    connect(printButton, &QPushButton::clicked, this, &LabelPrintWindow::print);
}

void LabelPrintWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LabelPrintWindow::fillReceivers()
{
    m_receivers->clear();
    for (const LabelReceiver& r : LabelReceivers(m_session.Db())) {
        auto* item = new QListWidgetItem(r.name, m_receivers);
        // Setting the check state emits itemChanged, which receiverChosen drops because the new
        // item is unchecked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void LabelPrintWindow::add()
{
    // When both combos hold a choice, both receivers are added; a name already kept is skipped
    // without a message.
    const bool supplier = m_supplier->currentIndex() >= 0;
    const bool customer = m_customer->currentIndex() >= 0;
    if (!supplier && !customer) {
        m_session.Messages().Show(Texts::ChooseReceiver);
        return;
    }
    data::Database& db = m_session.Db();
    if (supplier)
        AddLabelReceiver(db, m_supplier->currentText(), SupplierReceiver);
    if (customer)
        AddLabelReceiver(db, m_customer->currentText(), CustomerReceiver);
    fillReceivers();
}

void LabelPrintWindow::remove()
{
    // Every checked receiver is removed, not only the one being shown.
    QStringList names;
    for (int i = 0; i < m_receivers->count(); ++i)
        if (m_receivers->item(i)->checkState() == Qt::Checked)
            names << m_receivers->item(i)->text();
    if (names.isEmpty())
        return;
    RemoveLabelReceivers(m_session, names);
    // Clearing the shown receiver makes the redraw below leave the label blank.
    if (names.contains(m_shownReceiver))
        m_shownReceiver.clear();
    fillReceivers();
    showLabel();
}

void LabelPrintWindow::receiverChosen(QListWidgetItem* item)
{
    // Unchecking a receiver does not clear the label: the last receiver checked stays shown, even
    // while several are checked.
    if (!item || item->checkState() != Qt::Checked)
        return;
    m_shownReceiver = item->text();
    showLabel();
}

std::vector<bool> LabelPrintWindow::chosenFields() const
{
    std::vector<bool> chosen;
    for (const QCheckBox* box : m_fields)
        chosen.push_back(box->isChecked());
    return chosen;
}

QStringList LabelPrintWindow::LabelShown() const
{
    // Returns empty when no receiver is shown, which showLabel turns into a single blank row.
    if (m_shownReceiver.isEmpty())
        return {};
    // Company settings are loaded from the company path on every call, so changes to them show at
    // the next redraw.
    return LabelLines(m_session.Db(), shell::LoadCompanySettings(m_session.CompanyPath()), m_shownReceiver,
                      chosenFields());
}

void LabelPrintWindow::showLabel()
{
    const QStringList lines = LabelShown();
    // Keeps at least one row so the first row exists even for an empty label; value() gives empty
    // text for any row beyond the lines.
    m_label->setRowCount(std::max(1, int(lines.size())));
    for (int r = 0; r < m_label->rowCount(); ++r) {
        auto* item = new QTableWidgetItem(lines.value(r));
        if (r == 0) {
            QFont f = item->font();
            // The 发至 line is drawn 10 points larger than the table font and in bold, so it stands
            // out as it does on the printed label.
            f.setPointSize(f.pointSize() + 10);
            f.setBold(true);
            item->setFont(f);
        }
        m_label->setItem(r, 0, item);
    }
    m_label->setRowHeight(0, 100);
}

// Shows NoReceiverShown and returns false when nothing is on screen; preview and print both stop
// on that.
bool LabelPrintWindow::checkShown()
{
    if (!m_shownReceiver.isEmpty())
        return true;
    m_session.Messages().Show(Texts::NoReceiverShown);
    return false;
}

void LabelPrintWindow::preview()
{
    if (checkShown())
        ui::ShowPrintPreview(LabelPrintTable(LabelShown()), this, Texts::LabelCaption);
}

void LabelPrintWindow::print()
{
    if (!checkShown())
        return;
    // Nothing is painted if the print dialog is cancelled.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    // The lines are built afresh through LabelShown here rather than read back from the on-screen
    // table.
    LabelPrintTable(LabelShown()).Paint(painter, printer);
}

} // namespace warehouse::repairs
