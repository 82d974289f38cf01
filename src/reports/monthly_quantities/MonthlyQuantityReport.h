#pragma once

#include "components/ReportDocument.h"
#include "reports/totals/ReportHeading.h"
#include "reports/totals/TotalsRequest.h"

#include <QList>
#include <array>
#include <optional>

namespace store {
class Prompter;
}

namespace reports {

constexpr int kMonthDays = 31;

// The grams per child of one food group on each day of the month.
struct FoodGroupQuantities {
    int groupId = 0; // 0: foods without a group
    QString name;
    std::array<std::optional<double>, kMonthDays> days{}; // by day of the month
    double total = 0;
    std::optional<double> average; // one decimal; none without menu days
    double standard = 0;           // the group's grams per child and day
    std::optional<double> ratio;   // average / standard in percent, one decimal
};

// Whole numbers per day of the lunch slot: the meals eaten, or the cost per
// child.
struct DailyRow {
    int id = 0;
    QString caption;
    std::array<std::optional<qint64>, kMonthDays> days{};
    qint64 total = 0;
    std::optional<double> average; // none without menu days
};

// Everything the monthly food quantity report prints.
struct MonthlyQuantities {
    ReportHeading heading;
    int dayCount = 0;
    std::array<QString, kMonthDays> dayHeadings; // "01 水", empty past the end
    QList<FoodGroupQuantities> groups;           // in group order
    std::array<DailyRow, 2> dailyRows;           // 給食延べ食数, 一人当たり金額
};

// The monthly food quantity report "月間食量集計": per food group the grams
// per child served on each day of the month, the total, the daily average
// and its ratio to the group's standard; then, on a sheet of its own, the
// meals served and the cost per child of each day. A4 landscape.
class MonthlyQuantityReport {
public:
    // Expands the period into W1TBL, counts its menu days, fills W3TBL from
    // the lunch slots of the target group and WMMTBL from W1TBL. Values are
    // filed by day of the month only, so a period that crosses a month end
    // adds the 5th of both months into one column. A period without menus
    // gives the empty report, not an error.
    static MonthlyQuantities compute(const QSqlDatabase& aaa, const QSqlDatabase& ahm,
                                     const TotalsRequest& request, store::Prompter& prompter);
    static components::ReportDocument layout(const MonthlyQuantities& report);

    // Heading i (0 … 30): day i + 1 as two digits, a blank and the weekday
    // in the start date's month, up to the end date's day of the month;
    // empty where that date does not exist or lies past the end day.
    static std::array<QString, kMonthDays> dayHeadings(const QDate& from, const QDate& to);
    // Every figure of the report: "#,#" (thousands, no decimals, zero blank).
    static QString number(const std::optional<double>& value);
};

} // namespace reports
