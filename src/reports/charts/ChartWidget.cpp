/*
 * Draws report figures as bar or pie charts in a chart view and can render the current chart to
 * PNG. Each Show call builds a new chart from scratch and swaps it in through replace, which
 * deletes the previous one. m_hasFigures records whether the last chart had any nonzero or
 * positive figure. A left-button release emits Clicked after the view's own handling.
 */
#include "reports/charts/ChartWidget.h"

#include "data/Money.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

QFont chartFont(int points, bool bold = false)
{
    QFont f;
    // The listed families are tried in order, serif after sans, so CJK labels get a font that has
    // their glyphs.
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(chartFont(11, true));
    // With animation off, each new chart is drawn in its final state at once.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setFont(chartFont(9));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(260, 200);
    replace(newChart(QString()));
}

void ChartWidget::replace(QChart* chart)
{
    // The old chart is taken before setChart and deleted after, so the view never points at a
    // freed chart.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

void ChartWidget::ShowBars(const QString& title, const QStringList& labels, const std::vector<ChartSeries>& series)
{
    QChart* chart = newChart(title);
    auto* bars = new QBarSeries;
    // Starting both bounds at 0 keeps zero on the value axis, even when every value is positive or
    // every value is negative.
    double low = 0, high = 0;
    m_hasFigures = false;
    for (const ChartSeries& s : series) {
        auto* set = new QBarSet(s.name);
        for (double v : s.values) {
            *set << v;
            low = std::min(low, v);
            high = std::max(high, v);
            m_hasFigures = m_hasFigures || v != 0;
        }
        bars->append(set);
    }
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setLabelsFont(chartFont(8));
    // Many groups: slanted labels are read whole instead of cut short.
    if (labels.size() > 6)
        x->setLabelsAngle(-60);
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    auto* y = new QValueAxis;
    // For values 40 and 200, the range is 0..210 before nice numbers round it. If all values are
    // zero, the range is 0..1. If all are negative, the top is 0.
    y->setRange(low, high > low ? high * 1.05 : low + 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelsFont(chartFont(8));
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    replace(chart);
}

void ChartWidget::ShowPoints(const QString& title, const QStringList& series, const std::vector<ChartPoint>& points)
{
    QStringList labels;
    std::vector<ChartSeries> bars;
    for (const QString& name : series)
        bars.push_back({name, {}});
    for (const ChartPoint& p : points) {
        labels << p.label;
        for (size_t s = 0; s < bars.size(); ++s)
            bars[s].values.push_back(s < p.values.size() ? p.values[s] : 0.0);
    }
    ShowBars(title, labels, bars);
}

void ChartWidget::ShowShares(const QString& title, const std::vector<std::pair<QString, double>>& shares, int slices,
                             const QString& others, const QString& emptyText)
{
    QChart* chart = newChart(title);
    auto* pie = new QPieSeries;
    std::vector<std::pair<QString, double>> sorted;
    for (const auto& s : shares)
        if (s.second > 0)
            sorted.push_back(s);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    double rest = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // With slices 5 and seven positive shares, the four largest get slices and the other three
        // are summed into others. With exactly five shares, all five are shown; with three, all
        // three are shown.
        if (int(i) < slices - 1 || sorted.size() == size_t(slices))
            pie->append(sorted[i].first + QStringLiteral(" ") + money::MoneyTextGrouped(sorted[i].second),
                        sorted[i].second);
        else
            rest += sorted[i].second;
    }
    if (rest > 0)
        pie->append(others + QStringLiteral(" ") + money::MoneyTextGrouped(rest), rest);
    // Only positive shares count, so all-zero or negative input gives an empty pie with emptyText
    // added to the title.
    m_hasFigures = !sorted.empty();
    if (!m_hasFigures)
        chart->setTitle(title + QStringLiteral("（") + emptyText + QStringLiteral("）"));
    for (QPieSlice* s : pie->slices())
        s->setLabelFont(chartFont(8));
    chart->addSeries(pie);
    chart->legend()->setAlignment(Qt::AlignRight);
    replace(chart);
}

QByteArray ChartWidget::Png(const QSize& size) const
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Laid out at the picture's size for the drawing, so the picture
        // does not depend on the size the chart has on screen.
        QChart* chart = this->chart();
        const QSizeF was = chart->size();
        chart->resize(size);
        if (chart->layout())
            chart->layout()->activate();
        scene()->render(&painter, QRectF(QPointF(), size), QRectF(chart->pos(), QSizeF(size)));
        // The on-screen size is restored and laid out again after rendering, so the view looks as
        // it did before.
        chart->resize(was);
        if (chart->layout())
            chart->layout()->activate();
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first. Clicked is emitted only for the left button, after any other
    // release handling.
    QChartView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

} // namespace reports
