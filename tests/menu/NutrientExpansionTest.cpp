/*
 * Checks NutrientExpansion::expandMenus, which copies the menu food lines of a date range and
 * target group into the W1TBL work table of the ahm database. It also checks TrialCalculation,
 * which sums one day into W2TBL and compares the totals with the WG standards. The fixture empties
 * the masters and menu tables of a fresh data folder. It then fills three April 2024 days with
 * foods whose waste rates and nutrients cover NULL, 0, 20 % and 100 %. Each test runs an expansion
 * or calculation and reads the work tables back through scalar queries on ahm.
 */
#include "menu/NutrientExpansion.h"
#include "masters/StartFolder.h"
#include "menu/TrialCalculation.h"
#include "store/Prompter.h"
#include "store/Sql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using menu::NutrientExpansion;

namespace {

// Three menu days of April 2024: the 1st with food lines in both target
// groups, the 2nd without any line, the 3rd with a food and a dish that
// the masters do not know.
struct ExpansionFixture : ::testing::Test {
    void SetUp() override
    {
        session.openSettings();
        session.openData();
        // Emptying every table the expansion reads keeps installed rows out of the counts and sums
        // below.
        for (const char* table : {"SyokuM", "RyoriM", "SyokuGunM", "SyokuGunM2", "SyokujiM",
                                  "TaisyoM", "WG", "kondateM", "kondateM2", "kondateD"})
            exec(u"DELETE FROM "_s + QString::fromLatin1(table));
        exec(u"INSERT INTO SyokujiM VALUES (1, '昼食'), (2, 'おやつ１'), (3, 'おやつ２')"_s);
        exec(u"INSERT INTO TaisyoM VALUES (0, '3歳以上'), (1, '3歳未満')"_s);
        exec(
            u"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1, S2) VALUES (1, '穀類', 80, 60)"_s);
        exec(u"INSERT INTO SyokuGunM2 (SyokuGun_ID, SyokuGunmei) VALUES (5, '主食')"_s);
        // Rice at 356 kcal; waste rates 20 %, none, 100 % and 0 %.
        exec(u"INSERT INTO SyokuM (Syoku_ID, SyokuMei, syokugun, syokugun2, haiki, neturyo, "
             u"tanpaku, K) VALUES ('01001', 'コメ', 1, 5, 20, 356, 6.1, 89), "
             u"('01002', 'ムギ', 1, 5, NULL, 100, NULL, NULL), "
             u"('01003', 'カワ', NULL, NULL, 100, 10, NULL, NULL), "
             u"('01004', 'ミズ', NULL, NULL, 0, 0, NULL, NULL)"_s);
        exec(u"INSERT INTO RyoriM VALUES ('1101', 'ご飯')"_s);
        exec(u"INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (1, '2024-04-01'), "
             u"(2, '2024-04-02'), (3, '2024-04-03')"_s);
        // Slot (1,0,0) feeds 20 heads and (1,0,1) feeds 10. Slot (1,1,0) also has 20, but its only
        // line has no quantity. Day 3's slot has no head counts at all.
        exec(u"INSERT INTO kondateM2 (kondate_ID, K1, K2, Ninzu, Ninzu2, Ninzu3, Ninzu4) VALUES "
             u"(1, 0, 0, 20, 19, 2, 1), (1, 0, 1, 10, 10, NULL, NULL), (1, 1, 0, 20, NULL, "
             u"NULL, NULL), (3, 0, 0, NULL, NULL, NULL, NULL)"_s);
        // Day 1 has four K2=0 lunch lines, one K2=1 line and one quantity-less line in K1=1. Day
        // 3's line names dish 9999 and food 77777, which no master row has.
        exec(u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo) VALUES "
             u"(1, 0, 0, '1101', 10, '01001', 50), (1, 0, 0, '1101', 20, '01002', 50), "
             u"(1, 0, 0, '1101', 30, '01003', 50), (1, 0, 0, '1101', 40, '01004', 50), "
             u"(1, 0, 1, '1101', 10, '01001', 40), (1, 1, 0, '1101', 10, '01001', NULL), "
             u"(3, 0, 0, '9999', 10, '77777', 30)"_s);
        // WG gives each nutrient a standard S1 for K2=0 and S2 for K2=1. Energy's S2 of 0 is why
        // the under-three run below has no energy ratio.
        exec(u"INSERT INTO WG (WG_ID, Meisyo, S1, S2) VALUES (0, 'エネルギー', 356, 0), "
             u"(1, 'たんぱく質', 20, 10)"_s);
    }
    void exec(const QString& sql) { store::Sql::exec(session.aaa(), sql); }
    // k2 picks the target group. The tests pass 0, 1, kBothTargets and -1; both dates are parsed
    // as ISO dates.
    int expand(int k2, const char* from, const char* to)
    {
        return NutrientExpansion::expandMenus(
            session.aaa(), session.ahm(), k2,
            QDate::fromString(QString::fromLatin1(from), Qt::ISODate),
            QDate::fromString(QString::fromLatin1(to), Qt::ISODate), prompter);
    }
    QVariant workValue(const QString& sql) { return store::Sql::scalar(session.ahm(), sql); }
    // Renders W1TBL as one string of day/K1K2/SubNo keys in key order. For example, "1/01/10" is
    // day 1, K1 0, K2 1, SubNo 10.
    QString keys()
    {
        return workValue(u"SELECT group_concat(k, ' ') FROM (SELECT kondate_ID || '/' || K1 || "
                         u"K2 || '/' || SubNo AS k FROM W1TBL ORDER BY kondate_ID, K1, K2, "
                         u"Ryori_ID, SubNo)"_s)
            .toString();
    }

    StartFolder folder;
    store::Session session{folder.path()};
    // The prompter has no scripted answers; tests read shown() to see which messages the code
    // displayed.
    store::ScriptedPrompter prompter;
};

} // namespace

TEST_F(ExpansionFixture, ScalesNutrientsAndGrossesUpByTheWasteRate)
{
    // K2=0 selects day 1's four (1,0,0) lines plus the quantity-less (1,1,0) line: 5 rows.
    EXPECT_EQ(expand(0, "2024-04-01", "2024-04-01"), 5);
    struct Case {
        const char* food;
        double neturyo, soryou, soryou2;
    };
    // 20 children × 50 g = 1000 g net; 20 % waste gives 1250 g to buy; no
    // waste rate, 0 % and 100 % leave it at 1000 g.
    for (const Case& c : {Case{"01001", 178, 1000, 1250}, Case{"01002", 50, 1000, 1000},
                          Case{"01003", 5, 1000, 1000}, Case{"01004", 0, 1000, 1000}}) {
        SCOPED_TRACE(c.food);
        const QString where =
            u" FROM W1TBL WHERE K1=0 AND Syoku_ID='"_s + QString::fromLatin1(c.food) + u"'"_s;
        EXPECT_DOUBLE_EQ(workValue(u"SELECT neturyo"_s + where).toDouble(), c.neturyo);
        EXPECT_DOUBLE_EQ(workValue(u"SELECT Soryou"_s + where).toDouble(), c.soryou);
        EXPECT_DOUBLE_EQ(workValue(u"SELECT Soryou2"_s + where).toDouble(), c.soryou2);
    }
    // An empty nutrient is 0; an empty quantity gives nothing at all.
    EXPECT_EQ(workValue(u"SELECT tanpaku FROM W1TBL WHERE Syoku_ID='01002'"_s), QVariant(0.0));
    // The (1,1,0) line keeps Suryo NULL, but its derived amounts come out as 0.0 rather than NULL.
    EXPECT_EQ(workValue(u"SELECT neturyo || '/' || Soryou || '/' || (Suryo IS NULL) FROM W1TBL "
                        u"WHERE K1=1"_s),
              QVariant(u"0.0/0.0/1"_s));
    // Names and the slot's head counts come along.
    EXPECT_EQ(workValue(u"SELECT kijitu || SyokuMei || syokugun || syokugunMei || syokugun2 || "
                        u"syokugunMei2 || SyokujiMei || TaisyoMei || RyoriMei || S1 || '/' || "
                        u"S2 || '/' || Ninzu || Ninzu2 || Ninzu3 || Ninzu4 || '/' || K FROM "
                        u"W1TBL WHERE K1=0 AND SubNo=10"_s),
              QVariant(u"2024-04-01コメ1穀類5主食昼食3歳以上ご飯80.0/60.0/201921/44.5"_s));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ExpansionFixture, ChoosesTargetGroupsAndDatesBothEndsIncluded)
{
    // All six day-1 lines plus day 3's one line give 7; day 2 has no lines.
    EXPECT_EQ(expand(NutrientExpansion::kBothTargets, "2024-04-01", "2024-04-03"), 7);
    EXPECT_EQ(keys(), u"1/00/10 1/00/20 1/00/30 1/00/40 1/01/10 1/10/10 3/00/10"_s);
    // Each run replaces the previous contents: only the (1,0,1) line is left.
    EXPECT_EQ(expand(1, "2024-04-01", "2024-04-03"), 1);
    EXPECT_EQ(keys(), u"1/01/10"_s);
    // A day without food lines and a range without days give no row.
    EXPECT_EQ(expand(NutrientExpansion::kBothTargets, "2024-04-02", "2024-04-02"), 0);
    EXPECT_EQ(expand(NutrientExpansion::kBothTargets, "2025-01-01", "2025-12-31"), 0);
    EXPECT_EQ(keys(), QString());
    // An expansion with no rows still leaves W1TBL in place, empty.
    EXPECT_TRUE(store::Sql::tableExists(session.ahm(), u"W1TBL"_s));
}

TEST_F(ExpansionFixture, LinesMissingFromTheMastersStillGiveARow)
{
    // The unknown food gives a NULL Syoku_ID and names, while Ryori_ID keeps the menu's 9999 and
    // every amount is 0.0.
    EXPECT_EQ(expand(0, "2024-04-03", "2024-04-03"), 1);
    EXPECT_EQ(workValue(u"SELECT (Syoku_ID IS NULL) || (SyokuMei IS NULL) || (RyoriMei IS NULL) "
                        u"|| '/' || Ryori_ID || '/' || neturyo || '/' || Soryou || '/' || "
                        u"Soryou2 FROM W1TBL"_s),
              QVariant(u"111/9999/0.0/0.0/0.0"_s));
}

// Master names longer than their work-table column are cut at a character
// boundary (a 50-byte dish name into 40 bytes), in every row that has them;
// names that fit are left as they are.
TEST_F(ExpansionFixture, NamesLongerThanTheirColumnAreCut)
{
    // The expected value keeps the first 20 characters, and COUNT(DISTINCT) of 1 shows all six
    // rows carry the same cut name.
    const QString longDish = u"ほうれん草と人参と油揚げのごま和え（すりごま）"_s; // 46 bytes
    exec(u"UPDATE RyoriM SET Ryoriemei='"_s + longDish + u"'"_s);
    // This group name loses its last two characters in syokugunMei2, while the short 穀類 in
    // syokugunMei is unchanged.
    exec(u"UPDATE SyokuGunM2 SET SyokuGunmei='主食（ご飯・パン・麺類）と主菜類'"_s); // 32 bytes
    // -1 takes every line of day 1, both K2 groups: 6 rows.
    EXPECT_EQ(expand(-1, "2024-04-01", "2024-04-01"), 6);
    EXPECT_EQ(workValue(u"SELECT COUNT(DISTINCT RyoriMei) || '/' || MIN(RyoriMei) FROM W1TBL"_s),
              QVariant(u"1/"_s + longDish.left(20)));
    EXPECT_EQ(workValue(u"SELECT DISTINCT syokugunMei2 FROM W1TBL WHERE Syoku_ID='01001'"_s),
              QVariant(u"主食（ご飯・パン・麺類）と主菜"_s));
    EXPECT_EQ(workValue(u"SELECT DISTINCT syokugunMei FROM W1TBL WHERE Syoku_ID='01001'"_s),
              QVariant(u"穀類"_s));
}

TEST_F(ExpansionFixture, ReplacesAWorkTableOfAnyEarlierShape)
{
    // A W1TBL with a foreign column and a stray row is replaced, not appended to: exactly the 5
    // new rows remain.
    store::Sql::exec(session.ahm(), u"DROP TABLE IF EXISTS W1TBL"_s);
    store::Sql::exec(session.ahm(), u"CREATE TABLE W1TBL (x INTEGER)"_s);
    store::Sql::exec(session.ahm(), u"INSERT INTO W1TBL VALUES (1)"_s);
    EXPECT_EQ(expand(0, "2024-04-01", "2024-04-01"), 5);
    EXPECT_EQ(workValue(u"SELECT COUNT(*) FROM W1TBL"_s), QVariant(5));
}

TEST_F(ExpansionFixture, UnreadableMenusLeaveTheWorkTableEmptyAndSaySo)
{
    // The first run fills W1TBL, so the later count of 0 shows the failing run emptied it.
    expand(0, "2024-04-01", "2024-04-01");
    // Without kondateM2 the menus cannot be read. expand then returns 0, empties W1TBL and shows
    // one message.
    exec(u"DROP TABLE kondateM2"_s);
    EXPECT_EQ(expand(0, "2024-04-01", "2024-04-01"), 0);
    EXPECT_EQ(workValue(u"SELECT COUNT(*) FROM W1TBL"_s), QVariant(0));
    EXPECT_EQ(prompter.shown(),
              QStringList{u"献立の画面に入り、データの入っていない献立を削除してください。"_s});
}

TEST_F(ExpansionFixture, TrialCalculationSumsTheDayAgainstTheStandards)
{
    exec(u"INSERT INTO WG (WG_ID, Meisyo, S1, S2) VALUES (12, 'K mg', 500, 400)"_s);
    // Energy: totals 178 + 50 + 5 + 0 + 0 = 233 against S1 356. The difference is 233 − 356 =
    // −123, and the ratio is 233 / 356 × 100 ≈ 65.4494.
    const menu::TrialCalculation::Summary s = menu::TrialCalculation::calculate(
        session.aaa(), session.ahm(), 0, QDate(2024, 4, 1), prompter);
    // Lunch 178 + 50 + 5 + 0 kcal and the snack's empty quantity: 233.
    EXPECT_EQ(s.rows, 5);
    EXPECT_DOUBLE_EQ(s.totals[0], 233);
    EXPECT_DOUBLE_EQ(s.standards[0], 356);
    EXPECT_DOUBLE_EQ(s.differences[0], -123);
    ASSERT_TRUE(s.ratios[0].has_value());
    EXPECT_NEAR(*s.ratios[0], 65.4494, 1e-4);
    // Standards pair with nutrients by WG_ID: a missing row counts as 0,
    // without a ratio, and moves no later standard.
    EXPECT_DOUBLE_EQ(s.standards[12], 500);
    EXPECT_DOUBLE_EQ(s.standards[2], 0);
    EXPECT_FALSE(s.ratios[2].has_value());
    // W2TBL holds four rows numbered 0 to 3: total, standard, difference and ratio. Nutrient 2 has
    // no WG row, so its column is 0.0 in the first three rows and NULL as a ratio.
    EXPECT_EQ(workValue(u"SELECT group_concat(No || meisyo || ':' || A00 || ':' || "
                        u"ifnull(A02, '-'), ' ') FROM (SELECT * FROM W2TBL ORDER BY No)"_s),
              QVariant(u"0合　計:233.0:0.0 1基準量:356.0:0.0 2差　異:-123.0:0.0 3比　率:"_s
                       u"65.4494382022472:-"_s));
    // The under-threes' standards and lines only.
    const menu::TrialCalculation::Summary under = menu::TrialCalculation::calculate(
        session.aaa(), session.ahm(), 1, QDate(2024, 4, 1), prompter);
    // Only slot (1,0,1) counts here: 40 × 356 / 100 = 142.4. No ratio is given because energy's S2
    // is 0.
    EXPECT_DOUBLE_EQ(under.totals[0], 142.4);
    EXPECT_DOUBLE_EQ(under.standards[1], 10);
    EXPECT_FALSE(under.ratios[0].has_value());
}

TEST_F(ExpansionFixture, DetailLinesFollowTheKeyOrder)
{
    // detailLines reads W1TBL as the calculate call left it. The last line is the (1,1,0) food
    // with an empty quantity and 0 kcal.
    menu::TrialCalculation::calculate(session.aaa(), session.ahm(), 0, QDate(2024, 4, 1), prompter);
    const QList<menu::TrialCalculation::DetailLine> lines =
        menu::TrialCalculation::detailLines(session.ahm());
    QStringList seen;
    for (const auto& l : lines)
        seen << l.syokuId + u':' + l.suryo.toString() + u':' + QString::number(l.nutrients[0]);
    EXPECT_EQ(seen, (QStringList{u"01001:50:178"_s, u"01002:50:50"_s, u"01003:50:5"_s,
                                 u"01004:50:0"_s, u"01001::0"_s}));
}
