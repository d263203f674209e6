/*
 * Lets the user build search conditions for one business kind and list the documents they find.
 * Choosing an area refills the kind box. Choosing a kind resets the conditions, results and
 * condition items. Selecting an item shows the editor page for its type, preloaded from any
 * condition already defined for it. Each page's edit handler turns the input into a condition
 * value through setCondition, keyed by the item's text, and showConditions mirrors the stored
 * conditions in the tree. Find runs the search over the stored conditions, and Open hands the
 * selected result's number to the document openers.
 */
#include "reports/search/BusinessSearchWindow.h"

#include "documents/DocumentOpeners.h"
#include "reports/ReportTexts.h"
#include "reports/search/SearchQuery.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportTableModel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

namespace t = ReportTexts;
using search::Condition;
using search::ConditionItem;
using search::ConditionType;

namespace {

// Named radio buttons can later be fetched by findChild, as SelectItem does for the partial-match
// and less-than buttons.
QRadioButton* radio(QWidget* parent, const QString& name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

} // namespace

BusinessSearchWindow::BusinessSearchWindow(shell::Session& session, QWidget* parent)
    : ReportWindow(session, t::SearchCaption, parent)
{
    m_areas = new QButtonGroup(this);
    auto* areaRow = new QHBoxLayout;
    const auto& areas = search::SearchAreas();
    // The button id is the area's index, which ChooseArea receives through idClicked.
    for (int i = 0; i < int(areas.size()); ++i) {
        QRadioButton* r = radio(this, areas[size_t(i)].radio, areas[size_t(i)].text);
        m_areas->addButton(r, i);
        areaRow->addWidget(r);
    }
    m_kindBox = comboBox("组合框_业务类别", {});
    areaRow->addWidget(m_kindBox, 1);

    m_items = named(new QListWidget(this), "列表框_定义条件");
    m_editor = named(new QTabWidget(this), "选择夹_条件项");
    // SelectItem shows page int(item->type), so the page order has to match the ConditionType
    // values.
    m_editor->addTab(textPage(), t::EditorPages[0]);
    m_editor->addTab(choicePage(), t::EditorPages[1]);
    m_editor->addTab(amountPage(), t::EditorPages[2]);
    m_editor->addTab(datePage(), t::EditorPages[3]);
    // The page follows the selected item; the user does not switch pages.
    m_editor->tabBar()->hide();

    m_defined = named(new QTreeWidget(this), "超级列表框_已定义条件");
    m_defined->setColumnCount(2);
    m_defined->setHeaderLabels(t::ConditionTitles);
    m_defined->setRootIsDecorated(false);
    m_defined->setColumnWidth(0, 90);

    m_results = new ui::ReportTableModel({{t::ResultTitles[0], ui::ColumnKind::Text, 130},
                                          {t::ResultTitles[1], ui::ColumnKind::Date, 90},
                                          {t::ResultTitles[2], ui::ColumnKind::Text, 80},
                                          {t::ResultTitles[3], ui::ColumnKind::Money, 100}},
                                         this);
    m_resultView = reportView("超级列表框_查找结果", m_results);

    QPushButton* find = button("按钮_查找", t::Find);
    QPushButton* open = button("按钮_打开", t::Open);
    button("按钮_重置", t::Reset); // it has no action

    auto* left = new QVBoxLayout;
    left->addWidget(m_items);
    left->addWidget(m_editor);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(m_defined, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons are fetched back by the object names given to button() above.
    for (const char* name : {"按钮_查找", "按钮_打开", "按钮_重置"})
        buttons->addWidget(findChild<QPushButton*>(QString::fromUtf8(name)));
    // The results go out headed by the kind and the conditions that found them.
    ui::AddReportActions(m_resultView, buttons, session.Messages(), [this] {
        QStringList conditions;
        // Each condition is joined as "item：value", and the conditions are separated by "；" in the
        // export heading.
        for (int i = 0; i < m_defined->topLevelItemCount(); ++i)
            conditions << m_defined->topLevelItem(i)->text(0) + QStringLiteral("：") + m_defined->topLevelItem(i)->text(1);
        return ui::ReportHeading{t::SearchCaption + QStringLiteral("——") + m_kindBox->currentText(),
                                 conditions.join(QStringLiteral("；")), {}};
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(areaRow);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->addWidget(m_resultView, 1);
    resize(640, 620);

    connect(m_areas, &QButtonGroup::idClicked, this, &BusinessSearchWindow::ChooseArea);
    connect(m_kindBox, &QComboBox::activated, this, &BusinessSearchWindow::ChooseKind);
    connect(m_items, &QListWidget::currentRowChanged, this, &BusinessSearchWindow::SelectItem);
    connect(find, &QPushButton::clicked, this, &BusinessSearchWindow::Find);
    connect(open, &QPushButton::clicked, this, &BusinessSearchWindow::Open);
    connect(m_resultView, &QTableView::doubleClicked, this, &BusinessSearchWindow::Open);

    // Opens on 销售 with no kind chosen yet and no editor page.
    m_areas->button(0)->setChecked(true);
    ChooseArea(0);
    m_editor->hide();
}

QWidget* BusinessSearchWindow::textPage()
{
    auto* page = new QWidget;
    m_textLabel = named(new QLabel(page), "标签_项目");
    m_text = named(new QLineEdit(page), "编辑框_文本内容");
    m_exact = radio(page, QStringLiteral("单选框_准确数据"), t::ExactData);
    QRadioButton* partial = radio(page, QStringLiteral("单选框_模糊数据"), t::PartialData);
    m_exact->setChecked(true);
    auto* grid = new QGridLayout(page);
    grid->addWidget(m_textLabel, 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 2);
    grid->addWidget(m_exact, 1, 1);
    grid->addWidget(partial, 1, 2);
    // editingFinished also fires on focus loss; onTextEdited acts only when the text was changed.
    connect(m_text, &QLineEdit::editingFinished, this, &BusinessSearchWindow::onTextEdited);
    // A change of the match kind applies to a text already given.
    connect(m_exact, &QRadioButton::toggled, this, [this] {
        if (!m_text->text().isEmpty() && textFits())
            setCondition(search::TextValue(m_exact->isChecked(), m_text->text()));
    });
    return page;
}

QWidget* BusinessSearchWindow::choicePage()
{
    auto* page = new QWidget;
    m_choiceLabel = named(new QLabel(page), "标签_组合框");
    m_choice = named(new QComboBox(page), "组合框_条件选择");
    auto* row = new QHBoxLayout(page);
    row->addWidget(m_choiceLabel);
    row->addWidget(m_choice, 1);
    connect(m_choice, &QComboBox::activated, this, &BusinessSearchWindow::onChoice);
    return page;
}

QWidget* BusinessSearchWindow::amountPage()
{
    auto* page = new QWidget;
    m_amountLabel = named(new QLabel(page), "标签_数值");
    m_amount = named(new QLineEdit(page), "编辑框_金额");
    m_equal = radio(page, QStringLiteral("单选框_等于"), t::EqualTo);
    m_greater = radio(page, QStringLiteral("单选框_大于"), t::GreaterThan);
    QRadioButton* less = radio(page, QStringLiteral("单选框_小于"), t::LessThan);
    m_equal->setChecked(true);
    auto* grid = new QGridLayout(page);
    grid->addWidget(m_amountLabel, 0, 0);
    grid->addWidget(m_amount, 0, 1, 1, 3);
    grid->addWidget(m_equal, 1, 1);
    grid->addWidget(m_greater, 1, 2);
    grid->addWidget(less, 1, 3);
    connect(m_amount, &QLineEdit::editingFinished, this, &BusinessSearchWindow::onAmountEdited);
    for (QRadioButton* r : {m_equal, m_greater, less})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!m_amount->text().isEmpty())
                onAmountEdited();
        });
    return page;
}

QWidget* BusinessSearchWindow::datePage()
{
    auto* page = new QWidget;
    m_term = named(new QComboBox(page), "组合框_期限");
    m_term->addItems(t::Terms);
    m_start = named(new QDateEdit(session().WorkDate, page), "日期框_开始日期");
    m_end = named(new QDateEdit(session().WorkDate, page), "日期框_结束日期");
    for (QDateEdit* d : {m_start, m_end}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // The dates stay disabled until a term other than the first is chosen.
        d->setEnabled(false);
    }
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(t::TermLabel, page), 0, 0);
    grid->addWidget(m_term, 0, 1);
    grid->addWidget(new QLabel(t::StartDate, page), 1, 0);
    grid->addWidget(m_start, 1, 1);
    grid->addWidget(new QLabel(t::EndDate, page), 2, 0);
    grid->addWidget(m_end, 2, 1);
    connect(m_term, &QComboBox::activated, this, &BusinessSearchWindow::onTerm);
    connect(m_start, &QDateEdit::dateChanged, this, &BusinessSearchWindow::checkStart);
    connect(m_end, &QDateEdit::dateChanged, this, &BusinessSearchWindow::checkEnd);
    return page;
}

void BusinessSearchWindow::ChooseArea(int area)
{
    const auto& areas = search::SearchAreas();
    // An index outside the areas is ignored and leaves everything as it was.
    if (area < 0 || area >= int(areas.size()))
        return;
    m_area = area;
    if (QAbstractButton* b = m_areas->button(area))
        b->setChecked(true);
    m_kindBox->clear();
    for (const search::SearchKind& kind : areas[size_t(area)].kinds)
        m_kindBox->addItem(kind.item, m_kindBox->count() + 1);
    // No kind is selected until the user picks one.
    m_kindBox->setCurrentIndex(-1);
}

void BusinessSearchWindow::ChooseKind(int index)
{
    m_kindBox->setCurrentIndex(index);
    // The kind code is the area's base plus the kind's index; a code with no kind leaves m_kind
    // empty, so no items are listed.
    m_kind = search::SearchKindOfCode(search::SearchAreas()[size_t(m_area)].base + index);
    m_conditions.Clear();
    showConditions();
    m_results->Clear();
    m_editor->hide();
    // This stops clear() and addItem from firing currentRowChanged into SelectItem.
    const QSignalBlocker quiet(m_items);
    m_items->clear();
    m_itemList.clear();
    if (!m_kind)
        return;
    m_itemList = search::ConditionItems(*m_kind);
    for (const ConditionItem& item : m_itemList)
        m_items->addItem(item.text);
}

const ConditionItem* BusinessSearchWindow::currentItem() const
{
    const int row = m_items->currentRow();
    return row >= 0 && row < int(m_itemList.size()) ? &m_itemList[size_t(row)] : nullptr;
}

void BusinessSearchWindow::SelectItem(int row)
{
    {
        // Blocked so that setting the row does not re-enter this method through currentRowChanged.
        const QSignalBlocker quiet(m_items);
        m_items->setCurrentRow(row);
    }
    const ConditionItem* item = currentItem();
    if (!item || !m_kind) {
        m_editor->hide();
        return;
    }
    const QString label = item->text + QStringLiteral("：");
    const Condition* defined = m_conditions.Find(item->text);
    m_editor->setCurrentIndex(int(item->type));
    m_editor->show();
    switch (item->type) {
    case ConditionType::Text: {
        m_textLabel->setText(label);
        const auto text = defined ? search::ParseTextValue(defined->value) : std::nullopt;
        // This stops onTextEdited-free re-sending: setting the check would otherwise fire the
        // toggled handler and store the condition again.
        const QSignalBlocker quiet(m_exact);
        m_exact->setChecked(!text || text->exact);
        // Both buttons are set explicitly; with no defined text, exact is checked.
        findChild<QRadioButton*>(QStringLiteral("单选框_模糊数据"))->setChecked(text && !text->exact);
        m_text->setText(text ? text->text : QString());
        // This clears the modified flag so that leaving the field without typing does not store
        // the preloaded text again.
        m_text->setModified(false);
        break;
    }
    case ConditionType::Choice: {
        m_choiceLabel->setText(label);
        m_choice->clear();
        // The choices are reread from the database each time the item is selected.
        for (const search::Choice& c : search::ChoicesFor(session().Db(), *m_kind, item->text))
            m_choice->addItem(c.text, c.value);
        // findText gives −1 when the stored value is not among the choices, which leaves nothing
        // selected.
        m_choice->setCurrentIndex(defined ? m_choice->findText(defined->value) : -1);
        break;
    }
    case ConditionType::Amount: {
        m_amountLabel->setText(label);
        const auto amount = defined ? search::ParseAmountValue(defined->value) : std::nullopt;
        // With no defined amount, or one that does not parse, the operator defaults to equal.
        const QChar op = amount ? amount->op : QLatin1Char('=');
        m_equal->setChecked(op == QLatin1Char('='));
        m_greater->setChecked(op == QLatin1Char('>'));
        findChild<QRadioButton*>(QStringLiteral("单选框_小于"))->setChecked(op == QLatin1Char('<'));
        m_amount->setText(amount ? amount->text : QString());
        m_amount->setModified(false);
        break;
    }
    case ConditionType::Date: {
        const auto span = defined ? search::ParseDateValue(defined->value) : std::nullopt;
        const QSignalBlocker quiet(m_term);
        // A defined span selects the last term and restores its dates; otherwise the first term,
        // with disabled dates.
        m_term->setCurrentIndex(span ? t::Terms.size() - 1 : 0);
        m_start->setEnabled(bool(span));
        m_end->setEnabled(bool(span));
        if (span)
            setDates(span->first, span->second);
        break;
    }
    }
}

void BusinessSearchWindow::setCondition(const QString& value, const QVariant& key)
{
    const ConditionItem* item = currentItem();
    // With no item selected, the value is dropped.
    if (!item)
        return;
    m_conditions.Set({item->text, item->type, value, key});
    showConditions();
}

void BusinessSearchWindow::showConditions()
{
    m_defined->clear();
    for (const Condition& c : m_conditions.Rows())
        m_defined->addTopLevelItem(new QTreeWidgetItem(QStringList{c.item, c.value}));
}

void BusinessSearchWindow::onTextEdited()
{
    // An editingFinished without typing leaves the stored condition as it is.
    if (!m_text->isModified())
        return;
    m_text->setModified(false);
    if (textFits())
        setCondition(search::TextValue(m_exact->isChecked(), m_text->text()));
}

bool BusinessSearchWindow::textFits()
{
    // The limit counts UTF-16 code units, as QString::size does.
    if (m_text->text().size() <= search::MaxConditionText)
        return true;
    session().Messages().Show(t::SearchTextTooLong.arg(search::MaxConditionText).arg(m_text->text().size()));
    return false;
}

QChar BusinessSearchWindow::amountOperator() const
{
    // When neither equal nor greater is checked, the operator is less-than.
    return m_equal->isChecked() ? QLatin1Char('=') : m_greater->isChecked() ? QLatin1Char('>') : QLatin1Char('<');
}

void BusinessSearchWindow::onAmountEdited()
{
    m_amount->setModified(false);
    const auto value = search::AmountValue(amountOperator(), m_amount->text());
    // An amount that does not parse shows a message and keeps the previous condition.
    if (!value) {
        session().Messages().Show(t::AmountInvalid);
        return;
    }
    setCondition(*value);
}

void BusinessSearchWindow::onChoice(int index)
{
    m_choice->setCurrentIndex(index);
    // The item's text becomes the shown value and its data the key; index −1 stores nothing.
    if (index >= 0)
        setCondition(m_choice->itemText(index), m_choice->itemData(index));
}

void BusinessSearchWindow::onTerm(int index)
{
    m_term->setCurrentIndex(index);
    const QString term = m_term->itemText(index);
    // The first term means no date limit, stored as an empty value.
    const bool limited = index > 0;
    m_start->setEnabled(limited);
    m_end->setEnabled(limited);
    if (!limited) {
        setCondition(QString());
        return;
    }
    // A term that PeriodNamed does not resolve keeps the dates now in the boxes.
    if (const auto period = data::PeriodNamed(term, session().WorkDate))
        setDates(period->start, period->end);
    setCondition(search::DateValue(m_start->date(), m_end->date()));
}

void BusinessSearchWindow::setDates(const QDate& start, const QDate& end)
{
    // Both boxes are quiet so checkStart and checkEnd do not warn about the half-set pair, as when
    // both move a year forward.
    const QSignalBlocker quietStart(m_start);
    const QSignalBlocker quietEnd(m_end);
    m_start->setDate(start);
    m_end->setDate(end);
}

void BusinessSearchWindow::checkStart()
{
    // This only warns; the stored date condition is not changed here.
    if (m_start->date() > m_end->date())
        session().Messages().Show(t::StartAfterEnd);
}

void BusinessSearchWindow::checkEnd()
{
    if (m_end->date() < m_start->date())
        session().Messages().Show(t::EndBeforeStart);
}

void BusinessSearchWindow::Find()
{
    // A search needs both a kind and at least one condition.
    if (m_conditions.IsEmpty() || !m_kind) {
        session().Messages().Show(t::SetConditions);
        return;
    }
    // The results are cleared first, so a failed search leaves an empty table.
    m_results->Clear();
    const auto found = search::RunSearch(session().Db(), *m_kind, m_conditions.Rows());
    if (!found) {
        session().Messages().Show(t::SearchFailed);
        return;
    }
    std::vector<ui::ReportRow> rows;
    rows.reserve(found->size());
    for (const search::SearchResult& r : *found)
        rows.push_back({r.number, r.date, r.issuer, Cell(r.total)});
    m_results->SetRows(std::move(rows));
}

void BusinessSearchWindow::Open()
{
    const QModelIndex current = m_resultView->currentIndex();
    // Rows at or past DataRowCount are not results, and neither is an empty selection.
    if (!current.isValid() || current.row() >= m_results->DataRowCount()) {
        session().Messages().Show(t::ChooseResult);
        return;
    }
    // Column 0 holds the document number.
    const QString number = m_results->ValueAt(current.row(), 0).toString();
    // The document's own window, as a child of the main window like any other.
    documents::OpenStoredDocument(session(), parentWidget() ? parentWidget() : this, number);
}

} // namespace reports
