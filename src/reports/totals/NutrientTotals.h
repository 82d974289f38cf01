#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace reports {

constexpr int kNutrientCount = 13;
using NutrientValues = std::array<double, kNutrientCount>;

// The nutrients of one food group, per person and day.
struct FoodGroupNutrients {
    int groupId = 0; // 0: foods without a group
    QString name;    // empty for group 0
    NutrientValues perDay{};
};

// One bar of the achievement chart: a standard's name and its ratio.
struct AchievementBar {
    QString label;
    std::optional<double> percent; // none where the standard is 0
};

// What the nutrient totals of a period print: the food groups, their total,
// the standards of the target group, the difference and the achievement
// ratio of each nutrient, in the order of the nutrient set.
struct NutrientTotals {
    int dayCount = 0;
    QList<FoodGroupNutrients> groups; // in group order
    NutrientValues totals{};
    NutrientValues standards{};
    NutrientValues differences{};
    std::array<std::optional<double>, kNutrientCount> ratios{}; // none where the standard is 0
    QList<AchievementBar> chart;                                // the standards in WG_ID order
};

// The number of menu days (kondateM rows) from `from` through `to`, whatever
// meals or target groups they hold: the divisor of every per-day average.
int countMenuDays(const QSqlDatabase& aaa, const QDate& from, const QDate& to);

// Totals the expanded period in W1TBL per food group into WTBL (per-day
// averages: sums divided by dayCount, or the sums when it is 0) and the one
// row of W2TBL: the total of every group (A), the standard of target group
// k2 (B: WG.S1 for 0, S2 for 1), total minus standard (C) and the
// achievement ratio in percent (D, left empty where the standard is 0).
// Nutrient n is paired with the WG row whose WG_ID is n − 1, so a missing
// row leaves its standard at 0 rather than shifting the later ones. The
// ratios go into WG.D for the chart. Both work tables are dropped, created
// and filled in one transaction; the period is whatever W1TBL holds, so the
// one-day, ten-day, monthly and annual totals all come through here.
NutrientTotals computeNutrientTotals(const QSqlDatabase& aaa, const QSqlDatabase& ahm, int k2,
                                     int dayCount);

} // namespace reports
