#pragma once

#include <QDate>

namespace reports {

// What a totals report is asked for: the dates (both included), the target
// group (0 three years and over, 1 under three) and, for the nutrition
// report, the cooked rice the children bring from home, grams per day.
struct TotalsRequest {
    QDate from;
    QDate to;
    int targetGroup = 0;
    int riceGrams = 0;
};

} // namespace reports
