#pragma once

#include "reports/charts/ChartFigures.h"

#include <QByteArray>
#include <QChartView>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace reports {

// One row of bars: its name and a value per label.
struct ChartSeries {
    QString name;
    std::vector<double> values;
};

// A chart of report figures (Qt Charts), shown beside a table or on the home
// screen; a click on it emits Clicked.
class ChartWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // Bars of each series over the labels, money on the value axis.
    void ShowBars(const QString& title, const QStringList& labels, const std::vector<ChartSeries>& series);
    // A bar group per point, a series per name.
    void ShowPoints(const QString& title, const QStringList& series, const std::vector<ChartPoint>& points);
    // Shares of a whole: the largest `slices` - 1 apart, the rest as `others`.
    void ShowShares(const QString& title, const std::vector<std::pair<QString, double>>& shares, int slices,
                    const QString& others, const QString& emptyText);
    // The chart as a PNG picture of that size, for paper and workbooks.
    QByteArray Png(const QSize& size = {900, 420}) const;
    bool HasFigures() const { return m_hasFigures; }

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void replace(QChart* chart);
    bool m_hasFigures = false;
};

} // namespace reports
