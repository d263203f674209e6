/*
 * Declares a report window that searches one kind of business document by conditions on its
 * fields. It keeps the chosen area and kind, the condition items offered for that kind, the
 * conditions defined so far and a table model of the results, and exposes the last three
 * read-only. Public steps choose an area, a kind and an item, then find and open, while four
 * private pages edit a condition according to its type.
 */
#pragma once

#include "reports/ReportWindow.h"
#include "reports/search/SearchConditions.h"
#include "reports/search/SearchKinds.h"

#include <vector>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace reports {

// "业务查找": pick a kind of document, define conditions on its fields and
// open a found document in its own window at that document.
class BusinessSearchWindow : public ReportWindow {
    Q_OBJECT
public:
    BusinessSearchWindow(shell::Session& session, QWidget* parent = nullptr);

    const search::DefinedConditions& Conditions() const { return m_conditions; }
    const search::SearchKind* Kind() const { return m_kind; }
    ui::ReportTableModel* Results() const { return m_results; }

    void ChooseArea(int area);
    void ChooseKind(int index);
    void SelectItem(int row);
    void Find();
    void Open();

private:
    QWidget* textPage();
    QWidget* choicePage();
    QWidget* amountPage();
    QWidget* datePage();
    const search::ConditionItem* currentItem() const;
    // A choice condition must carry a key: the query builder fails the whole search on a Choice
    // condition whose key is invalid, so the empty default fits only text, amount and date values.
    void setCondition(const QString& value, const QVariant& key = {});
    void showConditions();
    void onTextEdited();
    // False, once the user has been told, when the text is beyond the bound.
    bool textFits();
    void onAmountEdited();
    void onChoice(int index);
    void onTerm(int index);
    void setDates(const QDate& start, const QDate& end);
    void checkStart();
    void checkEnd();
    // ParseAmountValue accepts only '=', '>' or '<' as the first character, so the operator given
    // here must be one of them.
    QChar amountOperator() const;

    QButtonGroup* m_areas;
    QComboBox* m_kindBox;
    QListWidget* m_items;
    QTabWidget* m_editor;
    QLabel* m_textLabel;
    QLineEdit* m_text;
    QRadioButton* m_exact;
    QLabel* m_choiceLabel;
    QComboBox* m_choice;
    QLabel* m_amountLabel;
    QLineEdit* m_amount;
    QRadioButton* m_equal;
    QRadioButton* m_greater;
    QComboBox* m_term;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QTreeWidget* m_defined;
    QTableView* m_resultView;
    ui::ReportTableModel* m_results;

    int m_area = 0;
    const search::SearchKind* m_kind = nullptr;
    std::vector<search::ConditionItem> m_itemList;
    search::DefinedConditions m_conditions;
};

} // namespace reports
