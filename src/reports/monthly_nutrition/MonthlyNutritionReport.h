#pragma once

#include "components/ReportDocument.h"
#include "reports/totals/EnergyRatios.h"
#include "reports/totals/NutrientTotals.h"
#include "reports/totals/ReportHeading.h"
#include "reports/totals/TotalsRequest.h"

namespace store {
class Prompter;
}

namespace reports {

// Everything the monthly nutrition report prints.
struct MonthlyNutrition {
    ReportHeading heading;
    NutrientTotals totals;
    EnergyRatios ratios;
};

// The monthly nutrition report "月間栄養計算": what the menus of a period
// supplied per child and day, per food group and in total, against the
// target group's standards, with the energy ratios and the chart of the
// achievement ratios. A4 portrait.
class MonthlyNutritionReport {
public:
    // Expands the period into W1TBL, counts its menu days and fills WTBL,
    // W2TBL and WG.D. The rice counts only for target group 0. A period
    // without menus gives the empty report, not an error.
    static MonthlyNutrition compute(const QSqlDatabase& aaa, const QSqlDatabase& ahm,
                                    const TotalsRequest& request, store::Prompter& prompter);
    static components::ReportDocument layout(const MonthlyNutrition& report);

    // The display pattern of nutrient n (0 … 12).
    static QString nutrientFormat(int n);
    // The energy ratio as printed: "%.1f" and " %".
    static QString ratioText(double percent);
};

} // namespace reports
