/*
 * Checks the monthly quantity report. compute totals grams per food group and day of the month,
 * plus meal counts and cost per child, into a MonthlyQuantities value; it also writes them into
 * the WMMTBL and W3TBL work tables of session.ahm(). layout spreads that value over two landscape
 * sheets, and dayHeadings labels the day columns. Day columns are indexed by day of the month
 * minus one, whatever the month. The helper passes 60 g of home rice on every call.
 */
#include "reports/monthly_quantities/MonthlyQuantityReport.h"

#include "reports/totals/MonthFixture.h"

using namespace reports;

namespace {

class MonthlyQuantityReportTest : public MonthFixture {
protected:
    MonthlyQuantities compute(int k2, const QDate& from, const QDate& to)
    {
        return MonthlyQuantityReport::compute(session.aaa(), session.ahm(),
                                              TotalsRequest{from, to, k2, 60}, prompter);
    }
};

} // namespace

TEST_F(MonthlyQuantityReportTest, GramsPerGroupAndDayAgainstTheGroupStandard)
{
    const MonthlyQuantities m = compute(0, day(4, 1), day(4, 30));
    EXPECT_EQ(m.heading.title, u"月間食量集計 ３歳以上"_s);
    // The four menu days are the 1st, 2nd, 3rd and 30th; averages divide by this count, not by the
    // number of days a group has values.
    EXPECT_EQ(m.dayCount, 4);
    ASSERT_EQ(m.groups.size(), 3);
    // Group 0: ホウレンソウ 50 g and X0001 20 g on the 2nd; no standard.
    EXPECT_EQ(m.groups[0].groupId, 0);
    EXPECT_DOUBLE_EQ(m.groups[0].days[1].value_or(-1), 70);
    // 70 g over four menu days gives 17.5; group 0 has no standard, so it has no ratio.
    EXPECT_DOUBLE_EQ(m.groups[0].average.value_or(-1), 17.5);
    EXPECT_FALSE(m.groups[0].ratio.has_value());
    // 米類: 50 g on the 1st and 2nd, 25 g a day against 20 g.
    EXPECT_EQ(m.groups[1].name, u"米類"_s);
    EXPECT_DOUBLE_EQ(m.groups[1].days[0].value_or(-1), 50);
    // The 3rd holds only an under-three menu, so this cell has no value rather than 0.
    EXPECT_FALSE(m.groups[1].days[2].has_value());
    EXPECT_DOUBLE_EQ(m.groups[1].total, 100);
    EXPECT_DOUBLE_EQ(m.groups[1].standard, 20);
    // The ratio is the average over the standard: 100 g / 4 days = 25 g, and 25 against S1's 20
    // gives 125 %.
    EXPECT_DOUBLE_EQ(m.groups[1].ratio.value_or(-1), 125);
    // 乳類: the snack of the 30th counts too.
    EXPECT_DOUBLE_EQ(m.groups[2].days[29].value_or(-1), 100);
    // Two 100 g servings over four days make 50 g a day; against a standard of 100 g that is 50 %.
    EXPECT_DOUBLE_EQ(m.groups[2].ratio.value_or(-1), 50);

    // The same figures land in WMMTBL: day 2 under A02, 乳類's 200 g under kei, 米類's standard under
    // kijun, and NULL under koseihi where there is no ratio.
    EXPECT_DOUBLE_EQ(work(u"SELECT A02 FROM WMMTBL WHERE SyokuGun_ID=0"_s).toDouble(), 70);
    EXPECT_DOUBLE_EQ(work(u"SELECT kei FROM WMMTBL WHERE SyokuGun_ID=14"_s).toDouble(), 200);
    EXPECT_DOUBLE_EQ(work(u"SELECT kijun FROM WMMTBL WHERE SyokuGun_ID=1"_s).toDouble(), 20);
    EXPECT_TRUE(work(u"SELECT koseihi FROM WMMTBL WHERE SyokuGun_ID=0"_s).isNull());
    EXPECT_EQ(work(u"SELECT SyokuGunMei FROM WMMTBL WHERE SyokuGun_ID=1"_s).toString(), u"米類"_s);
}

TEST_F(MonthlyQuantityReportTest, MealsAndCostPerChildOfTheLunchSlots)
{
    const MonthlyQuantities m = compute(0, day(4, 1), day(4, 30));
    const DailyRow& meals = m.dailyRows[0];
    EXPECT_EQ(meals.caption, u"給食延べ食数"_s);
    EXPECT_EQ(meals.days[0].value_or(-1), 20);
    EXPECT_EQ(meals.days[1].value_or(-1), 18);
    EXPECT_FALSE(meals.days[2].has_value()) << "the 3rd is an under-three day";
    EXPECT_EQ(meals.total, 38);
    // The average divides the 38 meals by all four menu days, which gives 9.5, not by the two days
    // that had meals.
    EXPECT_DOUBLE_EQ(meals.average.value_or(-1), 9.5);
    const DailyRow& cost = m.dailyRows[1];
    EXPECT_EQ(cost.caption, u"一人当たり金額"_s);
    EXPECT_EQ(cost.days[0].value_or(-1), 251);
    EXPECT_EQ(cost.days[1].value_or(-1), 240);
    EXPECT_EQ(cost.total, 491);

    // W3TBL keeps meals under ID 1 and cost under ID 2, in the same day columns as WMMTBL, with
    // NULL where a day has no value.
    EXPECT_EQ(work(u"SELECT meisyo FROM W3TBL WHERE ID=2"_s).toString(), u"一人当たり金額"_s);
    EXPECT_DOUBLE_EQ(work(u"SELECT A01 FROM W3TBL WHERE ID=2"_s).toDouble(), 251);
    EXPECT_DOUBLE_EQ(work(u"SELECT Ave FROM W3TBL WHERE ID=1"_s).toDouble(), 9.5);
    EXPECT_TRUE(work(u"SELECT A03 FROM W3TBL WHERE ID=1"_s).isNull());
}

TEST_F(MonthlyQuantityReportTest, UnderThreesTakeTheSecondStandardWhichMayBeZero)
{
    const MonthlyQuantities m = compute(1, day(4, 1), day(4, 30));
    // With 1 as the first argument only two groups appear, measured against the second standards:
    // 30 for 米類 and 0 for 乳類.
    ASSERT_EQ(m.groups.size(), 2);
    EXPECT_DOUBLE_EQ(m.groups[0].standard, 30);
    EXPECT_DOUBLE_EQ(m.groups[0].ratio.value_or(-1), 25); // 7.5 g a day of 30
    EXPECT_DOUBLE_EQ(m.groups[1].standard, 0);
    // A standard of 0 leaves the ratio empty.
    EXPECT_FALSE(m.groups[1].ratio.has_value());
    EXPECT_EQ(m.dailyRows[0].days[2].value_or(-1), 9);
}

TEST_F(MonthlyQuantityReportTest, DaysAreFiledByDayOfTheMonthAcrossAMonthEnd)
{
    const MonthlyQuantities m = compute(0, day(4, 1), day(5, 31));
    EXPECT_EQ(m.dayCount, 5);
    // 50 g on 1 April and 10 g on 1 May, both in column 1.
    EXPECT_DOUBLE_EQ(m.groups[1].days[0].value_or(-1), 60);
    // The 20 meals of 1 April and the 21 of 1 May share column 1.
    EXPECT_EQ(m.dailyRows[0].days[0].value_or(-1), 41);
    EXPECT_EQ(m.dayHeadings[30], QString()) << "31 April does not exist";
}

TEST(MonthlyQuantityHeadings, FollowTheStartMonthUpToTheEndDay)
{
    struct Case {
        QDate from, to;
        int day; // 1 … 31
        const char* heading;
    };
    // Headings take the start date's year and month, and a day gets an empty heading when that
    // month lacks it or it lies outside the period. From 20 April to 10 May, day 11 is neither on
    // or after the 20th nor up to the 10th. February 2025 has 28 days, so day 29 is empty even
    // though 29 March is inside the period.
    for (const Case& c : {Case{QDate(2024, 4, 1), QDate(2024, 4, 30), 1, "01 月"},
                          Case{QDate(2024, 4, 1), QDate(2024, 4, 30), 30, "30 火"},
                          Case{QDate(2024, 4, 1), QDate(2024, 4, 30), 31, ""},
                          Case{QDate(2024, 4, 1), QDate(2024, 5, 31), 30, "30 火"},
                          Case{QDate(2024, 4, 1), QDate(2024, 5, 31), 31, ""},
                          Case{QDate(2024, 5, 1), QDate(2024, 5, 31), 31, "31 金"},
                          Case{QDate(2024, 4, 20), QDate(2024, 5, 10), 11, ""},
                          Case{QDate(2025, 2, 1), QDate(2025, 3, 31), 29, ""}}) {
        SCOPED_TRACE((c.from.toString(Qt::ISODate) + u" "_s + c.to.toString(Qt::ISODate) + u" "_s +
                      QString::number(c.day))
                         .toStdString());
        EXPECT_EQ(MonthlyQuantityReport::dayHeadings(c.from, c.to)[c.day - 1],
                  QString::fromUtf8(c.heading));
    }
}

TEST_F(MonthlyQuantityReportTest, LayoutPutsTheGroupsAndTheDailyRowsOnSheetsOfTheirOwn)
{
    const components::ReportDocument doc =
        MonthlyQuantityReport::layout(compute(0, day(4, 1), day(4, 30)));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.orientation(), QPageLayout::Landscape);
    const QStringList first = doc.texts(0);
    for (const QString& s : {u"月間食量集計 ３歳以上"_s, u"すみれ保育園"_s, u"園長"_s, u"01 月"_s,
                             u"30 火"_s, u"合計"_s, u"平均"_s, u"基準"_s, u"比"_s})
        EXPECT_TRUE(first.contains(s)) << s.toStdString();
    // 米類: 50, 50, total 100, average 25, standard 20, ratio 125 ("#,#").
    const qsizetype rice = first.indexOf(u"米類"_s);
    // Empty day cells print no text, so right after day 2 come the total, the average, the
    // standard and the ratio.
    EXPECT_EQ(first.mid(rice, 7),
              (QStringList{u"米類"_s, u"50"_s, u"50"_s, u"100"_s, u"25"_s, u"20"_s, u"125"_s}));
    EXPECT_FALSE(first.contains(u"給食延べ食数"_s));
    // Day d's heading and figures stand in the d-th column after the names.
    const auto item = [&doc](qsizetype page, const QString& text) {
        for (const components::ReportItem& i : doc.page(page).items)
            if (const auto* t = std::get_if<components::ReportText>(&i); t && t->text == text)
                return t->rect;
        ADD_FAILURE() << text.toStdString();
        return QRectF();
    };
    const double left = doc.contentRect().left();
    // The name column takes the first 92 units and each day column 23, so day d spans from left +
    // 92 + (d - 1) * 23 to 23 further on.
    EXPECT_GT(item(0, u"01 月"_s).left(), left + 92);
    EXPECT_LT(item(0, u"01 月"_s).right(), left + 92 + 23);
    EXPECT_GT(item(0, u"30 火"_s).left(), left + 92 + 29 * 23);
    // 合計 lies past a 31st column, which is kept even in a 30-day month.
    EXPECT_GT(item(0, u"合計"_s).left(), item(0, u"30 火"_s).right() + 23);
    EXPECT_NEAR(item(0, u"125"_s).center().x(), item(0, u"比"_s).center().x(), 20);

    const QStringList second = doc.texts(1);
    const qsizetype cost = second.indexOf(u"一人当たり金額"_s);
    // The cost average, 491 / 4 = 122.75, prints as 123.
    EXPECT_EQ(second.mid(cost, 5),
              (QStringList{u"一人当たり金額"_s, u"251"_s, u"240"_s, u"491"_s, u"123"_s}));
    EXPECT_TRUE(second.contains(u"給食延べ食数"_s));
    EXPECT_FALSE(second.contains(u"基準"_s));
    EXPECT_TRUE(second.contains(u"2024年04月01日～2024年04月30日"_s));
}

TEST_F(MonthlyQuantityReportTest, AMonthWithoutMenusIsAnEmptyReport)
{
    const MonthlyQuantities m = compute(0, QDate(2024, 6, 1), QDate(2024, 6, 30));
    EXPECT_TRUE(m.groups.isEmpty());
    // With no menu days the meal average has no value, yet both sheets are still laid out.
    EXPECT_FALSE(m.dailyRows[0].average.has_value());
    const components::ReportDocument doc = MonthlyQuantityReport::layout(m);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.texts(1).contains(u"給食延べ食数"_s));
}

TEST_F(MonthlyQuantityReportTest, WorkTablesHaveTheirStoredLayout)
{
    compute(0, day(4, 1), day(4, 30));
    QStringList days;
    // The day columns run from A00 to A35, 36 in all.
    for (int d = 0; d <= 35; ++d)
        days << u"A%1"_s.arg(d, 2, 10, QChar(u'0'));
    const QStringList quantities =
        QStringList{u"SyokuGun_ID"_s} + days +
        QStringList{u"kei"_s, u"C"_s, u"Ave"_s, u"kijun"_s, u"koseihi"_s, u"SyokuGunMei"_s};
    EXPECT_EQ(store::Sql::fieldNames(session.ahm(), u"WMMTBL"_s), quantities);
    const QStringList daily =
        QStringList{u"ID"_s} + days + QStringList{u"kei"_s, u"C"_s, u"Ave"_s, u"meisyo"_s};
    EXPECT_EQ(store::Sql::fieldNames(session.ahm(), u"W3TBL"_s), daily);
}
