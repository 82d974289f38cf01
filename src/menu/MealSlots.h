#pragma once

#include "menu/MealSlot.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace menu {

// The head counts of a meal slot; empty stays NULL in kondateM2.
struct HeadCounts {
    std::optional<int> ninzu;  // 献立人数, planned
    std::optional<int> ninzu2; // 実食人数, actually eaten
    std::optional<int> ninzu3; // （うち職員人数）, staff among them (target group 0 only)
    std::optional<int> ninzu4; // 検食数, inspection meals (target group 0 only)
    bool operator==(const HeadCounts&) const = default;
};

// The meal slots of a menu day (kondateM2) as the menu screen shows them:
// the menu name and the head counts, and the carry-over of head counts when
// the meal type changes.
class MealSlots {
public:
    struct Contents {
        QString kondateMei;
        HeadCounts counts;
    };

    static bool exists(const QSqlDatabase& aaa, const MealSlot& slot);
    // Whether the menu day has any meal slot (days written by other programs
    // may have none).
    static bool dayHasSlots(const QSqlDatabase& aaa, int kondateId);
    // Empty when the slot does not exist.
    static std::optional<Contents> read(const QSqlDatabase& aaa, const MealSlot& slot);
    // Stores the four head counts of the slot as given.
    static void storeHeadCounts(const QSqlDatabase& aaa, const MealSlot& slot,
                                const HeadCounts& counts);

    // The meal type choice moves from `left` to meal type newK1 (same day
    // and target group). The head counts of the slot being left, as the
    // screen holds them, are stored; each field of the new slot that is
    // empty takes the left slot's value: Ninzu and Ninzu2 always, Ninzu3 and
    // Ninzu4 only for target group 0. One transaction. Returns the new
    // slot's contents, or empty when the day has no such slot (then only
    // the left slot's counts are stored).
    static std::optional<Contents> changeMealType(const QSqlDatabase& aaa, const MealSlot& left,
                                                  const HeadCounts& leftCounts, int newK1);
};

} // namespace menu
