/*
 * Checks EnergyRatios in three parts: how food codes are classified, how the home-rice text is
 * parsed, and the percentages derived from the month's expanded menus, both with and without added
 * rice.
 */
#include "reports/totals/EnergyRatios.h"

#include "menu/NutrientExpansion.h"
#include "reports/totals/MonthFixture.h"
#include "reports/totals/NutrientTotals.h"

using namespace reports;

TEST(EnergyRatios, FoodCodesAreAnimalOrCerealByTheirNumber)
{
    struct Case {
        const char* code;
        bool animal, cereal;
    };
    // The cases fix the edges: 10000 to 13999 count as animal, and 01000 and 01088 as cereal.
    // 02000, 09999, 14000, the non-numeric code and the empty code are neither.
    for (const Case& c :
         {Case{"10005", true, false}, Case{"10000", true, false}, Case{"13999", true, false},
          Case{"14000", false, false}, Case{"09999", false, false}, Case{"01088", false, true},
          Case{"01000", false, true}, Case{"02000", false, false}, Case{"X0001", false, false},
          Case{"", false, false}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(isAnimalFood(QString::fromLatin1(c.code)), c.animal);
        EXPECT_EQ(isCereal(QString::fromLatin1(c.code)), c.cereal);
    }
}

TEST(EnergyRatios, RiceTextIsWholeGramsOrNothing)
{
    struct Case {
        const char* text;
        int grams;
    };
    // Only a positive whole number, with spaces trimmed, is taken; decimals, negatives, letters
    // and empty text all give 0.
    for (const Case& c : {Case{"60", 60}, Case{" 60 ", 60}, Case{"", 0}, Case{"abc", 0},
                          Case{"6.5", 0}, Case{"-5", 0}, Case{"0", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(riceGramsFromText(QString::fromUtf8(c.text)), c.grams);
    }
}

class EnergyRatiosTest : public MonthFixture {
protected:
    EnergyRatios ratios(const QDate& from, const QDate& to, int rice)
    {
        // computeEnergyRatios receives only session.ahm() and the day count, so the expansion for
        // the period runs first.
        menu::NutrientExpansion::expandMenus(session.aaa(), session.ahm(), 0, from, to, prompter);
        return computeEnergyRatios(session.ahm(), countMenuDays(session.aaa(), from, to), rice);
    }
};

TEST_F(EnergyRatiosTest, RatiosOfTheMonthWithAndWithoutHomeRice)
{
    // Per day: 112.5 kcal, 5 g protein (2 g animal), 2.5 g fat, 17.875 g
    // carbohydrate, 75 kcal of cereal. 60 g of rice add 100.8 kcal (100.909
    // in the carbohydrate ratio), 2.1 g protein and 22.364 g carbohydrate.
    struct Case {
        int rice;
        double carbohydrate, animal, fat, cereal, protein;
    };
    // Without rice: 17.875 g of carbohydrate at 4 kcal over 112.5 kcal is 63.56 %. 2 of the 5 g of
    // protein are animal, which is 40 %. 2.5 g of fat at 9 kcal is 20 %, and 75 of the 112.5 kcal
    // from cereal is 66.67 %.
    for (const Case& c : {Case{0, 63.5556, 40.0, 20.0, 66.6667, 17.7778},
                          Case{60, 75.4207, 28.1690, 10.5485, 82.4191, 13.3146}}) {
        SCOPED_TRACE(c.rice);
        const EnergyRatios r = ratios(QDate(2024, 4, 1), QDate(2024, 4, 30), c.rice);
        EXPECT_EQ(r.riceGrams, c.rice);
        EXPECT_NEAR(r.carbohydrate, c.carbohydrate, 1e-4);
        EXPECT_NEAR(r.animalProtein, c.animal, 1e-4);
        EXPECT_NEAR(r.fat, c.fat, 1e-4);
        EXPECT_NEAR(r.cereal, c.cereal, 1e-4);
        EXPECT_NEAR(r.protein, c.protein, 1e-4);
    }
}

TEST_F(EnergyRatiosTest, NoEnergyGivesZeroRatiosEvenWithRice)
{
    // From the 4th to the 29th of April there is no menu and so no energy; every ratio is 0, and
    // the 60 g of rice changes nothing.
    const EnergyRatios r = ratios(QDate(2024, 4, 4), QDate(2024, 4, 29), 60);
    for (double v : {r.carbohydrate, r.animalProtein, r.fat, r.cereal, r.protein})
        EXPECT_EQ(v, 0);
}
