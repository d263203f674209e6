/*
 * Builds the 选项 window with three tabs: work defaults, company data and the print options of sales
 * deliveries. The constructor lays out the widgets and calls load, which fills them from the
 * database, 选项.ini, the session and the company settings file, then clears the modified flag.
 * Edits to most boxes set m_modified, which Cancel uses to offer saving. Save checks text lengths,
 * lets ChooseCostMethod confirm and store the costing method, then hands the work defaults to
 * SaveWorkOptions and writes the company settings before closing.
 */
#include "shell/options/OptionsWindow.h"

#include "shell/IniFile.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/options/CompanySettings.h"
#include "shell/options/CostMethodChoice.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {
// Asked by Cancel only when m_modified is set; a yes answer runs Save.
const QString kCancelQuestion = QStringLiteral("选项已经改动，是否保存？");
}

OptionsWindow::OptionsWindow(Session& session, QWidget* parent, std::function<void()> onSaved)
    : QWidget(parent, Qt::Window), m_session(session), m_onSaved(std::move(onSaved))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("OptionsWindow"));
    setWindowTitle(QStringLiteral("选项"));
    // Default password prompt: a masked input box. Cancelling gives nullopt, so the operator
    // change is refused; OK with nothing typed gives an empty string, which is still checked
    // against the stored hash.
    m_prompt = [this](const QString& role) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, OptionTexts::PasswordTitle,
                                                   OptionTexts::PasswordPrompt.arg(role), QLineEdit::Password,
                                                   QString(), &ok);
        if (!ok)
            return std::nullopt;
        return text;
    };

    auto* tabs = new QTabWidget(this);
    // Every tab title shows: the window is at least as wide as the tab bar.
    tabs->setUsesScrollButtons(false);

    auto* work = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("默认"), work);
    auto* form = new QFormLayout(group);
    // Each combo becomes a labelled row of the default group's form; the check lambda below only
    // creates the box, so each caller adds its row itself.
    auto combo = [&](const QString& name, const QString& label) {
        auto* c = new QComboBox(group);
        c->setObjectName(name);
        form->addRow(label, c);
        return c;
    };
    m_salesperson = combo(QStringLiteral("组合框_业务员"), QStringLiteral("业务员："));
    m_warehouse = combo(QStringLiteral("组合框_仓库"), QStringLiteral("仓  库："));
    m_operator = combo(QStringLiteral("组合框_操作员"), QStringLiteral("操作员："));
    auto check = [&](QWidget* owner, const QString& name, const QString& text) {
        auto* c = new QCheckBox(text, owner);
        c->setObjectName(name);
        return c;
    };
    m_autoSort = check(group, QStringLiteral("选择框_货品自动排序"), QStringLiteral("货品自动排序"));
    m_autoPrice = check(group, QStringLiteral("选择框_进价自动修改"), QStringLiteral("进价自动修改"));
    form->addRow(m_autoSort);
    form->addRow(m_autoPrice);
    m_negativeStock = check(group, QStringLiteral("选择框_允许负库存"), QStringLiteral("允许负库存"));
    form->addRow(m_negativeStock);
    // Kept in the books, not in "选项.ini": the method belongs to their 加权价.
    m_costMethod = combo(QStringLiteral("组合框_成本核算"), CostMethodChoiceTexts::Label);
    // The item data is the enum value as an int, which load finds with findData and Save casts
    // back to data::CostMethod.
    m_costMethod->addItem(data::CostMethodTexts::LineMean, int(data::CostMethod::LineMean));
    m_costMethod->addItem(data::CostMethodTexts::MovingAverage, int(data::CostMethod::MovingAverage));
    (new QVBoxLayout(work))->addWidget(group);
    tabs->addTab(work, QStringLiteral("业务选项"));

    auto* company = new QWidget;
    auto* companyForm = new QFormLayout(company);
    const char* companyNames[6][2] = {{"公司名称", "公司名称："}, {"负责人", "负 责 人："}, {"联系电话", "联系电话："},
                                      {"公司地址", "公司地址："}, {"业务简介", "业务简介："}, {"传真", "传真："}};
    for (int i = 0; i < 6; ++i)
        m_company[i] = addLine(companyForm, QStringLiteral("编辑框_") + QString::fromUtf8(companyNames[i][0]),
                               QString::fromUtf8(companyNames[i][1]), i != 5); // the fax is not a change worth asking about
    tabs->addTab(company, QStringLiteral("公司资料"));

    auto* print = new QWidget;
    auto* printGroup = new QGroupBox(QStringLiteral("打印信息项"), print);
    auto* printForm = new QFormLayout(printGroup);
    for (int i = 0; i < 4; ++i)
        m_copies[i] = addLine(printForm, QStringLiteral("编辑框_第%1联").arg(i + 1), QStringLiteral("第%1联：").arg(i + 1),
                              true);
    const char* flagNames[5][2] = {{"制单人", "制单人及付款方式"}, {"送货人", "送货人及收货人"}, {"销售商", "销售商信息"},
                                   {"简介", "业务简介"}, {"收款", "收款信息（第2联）"}};
    for (int i = 0; i < 5; ++i) {
        m_flags[i] = check(printGroup, QStringLiteral("选择框_") + QString::fromUtf8(flagNames[i][0]),
                           QString::fromUtf8(flagNames[i][1]));
        printForm->addRow(m_flags[i]);
        // The flags mark the window modified; the default-group check boxes and the operator combo
        // have no such connection, so changing only those leaves m_modified clear.
        connect(m_flags[i], &QCheckBox::toggled, this, [this] { m_modified = true; });
    }
    (new QVBoxLayout(print))->addWidget(printGroup);
    tabs->addTab(print, QStringLiteral("销售单打印信息"));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("按钮_确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("按钮_取消"));
    connect(ok, &QPushButton::clicked, this, &OptionsWindow::Save);
    connect(cancel, &QPushButton::clicked, this, &OptionsWindow::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    // load runs before the combo connections below, so filling the combos does not mark the
    // window; the line edits and flags, connected earlier, are undone by load's final reset of
    // m_modified.
    load();
    for (QComboBox* c : {m_salesperson, m_warehouse, m_costMethod})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { m_modified = true; });
}

// The edit is created without a parent; addRow hands it to the form's widget. When marks is set,
// every text change, including a setText from load, sets m_modified.
QLineEdit* OptionsWindow::addLine(QFormLayout* form, const QString& name, const QString& label, bool marks)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    form->addRow(label, edit);
    if (marks)
        connect(edit, &QLineEdit::textChanged, this, [this] { m_modified = true; });
    return edit;
}

void OptionsWindow::load()
{
    data::Database& db = m_session.Db();
    ui::FillComboFromTable(db, QStringLiteral("员工资料"), m_salesperson);
    ui::FillComboFromTable(db, QStringLiteral("仓库资料"), m_warehouse);
    ui::FillComboFromTable(db, QStringLiteral("员工类别"), m_operator);
    const IniFile ini(m_session.OptionsPath());
    const QString& s = OptionKeys::Section;
    // An index outside the filled combo selects nothing: a stored salesperson index of 5 with
    // three employees listed shows -1.
    auto pick = [](QComboBox* c, int index) { c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1); };
    pick(m_salesperson, ReadNumber(ini.Value(s, OptionKeys::Salesperson, QStringLiteral("0"))));
    pick(m_warehouse, ReadNumber(ini.Value(s, OptionKeys::Warehouse, QStringLiteral("0"))));
    // The role proposed at login, as start-up reads it; the current operator
    // when that role is gone.
    int role = m_operator->findText(ReadDefaultOperator(m_session));
    if (role < 0)
        role = m_operator->findText(m_session.CurrentOperator);
    // When neither text is listed, findText gives -1 and no role is shown, so Save passes an empty
    // role and the stored proposal stays.
    m_operator->setCurrentIndex(role);
    m_autoSort->setChecked(m_session.Goods.autoSort);
    m_autoPrice->setChecked(m_session.Goods.autoPurchasePrice);
    m_negativeStock->setChecked(m_session.Goods.allowNegativeStock);
    m_costMethod->setCurrentIndex(m_costMethod->findData(int(data::ReadCostMethod(db))));

    const CompanySettings c = LoadCompanySettings(m_session.CompanyPath());
    const QString* texts[6] = {&c.companyName, &c.manager, &c.phone, &c.address, &c.introduction, &c.fax};
    for (int i = 0; i < 6; ++i)
        m_company[i]->setText(*texts[i]);
    for (int i = 0; i < 4; ++i)
        m_copies[i]->setText(c.copyNames[i]);
    const bool flags[5] = {c.printMaker, c.printDeliverer, c.printSeller, c.printIntroduction, c.printCollection};
    for (int i = 0; i < 5; ++i)
        m_flags[i]->setChecked(flags[i]);
    // Cleared last, because the setText and setChecked calls above fire the modified connections
    // made before load ran.
    m_modified = false;
}

void OptionsWindow::Save()
{
    // Nothing is stored while a text is too long: the user shortens it first.
    CompanySettings c;
    QString* texts[6] = {&c.companyName, &c.manager, &c.phone, &c.address, &c.introduction, &c.fax};
    for (int i = 0; i < 6; ++i)
        *texts[i] = m_company[i]->text();
    for (int i = 0; i < 4; ++i)
        c.copyNames[i] = m_copies[i]->text();
    // Only the texts and copy names are filled before this check; the print flags are read later,
    // just before the company file is written.
    if (const QString why = CompanySettingsTooLong(c); !why.isEmpty()) {
        m_session.Messages().Show(why);
        return;
    }
    // Asked first: declining stores nothing and leaves the window open.
    if (!ChooseCostMethod(m_session, data::CostMethod(m_costMethod->currentData().toInt())))
        return;

    // Reached only when the cost method is unchanged or stored. SaveWorkOptions updates the
    // session, may ask for the chosen role's password and writes 选项.ini, showing its own message
    // on failure; the company settings below are written either way.
    WorkOptions w;
    w.salespersonIndex = m_salesperson->currentIndex();
    w.warehouseIndex = m_warehouse->currentIndex();
    w.operatorRole = m_operator->currentText();
    w.autoSort = m_autoSort->isChecked();
    w.autoPurchasePrice = m_autoPrice->isChecked();
    w.allowNegativeStock = m_negativeStock->isChecked();
    SaveWorkOptions(m_session, w, m_prompt);
    // onSaved runs after the work options are stored and before the company settings are written.
    if (m_onSaved)
        m_onSaved();

    bool* flags[5] = {&c.printMaker, &c.printDeliverer, &c.printSeller, &c.printIntroduction, &c.printCollection};
    for (int i = 0; i < 5; ++i)
        *flags[i] = m_flags[i]->isChecked();
    // A failed company write shows the message, but the window still closes.
    if (!SaveCompanySettings(m_session.CompanyPath(), c))
        m_session.Messages().Show(OptionTexts::SaveFailed);
    m_modified = false;
    close();
}

void OptionsWindow::Cancel()
{
    // The question appears only for an unsaved change; yes goes through Save, which keeps the
    // window open when a text is too long or the cost change is declined.
    if (m_modified && m_session.Messages().Ask(kCancelQuestion)) {
        Save();
        return;
    }
    // On no, or when nothing changed, the edits are dropped and the window closes;
    // WA_DeleteOnClose then deletes it.
    m_modified = false;
    close();
}

} // namespace shell
