/*
 * Checks copying the menu of slot (day, 1, 0) into slot (day, 1, 1) with UnderThreeCopy. This
 * covers the percentage arithmetic, reading a percentage from text, the two quantity choices, the
 * question asked before replacing existing dishes, and rollback when an insert fails. It also
 * checks UnderThreeSettings, which keeps the percentage and the automatic flag in PM7 and PM8 of
 * HeadM in the ahm database.
 */
#include "menu/UnderThreeCopy.h"
#include "menu/FoodLines.h"
#include "menu/MenuDishes.h"
#include "menu/MenuEntryFixture.h"
#include "menu/UnderThreeSettings.h"
#include "store/Prompter.h"
#include "store/StoreError.h"

using namespace Qt::StringLiterals;
using menu::FoodLines;
using menu::MealSlot;
using menu::MenuDishes;
using menu::UnderThreeCopy;
using store::Answer;
using store::ScriptedPrompter;
using Quantities = menu::UnderThreeCopy::Quantities;

TEST(UnderThreeCopyArithmetic, ScalesAndRoundsHalfUpToATenthOfAGram)
{
    struct Case {
        int percent;
        std::optional<double> source;
        std::optional<double> expected;
    };
    // Worked cases: 70 × 0.85 = 59.5, and 33 × 0.85 = 28.05 rounds up to 28.1. 0.425 → 0.4 and
    // 0.85 → 0.9. At 100 %, 12.34 → 12.3, and 0 % gives 0.0; no source quantity stays empty.
    for (const Case& c :
         {Case{85, 70, 59.5}, Case{85, 33, 28.1}, Case{85, 0.5, 0.4}, Case{85, 1, 0.9},
          Case{100, 12.34, 12.3}, Case{0, 50, 0.0}, Case{85, std::nullopt, std::nullopt}})
        EXPECT_EQ(UnderThreeCopy::scaled(c.percent, c.source), c.expected)
            << c.percent << " % of " << c.source.value_or(-1);
}

TEST(UnderThreeCopyArithmetic, PercentEditReadsAWholeNumberOrZero)
{
    // Surrounding spaces are ignored. Empty text, letters, decimals, negatives, 1000 and
    // full-width digits all read as 0.
    const QList<std::pair<QString, int>> cases{{u"85"_s, 85}, {u" 90 "_s, 90}, {u"100"_s, 100},
                                               {u""_s, 0},    {u"abc"_s, 0},   {u"8.5"_s, 0},
                                               {u"-5"_s, 0},  {u"1000"_s, 0},  {u"８５"_s, 0}};
    for (const auto& [text, percent] : cases)
        EXPECT_EQ(UnderThreeCopy::percentFromText(text), percent) << text.toStdString();
}

namespace {

// The lunch over threes: ご飯 with 70 g instead of the recipe's 50 and
// 味噌汁 from its recipe plus a hand-added 33 g of milk (SubNo 40).
class UnderThreeCopyTest : public MenuEntryTest {
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        source = {day, 1, 0};
        target = {day, 1, 1};
        ScriptedPrompter quiet;
        // The prompter has no answers; none is needed because the slot is empty.
        MenuDishes::addDish(db, source, u"1101"_s, quiet);
        MenuDishes::addDish(db, source, u"2101"_s, quiet);
        // Rice is overridden to 70 g, and the milk added by addFood lands at SubNo 40 with 33 g.
        FoodLines::setQuantity(db, source, u"1101"_s, 10, 70.0);
        FoodLines::addFood(db, source, u"2101"_s, u"13003"_s);
        FoodLines::setQuantity(db, source, u"2101"_s, 40, 33.0);
        // This snapshot checks that no copy changes the source slot.
        sourceLines = lines(source);
    }

    MealSlot source;
    MealSlot target;
    QStringList sourceLines;
};

} // namespace

TEST_F(UnderThreeCopyTest, QuantitiesFollowTheAutomaticChoice)
{
    struct Case {
        Quantities quantities;
        QStringList expected;
    };
    for (const Case& c :
         {Case{Quantities::Scaled,
               {u"1101|10|01083|59.5"_s, u"2101|10|04032|25.5"_s, u"2101|20|17045|6.8"_s,
                u"2101|30|09045|0.9"_s, u"2101|40|13003|28.1"_s}},
          // The recipe's Suryo2 where the recipe has the line (みそ has none:
          // empty), the over-three quantity for the hand-added milk.
          Case{Quantities::FromRecipe,
               {u"1101|10|01083|42.5"_s, u"2101|10|04032|25"_s, u"2101|20|17045|-"_s,
                u"2101|30|09045|1"_s, u"2101|40|13003|33"_s}}}) {
        // The target's lines and dishes are cleared before each case, so there is nothing to
        // replace and no question.
        exec("DELETE FROM kondateD WHERE K2=1");
        exec("DELETE FROM kondateM3 WHERE K2=1");
        ScriptedPrompter prompter;
        // Scaled applies 85 % to each over-three quantity: 30 → 25.5, 8 → 6.8, 1 → 0.9.
        ASSERT_TRUE(UnderThreeCopy::run(db, day, 1, 85, c.quantities, prompter));
        EXPECT_TRUE(prompter.shown().isEmpty()); // nothing to replace: no question
        EXPECT_EQ(lines(target), c.expected);
        EXPECT_EQ(MenuDishes::dishes(db, target), MenuDishes::dishes(db, source));
        EXPECT_EQ(
            value("SELECT kondateMei FROM kondateM2 WHERE kondate_ID=? AND K1=1 AND K2=1", {day})
                .toString(),
            u"ご飯,味噌汁,"_s);
        EXPECT_EQ(lines(source), sourceLines);
    }
}

TEST_F(UnderThreeCopyTest, DishesAlreadyThereAreReplacedOnlyAfterYes)
{
    ScriptedPrompter quiet;
    // The target already holds 3201 and 2101, plus an extra spinach line, so run must ask before
    // replacing them.
    MenuDishes::addDish(db, target, u"3201"_s, quiet);
    MenuDishes::addDish(db, target, u"2101"_s, quiet);
    FoodLines::addFood(db, target, u"2101"_s, u"06267"_s); // SubNo 40, no quantity
    const QStringList before = lines(target);

    ScriptedPrompter no({Answer::No});
    // With No, run returns false after one question and leaves the target lines untouched.
    EXPECT_FALSE(UnderThreeCopy::run(db, day, 1, 85, Quantities::Scaled, no));
    EXPECT_EQ(no.shown(), QStringList{u"現在のデータを削除して、複写してもいいですか。"_s});
    EXPECT_EQ(lines(target), before);

    ScriptedPrompter yes;
    // An empty script lets the copy go ahead here; the old dishes are replaced by the source's
    // two.
    EXPECT_TRUE(UnderThreeCopy::run(db, day, 1, 85, Quantities::Scaled, yes));
    // おひたし and the old 味噌汁 went with their lines.
    EXPECT_EQ(rows("SELECT Ryori_ID FROM kondateM3 WHERE K2=1 ORDER BY Ryori_ID"),
              (QStringList{u"1101"_s, u"2101"_s}));
    EXPECT_EQ(lines(target).last(), u"2101|40|13003|28.1"_s);
    EXPECT_EQ(lines(target).size(), 5);
}

TEST_F(UnderThreeCopyTest, AFailedCopyLeavesTheUnderThreeSlotAsItWas)
{
    ScriptedPrompter quiet;
    MenuDishes::addDish(db, target, u"3201"_s, quiet);
    const QStringList before = lines(target);
    // The trigger refuses only the target's milk line, the last one copied. The unchanged target,
    // with 3201 still present, shows the earlier deletions were undone.
    exec("CREATE TRIGGER refuse_milk BEFORE INSERT ON kondateD "
         "WHEN NEW.K2=1 AND NEW.Syoku_ID='13003' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ScriptedPrompter yes;
    EXPECT_THROW(UnderThreeCopy::run(db, day, 1, 85, Quantities::Scaled, yes), store::StoreError);
    EXPECT_EQ(lines(target), before);
    EXPECT_EQ(rows("SELECT Ryori_ID FROM kondateM3 WHERE K2=1"), QStringList{u"3201"_s});
}

TEST_F(MenuEntryTest, UnderThreeSettingsAreFilledOnceAndKeptAfterwards)
{
    using menu::UnderThreeSettings;
    const QSqlDatabase ahm = session->ahm();
    auto stored = [&] {
        return store::Sql::scalar(ahm, u"SELECT IFNULL(PM7, '-') || '|' || IFNULL(PM8, '-') "
                                       u"FROM HeadM"_s)
            .toString();
    };
    // No settings row yet: the defaults are written and する is chosen.
    UnderThreeSettings s = UnderThreeSettings::open(ahm);
    EXPECT_EQ(s.percent, 85);
    EXPECT_TRUE(s.automatic);
    EXPECT_EQ(stored(), u"85|1"_s);

    UnderThreeSettings::storePercent(ahm, 80);
    UnderThreeSettings::storeAutomatic(ahm, false);
    s = UnderThreeSettings::open(ahm);
    EXPECT_EQ(s.percent, 80);
    EXPECT_FALSE(s.automatic);
    EXPECT_EQ(stored(), u"80|0"_s);

    // A cleared percentage is filled again at the next opening, with する.
    UnderThreeSettings::storePercent(ahm, std::nullopt);
    // Clearing the percentage alone also resets the flag to true on the next open. The single
    // HeadM row is reused, not added to.
    s = UnderThreeSettings::open(ahm);
    EXPECT_EQ(s.percent, 85);
    EXPECT_TRUE(s.automatic);
    EXPECT_EQ(store::Sql::scalar(ahm, u"SELECT COUNT(*) FROM HeadM"_s).toInt(), 1);
}

TEST_F(UnderThreeCopyTest, ADayWithoutTheUnderThreeSlotGetsNoDishes)
{
    // Without the target slot's kondateM2 row, run returns false and writes no dish into
    // kondateM3.
    exec("DELETE FROM kondateM2 WHERE K1=1 AND K2=1");
    ScriptedPrompter prompter;
    EXPECT_FALSE(UnderThreeCopy::run(db, day, 1, 85, Quantities::Scaled, prompter));
    EXPECT_TRUE(rows("SELECT Ryori_ID FROM kondateM3 WHERE K2=1").isEmpty());
}
