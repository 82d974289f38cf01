#include "menu/MealSlots.h"
#include "menu/MenuEntryFixture.h"

using namespace Qt::StringLiterals;
using menu::HeadCounts;
using menu::MealSlots;

namespace {

constexpr std::nullopt_t none = std::nullopt;

struct CarryCase {
    const char* name;
    int k2;
    HeadCounts left;     // as the screen holds them when the meal type changes
    HeadCounts before;   // the new slot's stored counts
    HeadCounts expected; // the new slot afterwards
};

class MealTypeChange : public MenuEntryTest, public ::testing::WithParamInterface<CarryCase> {};

} // namespace

TEST_P(MealTypeChange, CarriesHeadCountsOnlyIntoEmptyFields)
{
    const CarryCase& c = GetParam();
    const menu::MealSlot left{day, 0, c.k2};
    const menu::MealSlot next{day, 2, c.k2};
    MealSlots::storeHeadCounts(db, next, c.before);

    const std::optional<MealSlots::Contents> shown = MealSlots::changeMealType(db, left, c.left, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->counts, c.expected);
    EXPECT_EQ(MealSlots::read(db, next)->counts, c.expected);
    // The slot left keeps what was typed into it.
    EXPECT_EQ(MealSlots::read(db, left)->counts, c.left);
    // The slot of the other target group is not touched.
    EXPECT_EQ(MealSlots::read(db, {day, 2, 1 - c.k2})->counts, HeadCounts{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MealTypeChange,
    ::testing::Values(
        CarryCase{"overThreeIntoEmpty", 0, {40, 38, 3, 1}, {}, {40, 38, 3, 1}},
        CarryCase{"overThreeKeepsFilled", 0, {40, 38, 3, 1}, {35, none, 0, none}, {35, 38, 0, 1}},
        CarryCase{"underThreeLeavesStaffAlone", 1, {10, 9, 2, 1}, {}, {10, 9, none, none}},
        CarryCase{
            "emptyLeftCarriesNothing", 0, {}, {none, 20, none, none}, {none, 20, none, none}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuEntryTest, MealTypeChangeOnADayWithoutSlotsChangesNothing)
{
    exec("DELETE FROM kondateM2");
    EXPECT_FALSE(MealSlots::changeMealType(db, {day, 0, 0}, {40, 38, 3, 1}, 1));
    EXPECT_FALSE(MealSlots::dayHasSlots(db, day));
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateM2").toInt(), 0);
}
