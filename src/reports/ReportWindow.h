#pragma once

#include "data/Period.h"
#include "reports/charts/ChartFigures.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QDateEdit;
class QPushButton;
class QTableView;

namespace shell {
class Session;
}
namespace ui {
class ReportTableModel;
}

namespace reports {

class ChartWidget;

// The frame shared by the report windows: a child window of the main window,
// deleted when closed, closed by Esc, with helpers that build its controls
// under the system's control names.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(shell::Session& session, const QString& caption, QWidget* parent);

protected:
    shell::Session& session() const { return m_session; }
    void keyPressEvent(QKeyEvent* event) override;

    QDateEdit* dateBox(const char* name, const QDate& date);
    QPushButton* button(const char* name, const QString& text);
    QComboBox* comboBox(const char* name, const QStringList& items);
    QTableView* reportView(const char* name, ui::ReportTableModel* model);
    // The top row of a report over a period: "时间段：" list, start and end
    // date boxes with their labels, then the buttons.
    QHBoxLayout* periodRow(QComboBox* periods, QDateEdit* start, QDateEdit* end,
                           std::initializer_list<QWidget*> buttons);
    // The two date boxes as a period; nullopt, with the message shown, when
    // the end lies before the start.
    std::optional<data::Period> checkedPeriod(const QDateEdit* start, const QDateEdit* end);

    // The chart beside the table: the choice 组合框_图表 ("图表：" 不显示图表,
    // 按月, 前20项) added to `row`, and the table and its chart side by side
    // in the widget returned; `update` redraws the chart on a new choice.
    QWidget* withChart(QTableView* grid, QHBoxLayout* row, std::function<void()> update);
    ChartChoice chosenChart() const;
    // Shows the points as bars of the series; hides the chart when none is chosen.
    void showChart(const QString& title, const QStringList& series, const std::vector<ChartPoint>& points);
    // The chart's picture while one is shown, printed and exported with the table.
    QByteArray chartPicture() const;

public:
    ChartWidget* Chart() const { return m_chart; }

private:
    shell::Session& m_session;
    QComboBox* m_chartChoice = nullptr;
    ChartWidget* m_chart = nullptr;
};

// A figure for a report cell: empty stays empty.
QVariant Cell(const std::optional<double>& value);

} // namespace reports
