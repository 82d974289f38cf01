/*
 * Checks MenuCopy, which copies one menu day's slots, dishes and food lines onto another day. The
 * fixture fills the shared MenuEntryTest day as a source, gives it one purchase line, and
 * registers a second, empty day as the target. Each test runs copy or the listing helpers and
 * compares rows as strings, where '-' stands for NULL, as the expected values show. The tests show
 * that only the planned head count Ninzu travels, that target rows of other keys stay, and that a
 * missing or identical day is refused without writing anything.
 */
#include "menu/MenuEntryFixture.h"

#include "menu/MenuCopy.h"
#include "store/TableCatalogue.h"
#include "store/TableScripts.h"

using namespace Qt::StringLiterals;
using menu::MenuCopy;

namespace {

// The fixture's day (2025-06-10) filled as a source: named slots with all
// head counts, a miso soup whose three lines differ from its recipe (the
// under-three slot's too), rice at breakfast, and a purchase line.
class MenuCopyTest : public MenuEntryTest {
protected:
    void SetUp() override
    {
        // Base set-up first, so the fixture's day and its six slots exist; the updates below
        // change nothing if those rows are missing.
        MenuEntryTest::SetUp();
        // K1=1 with no K2 condition hits both target groups of that meal type, so the under-three
        // slot gets the same name and all five counts.
        exec("UPDATE kondateM2 SET kondateMei='味噌汁,', Ninzu=20, Ninzu2=18, Ninzu3=2, "
             "Ninzu4=1, Ninzu5=7 WHERE kondate_ID=? AND K1=1",
             {day});
        exec("UPDATE kondateM2 SET kondateMei='ご飯,', Ninzu=15 WHERE kondate_ID=? AND K1=0 "
             "AND K2=0",
             {day});
        // Values are positional in kondateM3 column order (day, K1, K2, Ryori_ID): dish 1101 at
        // breakfast, 2101 in both lunch slots.
        exec("INSERT INTO kondateM3 VALUES (?, 0, 0, '1101'), (?, 1, 0, '2101'), "
             "(?, 1, 1, '2101')",
             {day, day, day});
        // Columns in kondateD order (day, K1, K2, Ryori_ID, SubNo, Syoku_ID, SyokuMei, Suryo); a
        // typed food name and a NULL quantity make any rebuild from the recipe show up as a
        // mismatch.
        exec("INSERT INTO kondateD VALUES (?, 0, 0, '1101', 10, '01083', NULL, 55), "
             "(?, 1, 0, '2101', 10, '04032', 'とうふ', 31.5), "
             "(?, 1, 0, '2101', 20, '17045', NULL, NULL), "
             "(?, 1, 0, '2101', 40, '06267', NULL, 12), "
             "(?, 1, 1, '2101', 10, '04032', NULL, 26.8), "
             "(?, 1, 1, '2101', 20, '17045', NULL, 6), "
             "(?, 1, 1, '2101', 40, '06267', NULL, 10.2)",
             {day, day, day, day, day, day, day});
        // Creates kondateQ and gives the source day one purchase line, which the copy must not
        // carry to the target.
        store::TableCatalogue::apply(db, store::TableScripts::menuPurchaseTable());
        exec("INSERT INTO kondateQ (kondate_ID, k1, Ryori_ID, Syoku_ID) VALUES (?, 1, 2101, 4032)",
             {day});
        // A fresh day, so the target starts with six empty slots and no dishes or lines.
        target = menu::MenuDays::createDay(db, QDate(2025, 6, 24));
    }

    // A day's slots, dishes and lines without their kondate_ID.
    QStringList slotRows(int id)
    {
        // Ordered by K1, K2 so two days compare row for row whatever order the rows were written
        // in.
        return rows("SELECT K1, K2, kondateMei, Ninzu, Ninzu2, Ninzu3, Ninzu4, Ninzu5 "
                    "FROM kondateM2 WHERE kondate_ID=? ORDER BY K1, K2",
                    {id});
    }
    QStringList dishes(int id)
    {
        return rows("SELECT K1, K2, Ryori_ID FROM kondateM3 WHERE kondate_ID=? "
                    "ORDER BY K1, K2, Ryori_ID",
                    {id});
    }
    QStringList dayLines(int id)
    {
        return rows("SELECT K1, K2, Ryori_ID, SubNo, Syoku_ID, SyokuMei, Suryo FROM kondateD "
                    "WHERE kondate_ID=? ORDER BY K1, K2, Ryori_ID, SubNo",
                    {id});
    }

    int target = 0;
};

} // namespace

TEST_F(MenuCopyTest, CopiesEachLevelWithThePlannedHeadCountOnlyAndNoRecipe)
{
    const QStringList sourceSlots = slotRows(day);
    const QStringList sourceLines = dayLines(day);
    ASSERT_TRUE(MenuCopy::copy(db, day, target));

    // Names and Ninzu come across; Ninzu2 to Ninzu5 stay NULL on the target even where the source
    // has them, and unnamed source slots stay wholly NULL.
    EXPECT_EQ(
        slotRows(target),
        (QStringList{u"0|0|ご飯,|15|-|-|-|-"_s, u"0|1|-|-|-|-|-|-"_s, u"1|0|味噌汁,|20|-|-|-|-"_s,
                     u"1|1|味噌汁,|20|-|-|-|-"_s, u"2|0|-|-|-|-|-|-"_s, u"2|1|-|-|-|-|-|-"_s}));
    EXPECT_EQ(dishes(target), dishes(day));
    // The lines as they stand on the source day (SubNo 40, no 30, the
    // quantities typed), never the recipe's; the food name goes with them.
    EXPECT_EQ(dayLines(target), sourceLines);
    EXPECT_EQ(dayLines(target).size(), 7);
    // Purchase lines are not copied.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateQ WHERE kondate_ID=?", {target}).toInt(), 0);
    // The source is read again to show the copy only reads it.
    EXPECT_EQ(slotRows(day), sourceSlots);
    EXPECT_EQ(dayLines(day), sourceLines);
}

TEST_F(MenuCopyTest, OverwritesTheTargetsRowsOfTheSameKeyAndKeepsItsOthers)
{
    // The target's breakfast slot gets its own name and two counts before the copy.
    exec("UPDATE kondateM2 SET kondateMei='パン,', Ninzu=9, Ninzu2=8 WHERE kondate_ID=? AND "
         "K1=0 AND K2=0",
         {target});
    // Dish 1101 shares its key with a source dish; 3201 at K1=2 has no counterpart in the source.
    exec("INSERT INTO kondateM3 VALUES (?, 0, 0, '1101'), (?, 2, 0, '3201')", {target, target});
    // SubNo 10 under 1101 shares a key with a source line; SubNo 20 and the K1=2 line have none.
    exec("INSERT INTO kondateD VALUES (?, 0, 0, '1101', 10, '09045', 'わかめ', 99), "
         "(?, 0, 0, '1101', 20, '01083', NULL, 3), (?, 2, 0, '3201', 10, '06267', NULL, 40)",
         {target, target, target});

    ASSERT_TRUE(MenuCopy::copy(db, day, target));
    // Name and Ninzu are overwritten from the source, while Ninzu2=8 survives because only Ninzu
    // is written.
    EXPECT_EQ(rows("SELECT kondateMei, Ninzu, Ninzu2 FROM kondateM2 WHERE kondate_ID=? AND K1=0 "
                   "AND K2=0",
                   {target}),
              QStringList{u"ご飯,|15|8"_s});
    EXPECT_EQ(dishes(target),
              (QStringList{u"0|0|1101"_s, u"1|0|2101"_s, u"1|1|2101"_s, u"2|0|3201"_s}));
    EXPECT_EQ(lines({target, 0, 0}), (QStringList{u"1101|10|01083|55"_s, u"1101|20|01083|3"_s}));
    // SyokuMei of the replaced line takes the source's NULL instead of keeping the target's typed
    // name.
    EXPECT_EQ(
        rows("SELECT SyokuMei FROM kondateD WHERE kondate_ID=? AND K1=0 ORDER BY SubNo", {target}),
        (QStringList{u"-"_s, u"-"_s}));
    EXPECT_EQ(lines({target, 2, 0}), QStringList{u"3201|10|06267|40"_s});
}

TEST_F(MenuCopyTest, RefusesAMissingOrTheSameDayAndChangesNothing)
{
    const struct {
        const char* name;
        int source;
        int target;
    } cases[] = {{"source missing", 999, 0}, {"target missing", -1, 999}, {"same day", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int source = c.source == -1 ? day : c.source;
        const int to = c.target == 0 ? target : c.target == -1 ? day : c.target;
        // Snapshot of every slot, so any write by a refused copy would show.
        const QStringList before = rows("SELECT * FROM kondateM2 ORDER BY 1, 2, 3");
        EXPECT_FALSE(MenuCopy::copy(db, source, to));
        EXPECT_EQ(rows("SELECT * FROM kondateM2 ORDER BY 1, 2, 3"), before);
        // No day but the source has lines, so a line written by a refused copy would raise this
        // count.
        EXPECT_EQ(value("SELECT COUNT(*) FROM kondateD WHERE kondate_ID<>?", {day}).toInt(), 0);
    }
}

TEST_F(MenuCopyTest, ListsEveryDayInDateOrderWithTheNameOfItsFirstSlot)
{
    // A day inserted without slots, dated before the others despite its higher id.
    exec("INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (50, '2025-06-01')");
    // Listed by date, not by id; a day with no slots gets an empty name.
    EXPECT_EQ(MenuCopy::sourceDays(db),
              (QList<MenuCopy::SourceDay>{{50, QDate(2025, 6, 1), QString()},
                                          {day, QDate(2025, 6, 10), u"ご飯,"_s},
                                          {target, QDate(2025, 6, 24), QString()}}));
    EXPECT_EQ(MenuCopy::dateText(QDate(2025, 6, 10)), u"2025年06月10日（火）"_s);
}
