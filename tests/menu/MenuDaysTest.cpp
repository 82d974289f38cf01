/*
 * Checks MenuDays, the day-level operations on the menu tables: deleting a day with its rows in
 * kondateM2, kondateM3, kondateD and, when present, kondateQ; registering and walking days; and
 * the menu screen's write, delete and closing rules. MenuFixture opens a fresh data store in a
 * StartFolder and seeds days 1 and 2 with one row per table. The later tests use the shared
 * MenuEntryTest fixture with its single day. Questions and messages go through ScriptedPrompter,
 * whose shown() list records each text put to the user, so the tests check both the data and what
 * was asked.
 */
#include "menu/MenuDays.h"
#include "masters/StartFolder.h"
#include "menu/MenuEntryFixture.h"
#include "store/Prompter.h"
#include "store/StoreError.h"
#include "store/TableCatalogue.h"
#include "store/TableScripts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two menu days, 1 and 2, each with a slot, a dish, a food line and
// (when the table exists) a purchase line.
struct MenuFixture : ::testing::Test {
    void SetUp() override
    {
        // The data store is opened before seeding, since every exec goes through session.aaa().
        session.openData();
        // Both days get the same key shape (K1=0, K2=0, dish 0101, SubNo 1), so only kondate_ID
        // tells their rows apart and daysIn can show which day survived.
        for (int day : {1, 2}) {
            // The SQL concatenates the day number onto a fixed date prefix, so each day gets a
            // distinct date.
            exec("INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (?, '2024-04-0' || ?)",
                 {day, day});
            exec("INSERT INTO kondateM2 (kondate_ID, K1, K2) VALUES (?, 0, 0)", {day});
            exec("INSERT INTO kondateM3 (kondate_ID, K1, K2, Ryori_ID) VALUES (?, 0, 0, '0101')",
                 {day});
            exec("INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID) "
                 "VALUES (?, 0, 0, '0101', 1, '01001')",
                 {day});
        }
    }
    // Kept out of SetUp so that one test can run against a folder without kondateQ.
    void addPurchaseTable()
    {
        store::TableCatalogue::apply(session.aaa(), store::TableScripts::menuPurchaseTable());
        for (int day : {1, 2})
            exec("INSERT INTO kondateQ (kondate_ID, k1, Ryori_ID, Syoku_ID) VALUES (?, 0, 101, "
                 "1001)",
                 {day});
    }
    // Binds args in order to the ? markers; the default empty list runs plain SQL.
    void exec(const char* sql, const QVariantList& args = {})
    {
        store::Sql::exec(session.aaa(), QString::fromUtf8(sql), args);
    }
    // Returns the table's kondate_IDs sorted and comma-joined, for example '1,2' while both days
    // remain; group_concat over no rows gives NULL, which reads back as an empty string. There is
    // no DISTINCT, so a day with two rows would appear twice.
    QString daysIn(const char* table)
    {
        return store::Sql::scalar(session.aaa(),
                                  QStringLiteral("SELECT group_concat(kondate_ID) FROM (SELECT "
                                                 "kondate_ID FROM %1 ORDER BY 1)")
                                      .arg(QString::fromUtf8(table)))
            .toString();
    }

    // Declared before the session so the folder exists when the session is built on its path, and
    // is destroyed after it, since members are destroyed in reverse order.
    StartFolder folder;
    store::Session session{folder.path()};
};

} // namespace

TEST_F(MenuFixture, DeletingADayRemovesItsLinesEverywhereAndNothingElse)
{
    addPurchaseTable();
    // With kondateQ present, deleteDay reaches all five tables, and each is left with day 2 alone.
    menu::MenuDays::deleteDay(session.aaa(), 1);
    for (const char* table : {"kondateM", "kondateM2", "kondateM3", "kondateD", "kondateQ"})
        EXPECT_EQ(daysIn(table), QStringLiteral("2")) << table;
}

TEST_F(MenuFixture, FolderWithoutPurchaseTableDeletesWithoutError)
{
    ASSERT_FALSE(store::Sql::tableExists(session.aaa(), QStringLiteral("kondateQ")));
    // deleteDayContents empties a day's slots, dishes and lines but keeps its kondateM row, hence
    // '1,2' below; without kondateQ it must still succeed.
    menu::MenuDays::deleteDayContents(session.aaa(), 2);
    for (const char* table : {"kondateM2", "kondateM3", "kondateD"})
        EXPECT_EQ(daysIn(table), QStringLiteral("1")) << table;
    EXPECT_EQ(daysIn("kondateM"), QStringLiteral("1,2"));
}

TEST_F(MenuFixture, CascadeThatFailsHalfwayChangesNothing)
{
    // A purchase table the delete cannot run against.
    exec("CREATE TABLE kondateQ (other INTEGER)");
    // A kondateQ with no kondate_ID column makes one delete fail; the thrown StoreError must leave
    // all three tables as they were, so the deletes are undone together.
    EXPECT_THROW(menu::MenuDays::deleteDayContents(session.aaa(), 1), store::StoreError);
    for (const char* table : {"kondateM2", "kondateM3", "kondateD"})
        EXPECT_EQ(daysIn(table), QStringLiteral("1,2")) << table;
}

// --- the menu screen's day-level rules ---------------------------------

namespace {

using menu::MenuDays;
using Outcome = menu::MenuDays::DateOutcome;

class MenuDayTest : public MenuEntryTest {};

} // namespace

TEST_F(MenuDayTest, ChoosingADateRegistersOneDayWithExactlySixEmptySlots)
{
    const QDate date(2025, 6, 11);
    store::ScriptedPrompter no({store::Answer::No});
    // The question comes first; a No leaves no day on that date.
    EXPECT_EQ(MenuDays::chooseDate(db, date, no).outcome, Outcome::Declined);
    EXPECT_EQ(no.shown(), QStringList{u"新規に献立を登録します。"_s});
    EXPECT_FALSE(MenuDays::dayOn(db, date));

    store::ScriptedPrompter yes;
    // A second attempt whose prompter does not refuse registers the day.
    const MenuDays::DateChoice registered = MenuDays::chooseDate(db, date, yes);
    ASSERT_EQ(registered.outcome, Outcome::Registered);
    EXPECT_EQ(MenuDays::dateOf(db, *registered.kondateId), date);
    // All six K1/K2 pairs, three meal types by two target groups, exist with every name and count
    // NULL.
    EXPECT_EQ(rows("SELECT K1, K2, kondateMei, Ninzu, Ninzu2, Ninzu3, Ninzu4, Ninzu5 "
                   "FROM kondateM2 WHERE kondate_ID=? ORDER BY K1, K2",
                   {*registered.kondateId}),
              (QStringList{u"0|0|-|-|-|-|-|-"_s, u"0|1|-|-|-|-|-|-"_s, u"1|0|-|-|-|-|-|-"_s,
                           u"1|1|-|-|-|-|-|-"_s, u"2|0|-|-|-|-|-|-"_s, u"2|1|-|-|-|-|-|-"_s}));

    // The same date again is the day just made, without a question; no
    // date at all asks nothing either.
    store::ScriptedPrompter silent;
    const MenuDays::DateChoice again = MenuDays::chooseDate(db, date, silent);
    EXPECT_EQ(again.outcome, Outcome::Existing);
    EXPECT_EQ(again.kondateId, registered.kondateId);
    // An invalid QDate is declined before any question is asked.
    EXPECT_EQ(MenuDays::chooseDate(db, QDate(), silent).outcome, Outcome::Declined);
    EXPECT_TRUE(silent.shown().isEmpty());
    // Two days: the fixture's and the one registered here; the repeat made none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateM").toInt(), 2);
}

TEST_F(MenuDayTest, RegisteringADayIsWholeOrNothing)
{
    // The last of the six slots cannot be written.
    exec("CREATE TRIGGER refuse_last BEFORE INSERT ON kondateM2 WHEN NEW.K1=2 AND NEW.K2=1 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger aborts the sixth slot insert, so createDay throws and the day row and its first
    // five slots must all be gone; only the fixture's day with its six slots remains.
    EXPECT_THROW(MenuDays::createDay(db, QDate(2025, 6, 11)), store::StoreError);
    EXPECT_EQ(rows("SELECT kondate_ID, COUNT(*) FROM kondateM2 GROUP BY kondate_ID"),
              QStringList{u"%1|6"_s.arg(day)});
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateM").toInt(), 1);
}

TEST_F(MenuDayTest, NavigatorWalksTheDaysInDateOrder)
{
    const int late = MenuDays::createDay(db, QDate(2025, 6, 20));
    const int early = MenuDays::createDay(db, QDate(2025, 6, 2));
    // The fixture's day lies between them by date, though made first.
    EXPECT_EQ(MenuDays::days(db), (QList<MenuDays::Day>{{early, QDate(2025, 6, 2)},
                                                        {day, QDate(2025, 6, 10)},
                                                        {late, QDate(2025, 6, 20)}}));
    EXPECT_EQ(MenuDays::firstDay(db), early);
    EXPECT_EQ(MenuDays::lastDay(db), late);
    // nextDay and previousDay follow date order, not the order of the ids.
    EXPECT_EQ(MenuDays::nextDay(db, early), day);
    EXPECT_EQ(MenuDays::nextDay(db, day), late);
    EXPECT_EQ(MenuDays::previousDay(db, late), day);
    // The ends stay where they are; a day that is gone has no neighbours.
    EXPECT_EQ(MenuDays::previousDay(db, early), early);
    EXPECT_EQ(MenuDays::nextDay(db, late), late);
    // An id with no day gives an empty result.
    EXPECT_FALSE(MenuDays::nextDay(db, 999));
    EXPECT_EQ(MenuDays::dayOn(db, QDate(2025, 6, 20)), late);

    // Deleting every day, the fixture's too, leaves hasDays false and both ends empty.
    for (int id : {early, day, late})
        MenuDays::deleteDay(db, id);
    EXPECT_FALSE(MenuDays::hasDays(db));
    EXPECT_FALSE(MenuDays::firstDay(db));
    EXPECT_FALSE(MenuDays::lastDay(db));
}

TEST_F(MenuDayTest, WeekdayBoxShowsTheShortJapaneseName)
{
    EXPECT_EQ(MenuDays::weekdayText(QDate(2025, 6, 10)), u"(火)"_s);
    EXPECT_EQ(MenuDays::weekdayText(QDate(2025, 6, 15)), u"(日)"_s);
    // An invalid date gives two spaces rather than an empty string.
    EXPECT_EQ(MenuDays::weekdayText(QDate()), u"  "_s);
}

TEST_F(MenuDayTest, WriteMenuTidiesEverySlotOfTheDay)
{
    // A second day whose line must survive writeMenu on the fixture's day.
    const int other = MenuDays::createDay(db, QDate(2025, 6, 11));
    // Day lines: a sound one in the current slot, one with an empty and one
    // with a NULL food, and lines under dishes that are gone, in other slots.
    exec("INSERT INTO kondateM3 VALUES (?, 0, 0, '1101'), (?, 2, 1, '3201')", {day, day});
    // Lines on the day: (0,0,1101,10) and (2,1,3201,20) are sound; (0,0,1101,20) has an empty food
    // and (2,1,3201,10) a NULL one; (1,0,2101) and (2,1,1101) sit under dishes kondateM3 does not
    // hold for their slot. The last line belongs to the other day.
    exec("INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo) VALUES "
         "(?, 0, 0, '1101', 10, '01083', 50), (?, 0, 0, '1101', 20, '', 5), "
         "(?, 2, 1, '3201', 10, NULL, 5), (?, 2, 1, '3201', 20, '06267', 34), "
         "(?, 1, 0, '2101', 10, '04032', 30), (?, 2, 1, '1101', 10, '01083', 42.5), "
         "(?, 1, 1, '2101', 10, '04032', 25)",
         {day, day, day, day, day, day, other});

    store::ScriptedPrompter prompter;
    // No lines under the current dish: refused, nothing tidied.
    EXPECT_FALSE(MenuDays::writeMenu(db, {day, 1, 1}, u"2101"_s, prompter));
    // An empty dish code is refused the same way.
    EXPECT_FALSE(MenuDays::writeMenu(db, {day, 0, 0}, QString(), prompter));
    EXPECT_EQ(prompter.shown(), QStringList(2, u"データが不備なために実行できません。"_s));
    // All seven lines remain: a refusal tidies nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateD").toInt(), 7);

    // The write drops lines without a food and lines under missing dishes in every slot of the
    // day, leaving the two sound lines and the other day's line.
    EXPECT_TRUE(MenuDays::writeMenu(db, {day, 0, 0}, u"1101"_s, prompter));
    EXPECT_EQ(rows("SELECT kondate_ID, K1, K2, Ryori_ID, SubNo FROM kondateD "
                   "ORDER BY kondate_ID, K1, K2, Ryori_ID, SubNo"),
              (QStringList{u"%1|0|0|1101|10"_s.arg(day), u"%1|2|1|3201|20"_s.arg(day),
                           // another day is not the current day's business
                           u"%1|1|1|2101|10"_s.arg(other)}));
    // Success adds no message to the two refusals.
    EXPECT_EQ(prompter.shown().size(), 2);
}

TEST_F(MenuDayTest, DeleteMenuAsksThenTakesTheDayWithEverythingOnIt)
{
    const int kept = MenuDays::createDay(db, QDate(2025, 6, 3));
    // Both days get the same dish and line, so deleting one day must not touch the other's
    // identical rows.
    exec("INSERT INTO kondateM3 VALUES (?, 0, 0, '1101'), (?, 0, 0, '1101')", {day, kept});
    exec("INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID) VALUES "
         "(?, 0, 0, '1101', 10, '01083'), (?, 0, 0, '1101', 10, '01083')",
         {day, kept});

    store::ScriptedPrompter no({store::Answer::No});
    // A No removes nothing.
    EXPECT_FALSE(MenuDays::deleteMenu(db, day, no));
    EXPECT_EQ(no.shown(), QStringList{u"このデータを削除します。"_s});
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateD").toInt(), 2);

    store::ScriptedPrompter yes;
    // A Yes removes the day row and its slots, dishes and lines in all four tables.
    EXPECT_TRUE(MenuDays::deleteMenu(db, day, yes));
    const QStringList left{QString::number(kept)};
    EXPECT_EQ(rows("SELECT Kondate_ID FROM kondateM"), left);
    EXPECT_EQ(rows("SELECT DISTINCT kondate_ID FROM kondateM2"), left);
    EXPECT_EQ(rows("SELECT kondate_ID FROM kondateM3"), left);
    EXPECT_EQ(rows("SELECT kondate_ID FROM kondateD"), left);
    EXPECT_EQ(MenuDays::lastDay(db), kept);
}

TEST_F(MenuDayTest, ClosingRemovesTheRowsOfDayZeroOnly)
{
    // Day 0 gets one row in each of the three tables, beside one dish and one line on the
    // fixture's day.
    exec("INSERT INTO kondateM2 (kondate_ID, K1, K2) VALUES (0, 0, 0)");
    exec("INSERT INTO kondateM3 VALUES (0, 0, 0, '1101'), (?, 0, 0, '1101')", {day});
    exec("INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo) VALUES "
         "(0, 0, 0, '1101', 10), (?, 0, 0, '1101', 10)",
         {day});
    // Returns 3, one deleted row per table, while the real day's rows stay.
    EXPECT_EQ(MenuDays::removeRowsOfDayZero(db), 3);
    const QStringList left{QString::number(day)};
    EXPECT_EQ(rows("SELECT DISTINCT kondate_ID FROM kondateM2"), left);
    EXPECT_EQ(rows("SELECT kondate_ID FROM kondateM3"), left);
    EXPECT_EQ(rows("SELECT kondate_ID FROM kondateD"), left);
}
