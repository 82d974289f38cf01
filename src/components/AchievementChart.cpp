/*
 * Draws a bar chart of achievement percentages into a report page as lines, boxes and text items.
 * axisMaximum finds the tallest finite bar, at least 100, and rounds it up to a multiple of the
 * step that axisStep picks. print then draws the step labels, the dotted grid, the plot frame and,
 * in equal slots, a bar and a wrapped label for each entry.
 */
#include "components/AchievementChart.h"

#include "components/RuledGrid.h"

#include <cmath>

namespace components {

double AchievementChart::axisStep(double maximum)
{
    // Five to ten divisions of 10, 20, 50, 100 … percent.
    for (double step : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0}) {
        // The first step giving at most ten divisions wins: 130 gives 13 divisions at 10, so the
        // step is 20.
        if (maximum / step <= 10)
            return step;
    }
    // Past 10,000 the step is a power of ten: 25,000 gives 10^ceil(log10 2,500) = 10,000.
    return std::pow(10.0, std::ceil(std::log10(maximum / 10)));
}

double AchievementChart::axisMaximum(const QList<Bar>& bars)
{
    // Starting at 100 keeps the full-achievement line on the axis even when every bar falls short;
    // NaN and infinite percentages are ignored.
    double tallest = 100;
    for (const Bar& bar : bars) {
        if (std::isfinite(bar.percent))
            tallest = std::max(tallest, bar.percent);
    }
    const double step = axisStep(tallest);
    // For example, 137 takes step 20 and is rounded up to 7 × 20 = 140.
    return std::ceil(tallest / step) * step;
}

void AchievementChart::print(ReportPage& page, const QRectF& rect, const QList<Bar>& bars,
                             const QFont& font)
{
    const QRectF plot(rect.left() + kAxisWidth, rect.top() + 6, rect.width() - kAxisWidth - 4,
                      rect.height() - kLabelHeight - 6);
    const double maximum = axisMaximum(bars);
    const double step = axisStep(maximum);
    const QPen thin(Qt::black, 0.5);
    const QPen dotted(Qt::gray, 0.5, Qt::DotLine);

    // The 1e-9 slack keeps the top label from being lost to rounding when the steps are added up.
    // The line at zero is left out because the frame's bottom edge draws it.
    for (double v = 0; v <= maximum + 1e-9; v += step) {
        const double y = plot.bottom() - plot.height() * v / maximum;
        if (v > 0)
            page.items.append(ReportLine{QLineF(plot.left(), y, plot.right(), y), dotted});
        page.items.append(ReportText{QRectF(rect.left(), y - 7, kAxisWidth - 4, 14),
                                     QString::number(v, 'f', 0), font,
                                     Qt::AlignRight | Qt::AlignVCenter});
    }
    page.items.append(ReportBox{plot, RuledGrid::defaultPen()});

    // When there are no bars the slot is zero, which avoids dividing by zero.
    const double slot = bars.isEmpty() ? 0 : plot.width() / bars.size();
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double left = plot.left() + slot * i;
        const double value = std::isfinite(bars[i].percent) ? bars[i].percent : 0;
        // Non-finite and negative values get no box but keep their label. Values above the axis
        // are cut off at the top. Each bar fills the middle 60% of its slot.
        const double height = plot.height() * std::clamp(value, 0.0, maximum) / maximum;
        if (height > 0) {
            page.items.append(
                ReportBox{QRectF(left + slot * 0.2, plot.bottom() - height, slot * 0.6, height),
                          thin, QBrush(QColor(96, 96, 96))});
        }
        ReportText label{QRectF(left, plot.bottom() + 2, slot, kLabelHeight - 2), bars[i].label,
                         font, Qt::AlignHCenter | Qt::AlignTop};
        label.wordWrap = true;
        page.items.append(label);
    }
}

} // namespace components
