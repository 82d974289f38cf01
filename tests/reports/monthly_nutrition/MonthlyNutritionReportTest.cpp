/*
 * Checks the monthly nutrition report in two stages. compute turns the fixture's menus into a
 * MonthlyNutrition value holding the heading, totals and energy ratios. layout then turns that
 * value into a one-page ReportDocument, and the tests read its texts and rectangles. The expected
 * figures follow from MonthFixture's April data: for example, 450 kcal over four menu days gives
 * 112.5 kcal a day.
 */
#include "reports/monthly_nutrition/MonthlyNutritionReport.h"

#include "reports/totals/MonthFixture.h"

using namespace reports;

namespace {

class MonthlyNutritionReportTest : public MonthFixture {
protected:
    // As the title tests show, 0 as the first argument gives the ３歳以上 report and 1 gives the ３歳未満
    // one; rice is the home-rice grams and defaults to 0.
    MonthlyNutrition compute(int k2, const QDate& from, const QDate& to, int rice = 0)
    {
        return MonthlyNutritionReport::compute(session.aaa(), session.ahm(),
                                               TotalsRequest{from, to, k2, rice}, prompter);
    }
};

// The first text of a page that reads text.
components::ReportText textItem(const components::ReportDocument& doc, const QString& text)
{
    // Searches only page 0 and returns the first exact match. On a miss it records a non-fatal
    // failure and returns a default ReportText, so the later rect comparisons run against an empty
    // rectangle instead of stopping the test.
    for (const components::ReportItem& item : doc.page(0).items)
        if (const auto* t = std::get_if<components::ReportText>(&item); t && t->text == text)
            return *t;
    ADD_FAILURE() << text.toStdString() << " is not on the page";
    return {};
}

} // namespace

TEST_F(MonthlyNutritionReportTest, TitleBlockNamesTheTargetGroupPeriodAndInstitution)
{
    const MonthlyNutrition m = compute(0, day(4, 1), day(4, 30), 60);
    EXPECT_EQ(m.heading.title, u"月間平均栄養計算 ３歳以上"_s);
    EXPECT_EQ(m.heading.periodText, u"2024年04月01日～2024年04月30日"_s);
    EXPECT_EQ(m.heading.institutionName, u"すみれ保育園"_s);
    EXPECT_EQ(m.heading.seals[0], u"園長"_s);
    // The fixture's header row fills only two seals, so the third is empty.
    EXPECT_EQ(m.heading.seals[2], QString());
    EXPECT_EQ(m.ratios.riceGrams, 60);
}

TEST_F(MonthlyNutritionReportTest, UnderThreesIgnoreTheHomeRice)
{
    const MonthlyNutrition m = compute(1, day(4, 1), day(4, 30), 60);
    EXPECT_EQ(m.heading.title, u"月間平均栄養計算 ３歳未満"_s);
    // With 1 as the first argument, the 60 g of home rice is dropped: riceGrams is 0 and the
    // printed line reads 0 g.
    EXPECT_EQ(m.ratios.riceGrams, 0);
    const QStringList texts = MonthlyNutritionReport::layout(m).texts(0);
    EXPECT_TRUE(texts.contains(u"　　持参米  0 g"_s));
}

TEST_F(MonthlyNutritionReportTest, LayoutPrintsEveryRowOnOnePage)
{
    const components::ReportDocument doc =
        MonthlyNutritionReport::layout(compute(0, day(4, 1), day(4, 30), 60));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.orientation(), QPageLayout::Portrait);
    const QStringList t = doc.texts(0);
    // Two-line column headings come out as separate texts, so たんぱ/く質 g and 食物/繊維 g are checked in
    // halves; the percentages are the month's energy ratios with 60 g of rice, to one decimal.
    for (const QString& s : {u"園長"_s,
                             u"栄養士"_s,
                             u"月間平均栄養計算 ３歳以上"_s,
                             u"2024年04月01日～2024年04月30日"_s,
                             u"すみれ保育園"_s,
                             u"給与栄養量（一人１日平均）"_s,
                             u"たんぱ"_s,
                             u"く質 g"_s,
                             u"食物"_s,
                             u"繊維 g"_s,
                             u"米類"_s,
                             u"乳類"_s,
                             u"計"_s,
                             u"基準量"_s,
                             u"差異"_s,
                             u"達成率(%)"_s,
                             u"炭水化物エネルギー比"_s,
                             u"　（適正範囲 50-65%）"_s,
                             u"動物性たんぱく質比"_s,
                             u"脂肪エネルギー比"_s,
                             u"　（適正範囲 20-30%）"_s,
                             u"穀類エネルギー比"_s,
                             u"たんぱく質エネルギー比"_s,
                             u"　（適正範囲 13-20%）"_s,
                             u"　　持参米  60 g"_s,
                             u"75.4 %"_s,
                             u"28.2 %"_s,
                             u"10.5 %"_s,
                             u"82.4 %"_s,
                             u"13.3 %"_s})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();

    // The rows in order: group 0 (unnamed), 米類, 乳類, then the summary;
    // energy of the total "%2.1f", the others in the nutrient's format.
    const qsizetype rice = t.indexOf(u"米類"_s);
    // Rice gives 300 kcal and 10 g of protein over four menu days, which makes 75.0 and 2.5 a day.
    EXPECT_EQ(t.mid(rice, 3), (QStringList{u"米類"_s, u"75.0"_s, u"2.5"_s}));
    EXPECT_LT(rice, t.indexOf(u"乳類"_s));
    const qsizetype total = t.indexOf(u"計"_s);
    EXPECT_EQ(t.mid(total, 3), (QStringList{u"計"_s, u"112.5"_s, u"5.0"_s}));
    const qsizetype standard = t.indexOf(u"基準量"_s);
    EXPECT_EQ(t.mid(standard, 3), (QStringList{u"基準量"_s, u"450.0"_s, u"20.0"_s}));
    const qsizetype difference = t.indexOf(u"差異"_s);
    // Each difference is total minus standard: 112.5 - 450 = -337.5 and 5 - 20 = -15. Fat's
    // standard is 0, so its difference is its own 2.5.
    EXPECT_EQ(t.mid(difference, 4), (QStringList{u"差異"_s, u"-337.5"_s, u"-15.0"_s, u"2.5"_s}));
    // Fat has no standard: its ratio cell stays empty, so calcium's follows.
    const qsizetype ratio = t.indexOf(u"達成率(%)"_s);
    // Each ratio is total over standard: 112.5 / 450 and 5 / 20 both give 25.0.
    EXPECT_EQ(t.mid(ratio, 3), (QStringList{u"達成率(%)"_s, u"25.0"_s, u"25.0"_s}));
    // None of the later ratio cells prints a text, so the next text is the first energy-ratio
    // caption.
    EXPECT_EQ(t.at(ratio + 3), u"炭水化物エネルギー比"_s);
    // The chart labels its bars with the standards' names.
    EXPECT_TRUE(t.contains(u"熱量 kcal"_s));

    // Where they stand: the seals left of the title, the institution at the
    // right margin, the rows under their headings, each ratio right of its
    // caption and the chart below everything.
    const QRectF content = doc.contentRect();
    EXPECT_LT(textItem(doc, u"栄養士"_s).rect.right(),
              textItem(doc, u"月間平均栄養計算 ３歳以上"_s).rect.left());
    const components::ReportText institution = textItem(doc, u"すみれ保育園"_s);
    EXPECT_NEAR(institution.rect.right(), content.right(), 1);
    EXPECT_TRUE(institution.alignment & Qt::AlignRight);
    const components::ReportText energy = textItem(doc, u"75.0"_s);
    EXPECT_GT(energy.rect.top(), textItem(doc, u"Kcal"_s).rect.bottom());
    EXPECT_GT(energy.rect.left(), textItem(doc, u"米類"_s).rect.right());
    EXPECT_LT(energy.rect.right(), textItem(doc, u"たんぱ"_s).rect.left());
    const components::ReportText carbohydrate = textItem(doc, u"75.4 %"_s);
    EXPECT_GT(carbohydrate.rect.left(), textItem(doc, u"炭水化物エネルギー比"_s).rect.right());
    // The value sits by the lower edge of its caption, with its vertical centre within 12 of the
    // caption's bottom.
    EXPECT_NEAR(carbohydrate.rect.center().y(),
                textItem(doc, u"炭水化物エネルギー比"_s).rect.bottom(), 12);
    EXPECT_GT(textItem(doc, u"脂肪エネルギー比"_s).rect.left(), carbohydrate.rect.right());
    EXPECT_GT(textItem(doc, u"熱量 kcal"_s).rect.top(),
              textItem(doc, u"　　持参米  60 g"_s).rect.bottom());
    EXPECT_LT(textItem(doc, u"熱量 kcal"_s).rect.bottom(), content.bottom());
}

TEST_F(MonthlyNutritionReportTest, AMonthWithoutMenusIsAnEmptyReport)
{
    // June has no menus in the fixture, so nothing is totalled and no prompt is shown.
    const MonthlyNutrition m = compute(0, QDate(2024, 6, 1), QDate(2024, 6, 30), 60);
    EXPECT_TRUE(m.totals.groups.isEmpty());
    EXPECT_TRUE(prompter.shown().isEmpty());
    const components::ReportDocument doc = MonthlyNutritionReport::layout(m);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = doc.texts(0);
    // The summary rows are still printed, but with zeros: 計 is followed by 0.0, and the energy
    // ratios read 0.0 %.
    EXPECT_EQ(t.mid(t.indexOf(u"計"_s), 2), (QStringList{u"計"_s, u"0.0"_s}));
    EXPECT_TRUE(t.contains(u"0.0 %"_s));
}
