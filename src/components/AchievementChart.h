#pragma once

#include "components/ReportDocument.h"

namespace components {

// The achievement chart of the nutrition reports: one upright bar per
// nutrient, its height the achievement ratio in percent, labelled with the
// nutrient's name below; monochrome, no legend and no values on the bars.
// The value axis has rules and numbers every step, up to the first step at
// or above the tallest bar (at least 100 %), so 100 % is always on the scale.
class AchievementChart {
public:
    struct Bar {
        QString label;
        double percent = 0;
    };

    // The top of the value axis and its step for these bars.
    static double axisMaximum(const QList<Bar>& bars);
    static double axisStep(double maximum);

    // Adds the chart, filling rect (design pixels on the page), to page.
    static void print(ReportPage& page, const QRectF& rect, const QList<Bar>& bars,
                      const QFont& font);

    static constexpr double kAxisWidth = 36;   // numbers left of the plot
    static constexpr double kLabelHeight = 30; // names under the plot
};

} // namespace components
