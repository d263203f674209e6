#pragma once

#include "finance/reconciliation/DailyReconciliation.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace shell {
class Session;
}

namespace finance {

// "每日对帐": each account's book balance beside the money counted, the
// difference, the day's figures stored in 每日对帐, and "调整" opening the
// transfer, expense or sale that books a difference.
class DailyReconciliationWindow : public QWidget {
    Q_OBJECT
public:
    DailyReconciliationWindow(shell::Session& session, QWidget* parent);

    enum Column { AccountColumn = 0, BookColumn, ExpressionColumn, CountedColumn, DifferenceColumn };

    bool IsStoredDay() const { return m_stored; }
    bool IsModified() const { return m_modified; }
    QDate ShownDate() const { return m_day; }
    const ReconciliationRows& Rows() const { return m_rows; }

    // The buttons.
    void Previous();
    void Next();
    void Refresh();
    void Adjust();
    // Stores the shown day when it was changed; false when the save failed.
    bool SaveIfModified();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void showDay(const QDate& date);
    void showNew(const QDate& date);
    void showRows();
    void writeRow(int r);
    void setCell(int r, int c, const QString& text, bool editable = false);
    void onItemChanged(QTableWidgetItem* item);
    void dateChosen();
    void setDate(const QDate& date);
    void refreshBalances();
    std::optional<QDate> nextDay() const;

    shell::Session& m_session;
    QDate m_day;  // the day whose figures are shown
    ReconciliationRows m_rows;
    QString m_shownStamp;  // the day's stored rows as shown: a save elsewhere since is refused
    bool m_stored = false;
    bool m_modified = false;
    bool m_refreshOnReturn = false;  // an adjustment window was opened from here
    int m_quiet = 0;

    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_refresh = nullptr;
    QLabel* m_state = nullptr;
    QDateEdit* m_date = nullptr;
    QTableWidget* m_grid = nullptr;
    QComboBox* m_balancing = nullptr;
    QComboBox* m_related = nullptr;
    QPushButton* m_adjust = nullptr;
};

} // namespace finance
