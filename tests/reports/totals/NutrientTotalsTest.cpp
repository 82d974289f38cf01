/*
 * Checks computeNutrientTotals after menu expansion: each food group's daily average per nutrient,
 * the day totals compared with the WG standards, the chart bars, and the WTBL and W2TBL work
 * tables it fills. countMenuDays is checked as well. The helper expands the menus for its first
 * argument and period, then totals them over that period's menu-day count.
 */
#include "reports/totals/NutrientTotals.h"

#include "menu/NutrientExpansion.h"
#include "reports/totals/MonthFixture.h"

using reports::computeNutrientTotals;
using reports::countMenuDays;

namespace {

class NutrientTotalsTest : public MonthFixture {
protected:
    reports::NutrientTotals totalsOf(int k2, const QDate& from, const QDate& to)
    {
        menu::NutrientExpansion::expandMenus(session.aaa(), session.ahm(), k2, from, to, prompter);
        return computeNutrientTotals(session.aaa(), session.ahm(), k2,
                                     countMenuDays(session.aaa(), from, to));
    }
};

} // namespace

TEST_F(NutrientTotalsTest, DayCountTakesMenuDatesOfEitherTargetGroup)
{
    // The 3rd holds only an under-three menu and still counts.
    EXPECT_EQ(countMenuDays(session.aaa(), day(4, 1), day(4, 30)), 4);
    // A single-day period counts that day, while the 4th to the 29th of April holds no menu date.
    EXPECT_EQ(countMenuDays(session.aaa(), day(4, 3), day(4, 3)), 1);
    EXPECT_EQ(countMenuDays(session.aaa(), day(4, 4), day(4, 29)), 0);
}

TEST_F(NutrientTotalsTest, GroupsAreAveragedOverTheMenuDaysAndComparedWithTheStandards)
{
    const reports::NutrientTotals t = totalsOf(0, day(4, 1), day(4, 30));
    EXPECT_EQ(t.dayCount, 4);
    // Foods without a group (ホウレンソウ, X0001) go to group 0, unnamed.
    ASSERT_EQ(t.groups.size(), 3);
    EXPECT_EQ(t.groups[0].groupId, 0);
    EXPECT_EQ(t.groups[0].name, QString());
    // Group 0's energy is 10 kcal from 50 g of ホウレンソウ plus 20 kcal from 20 g of X0001: 30 over
    // four days.
    EXPECT_DOUBLE_EQ(t.groups[0].perDay[0], 30.0 / 4);
    EXPECT_EQ(t.groups[1].name, u"米類"_s);
    EXPECT_DOUBLE_EQ(t.groups[1].perDay[0], 300.0 / 4);
    EXPECT_DOUBLE_EQ(t.groups[1].perDay[3], 60.0 / 4);
    EXPECT_EQ(t.groups[2].name, u"乳類"_s);
    // 200 g of ギュウニュウ at 4 g of protein per 100 g gives 8 g, which is 2 a day.
    EXPECT_DOUBLE_EQ(t.groups[2].perDay[1], 8.0 / 4);

    // The day totals add up the groups: 450 kcal / 4 = 112.5, and 20 g of protein / 4 = 5.
    EXPECT_DOUBLE_EQ(t.totals[0], 112.5);
    EXPECT_DOUBLE_EQ(t.totals[1], 5);
    EXPECT_DOUBLE_EQ(t.standards[0], 450);
    EXPECT_DOUBLE_EQ(t.differences[0], 112.5 - 450);
    EXPECT_DOUBLE_EQ(t.ratios[0].value_or(-1), 25);
    EXPECT_DOUBLE_EQ(t.ratios[1].value_or(-1), 25);
    // No standard, no ratio: fat's standard is 0, calcium has no WG row.
    EXPECT_FALSE(t.ratios[2].has_value());
    EXPECT_FALSE(t.ratios[4].has_value());
    EXPECT_DOUBLE_EQ(t.differences[2], 2.5);

    // The work tables hold the same, under their stored names.
    EXPECT_DOUBLE_EQ(work(u"SELECT A01 FROM WTBL WHERE SyokuGun_ID=1"_s).toDouble(), 75);
    EXPECT_EQ(work(u"SELECT SyokuGunMei FROM WTBL WHERE SyokuGun_ID=14"_s).toString(), u"乳類"_s);
    // Column numbers run one above the nutrient index: A01 matches totals[0], B02 standards[1],
    // C01 differences[0] and D02 ratios[1], while D03 is NULL for fat's missing ratio.
    EXPECT_EQ(work(u"SELECT COUNT(*) FROM W2TBL"_s).toInt(), 1);
    EXPECT_TRUE(work(u"SELECT No FROM W2TBL"_s).isNull());
    EXPECT_DOUBLE_EQ(work(u"SELECT A01 FROM W2TBL"_s).toDouble(), 112.5);
    EXPECT_DOUBLE_EQ(work(u"SELECT B02 FROM W2TBL"_s).toDouble(), 20);
    EXPECT_DOUBLE_EQ(work(u"SELECT C01 FROM W2TBL"_s).toDouble(), -337.5);
    EXPECT_DOUBLE_EQ(work(u"SELECT D02 FROM W2TBL"_s).toDouble(), 25);
    EXPECT_TRUE(work(u"SELECT D03 FROM W2TBL"_s).isNull());

    // The chart: one bar per standard, its ratio also in WG.D.
    ASSERT_EQ(t.chart.size(), 3);
    EXPECT_EQ(t.chart[1].label, u"たんぱく質 g"_s);
    EXPECT_DOUBLE_EQ(t.chart[1].percent.value_or(-1), 25);
    EXPECT_FALSE(t.chart[2].percent.has_value());
    EXPECT_DOUBLE_EQ(data(u"SELECT D FROM WG WHERE WG_ID=0"_s).toDouble(), 25);
    EXPECT_TRUE(data(u"SELECT D FROM WG WHERE WG_ID=2"_s).isNull());
}

TEST_F(NutrientTotalsTest, UnderThreesTakeTheSecondStandard)
{
    const reports::NutrientTotals t = totalsOf(1, day(4, 1), day(4, 30));
    // 90 + 30 kcal over 4 days against S2: energy 0 (no ratio), protein 10.
    EXPECT_DOUBLE_EQ(t.totals[0], 30);
    EXPECT_FALSE(t.ratios[0].has_value());
    EXPECT_DOUBLE_EQ(t.totals[1], 1.25);
    // 5 g of protein over four days is 1.25 g a day; against 10 g that is 12.5 %.
    EXPECT_DOUBLE_EQ(t.ratios[1].value_or(-1), 12.5);
}

TEST_F(NutrientTotalsTest, APeriodWithoutMenusGivesNoGroupsAndMinusTheStandards)
{
    const reports::NutrientTotals t = totalsOf(0, day(4, 4), day(4, 29));
    EXPECT_EQ(t.dayCount, 0);
    EXPECT_TRUE(t.groups.isEmpty());
    EXPECT_DOUBLE_EQ(t.totals[0], 0);
    EXPECT_DOUBLE_EQ(t.differences[0], -450);
    // With no menus every total is 0, so each difference is minus its standard and the energy
    // ratio is 0 / 450 = 0. WTBL stays empty while W2TBL keeps its one row.
    EXPECT_DOUBLE_EQ(t.ratios[0].value_or(-1), 0);
    EXPECT_EQ(work(u"SELECT COUNT(*) FROM WTBL"_s).toInt(), 0);
    EXPECT_EQ(work(u"SELECT COUNT(*) FROM W2TBL"_s).toInt(), 1);
}

TEST_F(NutrientTotalsTest, WorkTablesHaveTheirStoredLayout)
{
    totalsOf(0, day(4, 1), day(4, 30));
    const auto block = [](char16_t letter) {
        QStringList fields;
        for (int n = 0; n <= 13; ++n)
            fields << u"%1%2"_s.arg(QChar(letter)).arg(n, 2, 10, QChar(u'0'));
        return fields;
    };
    EXPECT_EQ(store::Sql::fieldNames(session.ahm(), u"WTBL"_s),
              QStringList{u"SyokuGun_ID"_s} + block(u'A') + QStringList{u"SyokuGunMei"_s});
    EXPECT_EQ(store::Sql::fieldNames(session.ahm(), u"W2TBL"_s),
              QStringList{u"No"_s} + block(u'A') + block(u'B') + block(u'C') + block(u'D'));
}
