#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace store {
class Prompter;
}

namespace menu {

// The nutrient expansion that every report starts from: the menus of a date
// range, one row per food line, with the food's nutrients scaled to the
// quantity per person and the slot's totals, written to the work table
// W1TBL of the settings database.
class NutrientExpansion {
public:
    static constexpr int kBothTargets = -1;

    // The thirteen nutrient columns of SyokuM and W1TBL, in the order of the
    // nutrient set (energy first, potassium last).
    static const QStringList& nutrientColumns();

    // Drops and creates W1TBL in ahm and fills it with the food lines of the
    // menu days from `from` through `to` (both included) of target group k2
    // (0 or 1, or kBothTargets for both), every meal type. A nutrient is its
    // value per 100 g / 100 × Suryo, empty counting as 0; Soryou = Ninzu ×
    // Suryo; Soryou2 grosses Soryou up by the waste rate (a waste of 100 %
    // counts as none). Lines whose food or dish is missing from the masters
    // still give a row, with empty names and no nutrients. Nothing is
    // rounded. The menus are read first and the table is written in one
    // transaction. When the menus cannot be read, the user is told through
    // the prompter and W1TBL is left empty. Returns the number of rows.
    static int expandMenus(const QSqlDatabase& aaa, const QSqlDatabase& ahm, int k2,
                           const QDate& from, const QDate& to, store::Prompter& prompter);

    // The expansion query itself, read to the end without writing anything:
    // the yardstick of the expansion's speed. Returns the rows read.
    static int readExpansionQuery(const QSqlDatabase& aaa, int k2, const QDate& from,
                                  const QDate& to);
};

} // namespace menu
