/*
 * Checks which menu days MenuDays::deleteDaysBetween and MenuDays::deleteRange remove, and that
 * each removed day takes its rows in kondateM2, kondateM3, kondateD and kondateQ with it. The
 * fixture swaps the base fixture's single day for five days around June 2025. Each check compares
 * the dates left in kondateM with the dates each child table still joins to, and counts child rows
 * whose day is gone. A deletion that leaves rows behind, or removes too much, shows up as a
 * mismatch in one of these.
 */
#include "menu/MenuEntryFixture.h"

#include "store/Prompter.h"
#include "store/StoreError.h"
#include "store/TableCatalogue.h"
#include "store/TableScripts.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using menu::MenuDays;

namespace {

// Five menu days around June 2025, each with a slot, a dish, a line and a
// purchase line: 05-31, 06-01, 06-15, 06-30, 07-01.
class MenuRangeDeleteTest : public MenuEntryTest {
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        // The base fixture's 2025-06-10 day is dropped first; otherwise it would sit inside every
        // range and change each expected count.
        MenuDays::deleteDay(db, day);
        // The purchase table is applied here because the loop below inserts into kondateQ.
        store::TableCatalogue::apply(db, store::TableScripts::menuPurchaseTable());
        for (const QDate& date : {QDate(2025, 5, 31), QDate(2025, 6, 1), QDate(2025, 6, 15),
                                  QDate(2025, 6, 30), QDate(2025, 7, 1)}) {
            // createDay also registers the day's meal slots in kondateM2, which is what
            // leftIn("kondateM2") finds without an insert here.
            const int id = MenuDays::createDay(db, date);
            exec("INSERT INTO kondateM3 VALUES (?, 0, 0, '1101')", {id});
            exec("INSERT INTO kondateD VALUES (?, 0, 0, '1101', 10, '01083', NULL, 50)", {id});
            // kondateQ takes the dish and food ids as integers (1101, 1083), not as kondateD's
            // text codes.
            exec("INSERT INTO kondateQ (kondate_ID, k1, Ryori_ID, Syoku_ID) VALUES (?, 0, 1101, "
                 "1083)",
                 {id});
        }
    }

    // The dates of the days left, and of the days each table still has rows for.
    QString left() { return rows("SELECT kijitu FROM kondateM ORDER BY kijitu").join(u' '); }
    // The join drops rows whose day is already gone, so leftIn cannot see them; orphans counts
    // those separately. The table name is spliced into the SQL, then turned back into a char
    // pointer because rows takes one.
    QString leftIn(const char* table)
    {
        return rows(QStringLiteral("SELECT DISTINCT m.kijitu FROM %1 t JOIN kondateM m ON "
                                   "m.Kondate_ID=t.kondate_ID ORDER BY 1")
                        .arg(QString::fromUtf8(table))
                        .toUtf8()
                        .constData())
            .join(u' ');
    }
    // Sums, over the four child tables, the rows whose kondate_ID has no kondateM row; zero means
    // no deletion left children behind.
    int orphans()
    {
        int n = 0;
        for (const char* table : {"kondateM2", "kondateM3", "kondateD", "kondateQ"})
            n += value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kondate_ID NOT IN "
                                      "(SELECT Kondate_ID FROM kondateM)")
                           .arg(QString::fromUtf8(table))
                           .toUtf8()
                           .constData())
                     .toInt();
        return n;
    }
};

} // namespace

TEST_F(MenuRangeDeleteTest, DeletesTheDaysOfTheRangeBothEndsIncludedWithAllTheirRows)
{
    // An invalid from date leaves the start open, so 05-31, 06-01 and 06-15 all go (3). An invalid
    // to date, or from after to, removes nothing and returns 0.
    const struct {
        const char* name;
        QDate from;
        QDate to;
        int removed;
        const char* left;
    } cases[] = {
        {"a whole month", {2025, 6, 1}, {2025, 6, 30}, 3, "2025-05-31 2025-07-01"},
        {"one day", {2025, 6, 15}, {2025, 6, 15}, 1, "2025-05-31 2025-06-01 2025-06-30 2025-07-01"},
        {"no from date", {}, {2025, 6, 15}, 3, "2025-06-30 2025-07-01"},
        {"no to date",
         {2025, 6, 1},
         {},
         0,
         "2025-05-31 2025-06-01 2025-06-15 2025-06-30 2025-07-01"},
        {"from after to",
         {2025, 6, 30},
         {2025, 6, 1},
         0,
         "2025-05-31 2025-06-01 2025-06-15 2025-06-30 2025-07-01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::Transaction undo(db); // each case starts from the five days
        EXPECT_EQ(MenuDays::deleteDaysBetween(db, c.from, c.to), c.removed);
        const QString expected = QString::fromUtf8(c.left);
        EXPECT_EQ(left(), expected);
        for (const char* table : {"kondateM2", "kondateM3", "kondateD", "kondateQ"})
            EXPECT_EQ(leftIn(table), expected) << table;
        EXPECT_EQ(orphans(), 0);
    }
}

TEST_F(MenuRangeDeleteTest, AFailureMidwayLeavesEveryDayWhole)
{
    // The trigger aborts only the 06-30 day, which comes after 06-01 and 06-15 in the range. All
    // five days staying whole shows the earlier deletions were undone as well.
    exec("CREATE TRIGGER refuse BEFORE DELETE ON kondateM WHEN old.kijitu='2025-06-30' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(MenuDays::deleteDaysBetween(db, QDate(2025, 6, 1), QDate(2025, 6, 30)),
                 store::StoreError);
    const QString all = u"2025-05-31 2025-06-01 2025-06-15 2025-06-30 2025-07-01"_s;
    EXPECT_EQ(left(), all);
    for (const char* table : {"kondateM2", "kondateM3", "kondateD", "kondateQ"})
        EXPECT_EQ(leftIn(table), all) << table;
}

TEST_F(MenuRangeDeleteTest, AsksFirstAndCancelDeletesNothing)
{
    // With Cancel, deleteRange shows exactly one message, returns nullopt and leaves all five
    // kondateD lines.
    store::ScriptedPrompter cancel({store::Answer::Cancel});
    EXPECT_EQ(MenuDays::deleteRange(db, QDate(2025, 6, 1), QDate(2025, 6, 30), cancel),
              std::nullopt);
    EXPECT_EQ(cancel.shown(), QStringList{u"指定した範囲のデータを削除します。"_s});
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateD").toInt(), 5);

    store::ScriptedPrompter yes({store::Answer::Yes});
    // With Yes, it returns the number of days removed, the same 3 that deleteDaysBetween gives for
    // this range.
    EXPECT_EQ(MenuDays::deleteRange(db, QDate(2025, 6, 1), QDate(2025, 6, 30), yes), 3);
    EXPECT_EQ(left(), u"2025-05-31 2025-07-01"_s);
}
