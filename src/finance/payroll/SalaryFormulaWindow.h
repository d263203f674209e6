#pragma once

#include "finance/payroll/SalaryItems.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace shell {
class Session;
}

namespace finance {

// "工资算法": which salary items are in use and the percentage of each,
// additions and deductions in two check lists, and the resulting formula as
// text. A typed percentage that is no whole number in range is kept as
// typed and refused, naming its item, by "更新公式" and "确定". "确定"
// rewrites the items (additions first) and closes; a failed write leaves
// the window open with the user's choices.
class SalaryFormulaWindow : public QWidget {
    Q_OBJECT
public:
    explicit SalaryFormulaWindow(shell::Session& session, QWidget* parent = nullptr);

    std::vector<SalaryItem> Additions() const;
    std::vector<SalaryItem> Deductions() const;

    void UpdateFormula();
    void OnOk();

private:
    QWidget* itemGroup(const QString& title, const char* listName, const char* percentName, QListWidget*& list,
                       QLineEdit*& percent);
    static std::vector<SalaryItem> itemsOf(const QListWidget* list, bool addition);
    // False after naming the first item whose typed percentage was refused.
    bool percentagesValid();

    shell::Session& m_session;
    QListWidget* m_additions = nullptr;
    QListWidget* m_deductions = nullptr;
    QLineEdit* m_additionPercent = nullptr;
    QLineEdit* m_deductionPercent = nullptr;
    QPlainTextEdit* m_formula = nullptr;
};

} // namespace finance
