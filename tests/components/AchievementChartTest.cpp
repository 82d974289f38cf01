// The achievement chart: its scale and its bars.
#include "components/AchievementChart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace components;
using namespace Qt::StringLiterals;
using Bar = AchievementChart::Bar;

// Each case pairs a set of bars with the expected axis maximum and step. The step is computed from
// the maximum actually returned, so a wrong maximum also shows up as a step failure. For example,
// bars of 100 and 101 must give a scale of 120 in steps of 20, and a lone bar of 40 still gets a
// scale of 100.
TEST(AchievementChartTest, ScaleReachesTheTallestBarAndAlwaysHundred)
{
    struct Case {
        QList<Bar> bars;
        double maximum;
        double step;
    };
    const QList<Case> cases = {
        {{}, 100, 10},
        {{{u"a"_s, 40}}, 100, 10},
        {{{u"a"_s, 100}, {u"b"_s, 101}}, 120, 20},
        {{{u"a"_s, 187.5}}, 200, 20},
        {{{u"a"_s, 350}}, 350, 50},
        {{{u"a"_s, 2400}}, 2500, 500},
        // An empty ratio (a standard of 0) is no bar.
        {{{u"a"_s, std::nan("")}, {u"b"_s, 90}}, 100, 10},
    };
    for (const Case& c : cases) {
        const double maximum = AchievementChart::axisMaximum(c.bars);
        // The bar count is streamed so that a failing case can be told apart from the others.
        EXPECT_EQ(maximum, c.maximum) << c.bars.size();
        EXPECT_EQ(AchievementChart::axisStep(maximum), c.step) << maximum;
    }
}

TEST(AchievementChartTest, BarsStandInTheirSlotsWithHeightsInProportion)
{
    const QList<Bar> bars = {
        {u"エネルギー"_s, 100}, {u"たんぱく質"_s, 50}, {u"脂質"_s, -20}, {u"カルシウム"_s, 200}};
    ReportPage page;
    // The 36 pixels beyond the 400 × 200 plot are left for the axis and bar labels. With the scale
    // ending at 200, each percent is one pixel high, so ratios of 100, 50 and 200 give heights of
    // 100, 50 and 200.
    const QRectF rect(0, 0, 436, 236); // a plot of 400 × 200
    AchievementChart::print(page, rect, bars, QFont());

    QList<QRectF> filled;
    QStringList texts;
    // Only boxes with a brush count as bars, so unfilled frames and gridlines are left out. Every
    // text item is gathered, so both bar labels and axis labels can be checked.
    for (const ReportItem& item : page.items) {
        if (const auto* box = std::get_if<ReportBox>(&item);
            box && box->brush.style() != Qt::NoBrush)
            filled.append(box->rect);
        if (const auto* text = std::get_if<ReportText>(&item))
            texts.append(text->text);
    }
    // A negative ratio draws no bar; the scale ends at 200.
    ASSERT_EQ(filled.size(), 3);
    EXPECT_DOUBLE_EQ(filled[0].height(), 100);
    EXPECT_DOUBLE_EQ(filled[1].height(), 50);
    EXPECT_DOUBLE_EQ(filled[2].height(), 200);
    // Bars of different heights must share one baseline.
    EXPECT_DOUBLE_EQ(filled[0].bottom(), filled[2].bottom());
    // The third filled box is the 200 bar for カルシウム, and it must sit to the right of the 50 bar.
    EXPECT_GT(filled[2].left(), filled[1].right());
    // The skipped negative bar still prints its label.
    EXPECT_TRUE(texts.contains(u"脂質"_s));
    EXPECT_TRUE(texts.contains(u"200"_s));
    EXPECT_TRUE(texts.contains(u"0"_s));
}
