#pragma once

#include "data/RowChanges.h"
#include "home/HomeFigures.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QTimer;

namespace shell {
class Session;
}

namespace reports {
class ChartWidget;
}

namespace home {

// The home screen in the middle of the main window: today's and this
// month's sales, cash and bank, what is owed both ways with the largest
// partners, goods running out, open tasks, and charts of the last twelve
// months and of this month's expenses. It shows at once and fills in its
// figures right after; a save (any change of the tables it reads) makes it
// read them again shortly after, never inside the save. Each item runs the
// menu command of the window behind it through `open`.
class HomeWidget : public QWidget {
    Q_OBJECT
public:
    using Opener = std::function<void(const QString& command)>;
    HomeWidget(shell::Session& session, Opener open, QWidget* parent = nullptr);

    // Reads every figure again now (the quick ones, then the chart's months).
    void Refresh();
    const HomeFigures& Figures() const { return m_figures; }
    reports::ChartWidget* MonthsChart() const { return m_monthsChart; }
    reports::ChartWidget* ExpensesChart() const { return m_expensesChart; }
    // True once the figures of the last refresh are all shown.
    bool Filled() const { return m_filled; }

private:
    void fillQuick();
    // One month of the chart per turn of the event loop, oldest first, so
    // that the screen answers while the year is read.
    void fillNextMonth(int generation);
    void showMonths();
    void checkChanges();
    QWidget* figureCard(const char* name, const QString& title, const QString& command, QLabel** value);
    QListWidget* list(const char* name, const QString& command);

    shell::Session& m_session;
    Opener m_open;
    data::RowChanges m_changes;
    HomeFigures m_figures;
    bool m_filled = false;
    int m_generation = 0; // of the last refresh; a month of an older one is dropped
    int m_monthBack = 0;  // the month read next, counted back from this one
    std::vector<MonthFigures> m_newMonths;
    QTimer* m_watch;
    QLabel* m_today = nullptr;
    QLabel* m_month = nullptr;
    QLabel* m_cash = nullptr;
    QLabel* m_bank = nullptr;
    QLabel* m_customers = nullptr;
    QLabel* m_suppliers = nullptr;
    QLabel* m_processors = nullptr;
    QListWidget* m_customerList;
    QListWidget* m_supplierList;
    QListWidget* m_processorList;
    QListWidget* m_shortGoods;
    QListWidget* m_tasks;
    reports::ChartWidget* m_monthsChart;
    reports::ChartWidget* m_expensesChart;
};

} // namespace home
