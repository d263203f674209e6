/*
 * Shows the salary items in two check lists, additions and deductions, each with a percentage box
 * below it, and a read-only formula page. Each list row keeps its accepted percentage in one data
 * role. A typed text that PercentFromText refuses goes into a second role instead, leaving the
 * stored percentage untouched. 更新公式 and 确定 both look for such refused texts first, then build the
 * formula or save the items from the lists' checks and percentages.
 */
#include "finance/payroll/SalaryFormulaWindow.h"

#include "finance/payroll/PayrollTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace finance {

namespace t = payrolltexts;

namespace {

// Holds the row's accepted percentage as an int; itemsOf reads it back from here.
constexpr int PercentRole = Qt::UserRole;
// What the box shows for an item when it is no valid percentage: kept, so
// the box never shows one thing while another is stored.
constexpr int RefusedTextRole = Qt::UserRole + 1;

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

// Each item becomes a checkable row whose check mirrors used. The name is the row text, so saving
// writes back the names as shown.
void addItem(QListWidget* list, const SalaryItem& item)
{
    auto* row = new QListWidgetItem(item.name, list);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(item.used ? Qt::Checked : Qt::Unchecked);
    row->setData(PercentRole, item.percent);
}

} // namespace

SalaryFormulaWindow::SalaryFormulaWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::FormulaCaption);

    auto* tabs = new QTabWidget(this);
    auto* itemsPage = new QWidget;
    auto* itemsLayout = new QHBoxLayout(itemsPage);
    itemsLayout->addWidget(itemGroup(t::AdditionsGroup, "选择列表框_增加项", "编辑框_增加项比例", m_additions,
                                     m_additionPercent));
    itemsLayout->addWidget(itemGroup(t::DeductionsGroup, "选择列表框_减少项", "编辑框_减少项比例", m_deductions,
                                     m_deductionPercent));
    tabs->addTab(itemsPage, t::ItemsPage);

    auto* formulaPage = new QWidget;
    m_formula = new QPlainTextEdit(formulaPage);
    m_formula->setObjectName(QStringLiteral("编辑框_计算公式"));
    m_formula->setReadOnly(true);
    QPushButton* update = button("按钮_更新公式", t::UpdateFormula, formulaPage);
    auto* formulaLayout = new QVBoxLayout(formulaPage);
    formulaLayout->addWidget(m_formula, 1);
    formulaLayout->addWidget(update, 0, Qt::AlignRight);
    tabs->addTab(formulaPage, t::FormulaPage);

    QPushButton* ok = button("按钮_确定", t::Ok, this);
    QPushButton* cancel = button("按钮_取消", t::Cancel, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(460, 340);

    // Items are split by their addition flag but keep table order within each list. A save writes
    // the additions back first, so their order among themselves, and with it their automatic
    // meanings on the pay sheet, is kept.
    for (const SalaryItem& item : LoadSalaryItems(session.Db()))
        addItem(item.addition ? m_additions : m_deductions, item);
    // The formula page is filled once at opening from the loaded items.
    UpdateFormula();

    connect(update, &QPushButton::clicked, this, &SalaryFormulaWindow::UpdateFormula);
    connect(ok, &QPushButton::clicked, this, &SalaryFormulaWindow::OnOk);
    // Cancel closes without saving; the window deletes itself on close.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

// list and percent are out-parameters set to the new widgets, so the caller's members point at
// them. The group has no parent until the caller puts it in a layout.
QWidget* SalaryFormulaWindow::itemGroup(const QString& title, const char* listName, const char* percentName,
                                        QListWidget*& list, QLineEdit*& percent)
{
    auto* group = new QGroupBox(title);
    list = new QListWidget(group);
    list->setObjectName(QString::fromUtf8(listName));
    percent = new QLineEdit(group);
    percent->setObjectName(QString::fromUtf8(percentName));
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(new QLabel(t::PercentLabel, group));
    percentRow->addWidget(percent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    layout->addLayout(percentRow);

    QListWidget* items = list;
    QLineEdit* box = percent;
    // Shows the refused text when the new current row has one, else its stored percentage; with no
    // current row the box is cleared. The blocker silences the box while its text is replaced
    // here.
    connect(items, &QListWidget::currentItemChanged, box, [box](QListWidgetItem* item) {
        const QSignalBlocker block(box);
        if (!item)
            box->clear();
        else if (const QVariant refused = item->data(RefusedTextRole); refused.isValid())
            box->setText(refused.toString());
        else
            box->setText(item->data(PercentRole).toString());
    });
    // Only edits by the user arrive here, and they apply only while the current row is also
    // selected. A valid value replaces the percentage and drops any refused text. An invalid one
    // is kept beside the old percentage: typing 12.5 over 100 leaves 100 stored and 12.5 refused.
    connect(box, &QLineEdit::textEdited, items, [items](const QString& text) {
        QListWidgetItem* item = items->currentItem();
        if (!item || !item->isSelected())
            return;
        if (const auto value = PercentFromText(text)) {
            item->setData(PercentRole, *value);
            item->setData(RefusedTextRole, QVariant());
        } else {
            item->setData(RefusedTextRole, text);
        }
    });
    return group;
}

// Builds the items in list order. Percent comes only from PercentRole, so a refused text never
// reaches the result.
std::vector<SalaryItem> SalaryFormulaWindow::itemsOf(const QListWidget* list, bool addition)
{
    std::vector<SalaryItem> items;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* row = list->item(i);
        items.push_back({row->text(), addition, row->data(PercentRole).toInt(), row->checkState() == Qt::Checked});
    }
    return items;
}

std::vector<SalaryItem> SalaryFormulaWindow::Additions() const { return itemsOf(m_additions, true); }
std::vector<SalaryItem> SalaryFormulaWindow::Deductions() const { return itemsOf(m_deductions, false); }

// Checks additions before deductions. Making the offending row current also puts its refused text
// back in the box.
bool SalaryFormulaWindow::percentagesValid()
{
    for (QListWidget* list : {m_additions, m_deductions})
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            const QVariant refused = item->data(RefusedTextRole);
            if (!refused.isValid())
                continue;
            list->setCurrentItem(item);
            m_session.Messages().Show(t::PercentInvalid(item->text(), refused.toString(), MaxPercent));
            return false;
        }
    return true;
}

// When a refused text exists, the old formula stays on the page.
void SalaryFormulaWindow::UpdateFormula()
{
    if (percentagesValid())
        m_formula->setPlainText(SalaryFormula(Additions(), Deductions()));
}

void SalaryFormulaWindow::OnOk()
{
    // The save starts only when no refused text is left.
    if (percentagesValid() && SaveSalaryItems(m_session, Additions(), Deductions()))
        close();
}

} // namespace finance
