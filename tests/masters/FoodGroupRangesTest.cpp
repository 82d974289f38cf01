/*
 * Tests FoodGroupRanges::ApplyRanges, which sets syokugun and syokugun2 in SyokuM from the code
 * ranges in SyokuGunMb and SyokuGunM2b. The fixture adds six foods, all in groups 9 and 9,
 * including "1001" stored without its leading zero. One test checks that bounds are inclusive and
 * compared as text and that progress is reported once per range; the other shows a failure on the
 * last range undoing all earlier updates.
 */
#include "masters/FoodGroupRanges.h"
#include "store/SchemaUpgrade.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "support/TempInstall.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using masters::FoodGroupRanges;
using store::Sql::exec;

namespace {

class FoodGroupRangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = install.openSession();
        store::SchemaUpgrade(*session).runAll();
        db = session->aaa();
        // Groups 9/9 mark a food that no range has reached.
        for (const char* id : {"01000", "01001", "01500", "01999", "02000", "1001"})
            exec(db, u"INSERT INTO SyokuM (Syoku_ID, syokugun, syokugun2) VALUES (?, 9, 9)"_s,
                 {QString::fromLatin1(id)});
    }
    // Lists every food as code=group/group2 in code order, so one string compare checks all of
    // them.
    std::string groups()
    {
        QStringList out;
        QSqlQuery q =
            exec(db, u"SELECT Syoku_ID, syokugun, syokugun2 FROM SyokuM ORDER BY Syoku_ID"_s);
        while (q.next())
            out << q.value(0).toString() + u'=' + q.value(1).toString() + u'/' +
                       q.value(2).toString();
        return out.join(u' ').toStdString();
    }

    TempInstall install;
    std::unique_ptr<store::Session> session;
    QSqlDatabase db;
};

} // namespace

TEST_F(FoodGroupRangesTest, BoundsAreIncludedAndCompareAsText)
{
    // "1001" typed without its zero sorts after "01999" as text: no range
    // of five-digit codes reaches it, which is why loaded bounds are padded.
    exec(db, u"INSERT INTO SyokuGunMb VALUES (1, '01000', '01500', 1), (2, '01999', '01999', 2)"_s);
    exec(db, u"INSERT INTO SyokuGunM2b VALUES (1, '01001', '01999', 3)"_s);
    std::vector<std::pair<int, int>> steps;
    // Two SyokuGunMb ranges and one SyokuGunM2b range make a total of 3, reported after each range
    // as 1, 2 and 3.
    FoodGroupRanges::ApplyRanges(db, [&](int done, int total) { steps.emplace_back(done, total); });
    // 01000 lies in [01000, 01500] but below '01001', so it gets group 1 and keeps 9 in class 2.
    // 01999 ends in range 2, and 02000 and 1001 fall outside every range.
    EXPECT_EQ(groups(), "01000=1/9 01001=1/3 01500=1/3 01999=2/3 02000=9/9 1001=9/9");
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(FoodGroupRangesTest, AFailureMidwayLeavesEveryFoodAsItWas)
{
    exec(db, u"INSERT INTO SyokuGunMb VALUES (1, '01000', '01999', 1)"_s);
    exec(db,
         u"INSERT INTO SyokuGunM2b VALUES (1, '01000', '01500', 2), (2, '02000', '02000', 3)"_s);
    // The last range's update fails, after every other has been written.
    exec(db, u"CREATE TRIGGER refuse AFTER UPDATE OF syokugun2 ON SyokuM "
             u"WHEN NEW.Syoku_ID = '02000' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const std::string before = groups();
    int reported = 0;
    EXPECT_THROW(FoodGroupRanges::ApplyRanges(db, [&](int done, int) { reported = done; }),
                 store::StoreError);
    // The callback ran for the first two ranges before the third failed.
    EXPECT_EQ(reported, 2);
    // The updates from the first two ranges are undone as well, so no food keeps a half-applied
    // grouping.
    EXPECT_EQ(groups(), before);
}
