#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>
#include <array>
#include <optional>

namespace store {
class Prompter;
}

namespace menu {

// The trial calculation of the menu entry screen: one day's menus of one
// target group, all meal types together, against the nutrient standards.
// Leaves the expansion in W1TBL and the four summary rows in W2TBL
// (No 0 "合　計", 1 "基準量", 2 "差　異", 3 "比　率"; columns A00…A12 in
// the order of the nutrient set), both in the settings database.
class TrialCalculation {
public:
    using Values = std::array<double, 13>;
    struct Summary {
        Values totals{};
        Values standards{};
        Values differences{};
        // Percent of the standard; none where the standard is 0.
        std::array<std::optional<double>, 13> ratios{};
        int rows = 0; // W1TBL rows of the day
    };

    // One row of the expansion as the detail grid shows it.
    struct DetailLine {
        QString syokuId;
        QString syokuMei;
        QVariant suryo; // empty stays empty
        Values nutrients{};
    };

    // k2 is the target group (0 or 1): the standard of nutrient n is WG.S1
    // or WG.S2 of the WG row with WG_ID n; a missing row counts as 0.
    static Summary calculate(const QSqlDatabase& aaa, const QSqlDatabase& ahm, int k2,
                             const QDate& day, store::Prompter& prompter);

    // The rows of W1TBL in key order (meal type, target group, dish, line).
    static QList<DetailLine> detailLines(const QSqlDatabase& ahm);
};

} // namespace menu
