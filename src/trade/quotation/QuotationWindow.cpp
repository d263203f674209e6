/*
 * Ties an editable plan combo and a sales line grid to the plan functions. Choosing an item loads
 * its lines, New clears both, and Save and Delete call SavePlan and DeletePlan and then rebuild
 * the combo from 报价方案. Print previews the current lines. refillPlans is the one place where the
 * combo is rebuilt and reselected. Whether a save creates a new plan depends on whether the typed
 * text still equals the chosen item's text.
 */
#include "trade/quotation/QuotationWindow.h"

#include "shell/Session.h"
#include "trade/quotation/QuotationPlans.h"
#include "trade/quotation/QuotationPrint.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/grid/LineGrid.h"
#include "ui/print/PrintTable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trade::quotation {

QuotationWindow::QuotationWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_catalogue(session.Db())
{
    // Closing destroys the window; it holds the session by reference, so the session must outlive
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Texts::Caption);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("方案："), this));
    m_plans = new QComboBox(this);
    m_plans->setObjectName(QStringLiteral("组合框_方案"));
    // Editable so that a new name can be typed. NoInsert keeps Enter from adding it as an item;
    // plans appear only through refillPlans after a save.
    m_plans->setEditable(true);
    m_plans->setInsertPolicy(QComboBox::NoInsert);
    m_plans->setMinimumWidth(200);
    bar->addWidget(m_plans);
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    QPushButton* add = button(QStringLiteral("按钮_新增"), QStringLiteral("新增"));
    QPushButton* del = button(QStringLiteral("按钮_删除"), QStringLiteral("删除"));
    QPushButton* save = button(QStringLiteral("按钮_保存方案"), QStringLiteral("保存方案"));
    QPushButton* print = button(QStringLiteral("按钮_打印"), QStringLiteral("打印"));
    bar->addStretch();
    top->addLayout(bar);
    m_grid = new ui::LineGrid(ui::LineGrid::Sales, m_catalogue, this);
    top->addWidget(m_grid, 1);
    resize(760, 420);

    // Starts with no plan chosen and an empty name.
    refillPlans({});
    // Lines are picked at sale prices, as in a delivery, without counting as sales.
    GoodsPickerWindow& picker = GoodsPickerWindow::Shared(session, parent);
    picker.Attach(this, m_grid, false);
    // activated fires on the user's choice, not on the setCurrentIndex calls in refillPlans and
    // NewPlan, so those never reload the grid.
    connect(m_plans, &QComboBox::activated, this, &QuotationWindow::ChoosePlan);
    connect(add, &QPushButton::clicked, this, &QuotationWindow::NewPlan);
    connect(del, &QPushButton::clicked, this, &QuotationWindow::DeleteCurrentPlan);
    connect(save, &QPushButton::clicked, this, &QuotationWindow::SaveCurrentPlan);
    connect(print, &QPushButton::clicked, this, &QuotationWindow::Print);
}

void QuotationWindow::refillPlans(const QString& select)
{
    ui::FillComboFromTable(m_session.Db(), QStringLiteral("报价方案"), m_plans);
    // The name is compared with item texts whose leading blanks are stripped. An empty name, or
    // one not found, leaves no selection and clears the edit text.
    const int index = select.isEmpty() ? -1 : ui::FindComboItemIndex(select, m_plans);
    m_plans->setCurrentIndex(index);
    if (index < 0)
        m_plans->setEditText(QString());
}

void QuotationWindow::ChoosePlan(int index)
{
    if (index < 0)
        return;
    // The item's text is used, not the edit text, so the stored name is the one loaded.
    m_grid->SetLines(LoadPlanLines(m_session.Db(), m_plans->itemText(index)));
}

void QuotationWindow::NewPlan()
{
    m_plans->setCurrentIndex(-1);
    m_plans->setEditText(QString());
    m_grid->Clear();
}

bool QuotationWindow::DeleteCurrentPlan()
{
    // Trimmed, so a name of blanks only is refused the same way as an empty one.
    const QString name = m_plans->currentText().trimmed();
    if (!DeletePlan(m_session, name))
        return false;
    // The grid is cleared only after a successful delete; a refused or failed delete keeps its
    // lines.
    refillPlans({});
    m_grid->Clear();
    return true;
}

bool QuotationWindow::SaveCurrentPlan()
{
    const QString name = m_plans->currentText().trimmed();
    const int index = m_plans->currentIndex();
    // A name typed over a chosen plan starts a new plan; the chosen one stays.
    const bool asNew = index < 0 || m_plans->itemText(index) != name;
    if (!SavePlan(m_session, name, m_grid->Lines(), asNew))
        return false;
    // Reselecting the saved name lets the next save of it replace the plan instead of being
    // refused as a new one.
    refillPlans(name);
    return true;
}

void QuotationWindow::Print()
{
    // Prints the typed name and the grid as it stands, unsaved edits included, with the grid's own
    // total.
    ui::ShowPrintPreview(QuotationTable(m_plans->currentText().trimmed(), m_grid->Lines(), m_grid->Total()), this,
                         Texts::Caption);
}

} // namespace trade::quotation
