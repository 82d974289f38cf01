#pragma once

#include <QVariantList>

namespace menu {

// A meal slot of a menu day: kondateM2's key. K1 is the meal type (0 to 2),
// K2 the target group (0: three years and over, 1: under three).
struct MealSlot {
    int kondateId = 0;
    int k1 = 0;
    int k2 = 0;

    // The key as bound parameters, in the order kondate_ID, K1, K2.
    QVariantList key() const { return {kondateId, k1, k2}; }
    bool operator==(const MealSlot&) const = default;
};

// The meal types and target groups the menu screen offers.
inline constexpr int kMealTypes = 3;
inline constexpr int kTargetGroups = 2;

} // namespace menu
