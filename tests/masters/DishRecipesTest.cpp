/*
 * Tests the dish master against a real data store. The fixture opens a session's data in a start
 * folder and seeds seven dishes around the range 1101 to 1199. Its helpers add dishes and food
 * lines, and read back the first column of a query as text. The tests cover new-code checks and
 * their prompts, adding dishes, sub-number steps, derived second quantities, and deletes of one
 * line, one dish or a range, where a failing delete must leave every line in place. The last test
 * covers the under-three-percent setting.
 */
#include "masters/DishRecipes.h"
#include "masters/SettingsRow.h"
#include "masters/StartFolder.h"
#include "masters/UnderThreePercent.h"
#include "store/Prompter.h"
#include "store/SchemaUpgrade.h"
#include "store/StoreError.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using masters::DishRecipes;
using masters::NewDishCode;
using masters::NewDishOutcome;
using store::Answer;
using store::ScriptedPrompter;

namespace {

// Dishes and food lines around the range 1101～1199.
struct DishFixture : ::testing::Test {
    // SetUp runs after all members are built, so recipes already exists when the dishes are
    // inserted; each dish is named 料理 followed by its code.
    void SetUp() override
    {
        // 0999, 1100, 1200 and 2101 lie just outside 1101 to 1199, and 1101 and 1199 are its ends,
        // so range deletes can show which ends are included.
        for (const char* code : {"0999", "1100", "1101", "1150", "1199", "1200", "2101"})
            addDish(QString::fromUtf8(code), u"料理"_s + QString::fromUtf8(code));
    }
    void addDish(const QString& code, const QString& name) const
    {
        // Without a column list the two values bind to RyoriM's columns in order: code, then name.
        store::Sql::exec(session.aaa(), u"INSERT INTO RyoriM VALUES (?, ?)"_s, {code, name});
    }
    void addLine(const QString& dish, int subNo, const QVariant& food,
                 const QVariant& first = {}) const
    {
        // A null food or first quantity is stored as NULL; lines without food and lines without
        // Suryo1 are made this way.
        store::Sql::exec(session.aaa(),
                         u"INSERT INTO RyoriD (Ryori_ID, SubNo, Syoku_ID, Suryo1) "
                         u"VALUES (?, ?, ?, ?)"_s,
                         {dish, subNo, food, first});
    }
    // Returns column 0 of every row as text, so a NULL reads as an empty string; the tests select
    // IS NULL where they need to tell the two apart.
    QStringList column(const QString& sql, const QVariantList& args = {}) const
    {
        QStringList values;
        QSqlQuery q = store::Sql::exec(session.aaa(), sql, args);
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    QStringList dishes() const { return column(u"SELECT Ryori_ID FROM RyoriM ORDER BY 1"_s); }
    QStringList lineDishes() const
    {
        return column(u"SELECT DISTINCT Ryori_ID FROM RyoriD ORDER BY 1"_s);
    }
    // Makes every delete of a dish fail, as a locked or broken table would,
    // after the food lines have gone.
    void breakDishDeletes() const
    {
        // Because the food lines are deleted before the dish, a failure here shows whether those
        // line deletes are rolled back with it.
        store::Sql::exec(session.aaa(), u"CREATE TRIGGER NoDelete BEFORE DELETE ON RyoriM "
                                        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }

    // A session with AAA open.
    static store::Session& opened(store::Session& session)
    {
        // Called inside recipes' initializer, so the data is open before DishRecipes receives
        // aaa().
        session.openData();
        return session;
    }

    // Declaration order is the construction order: folder gives session its path, and session must
    // be open before recipes is built.
    StartFolder folder;
    store::Session session{folder.path()};
    DishRecipes recipes{opened(session).aaa()};
};

} // namespace

// Only the length and existing codes are judged here; "abcd" passes, and the digit check is left
// to the name step.
TEST_F(DishFixture, CodeOfANewDishIsCheckedOnEnter)
{
    const struct {
        const char* code;
        NewDishCode result;
        QString message;
    } cases[] = {
        {"1101", NewDishCode::Taken, DishRecipes::takenCodeMessage()},
        {"1102", NewDishCode::Accepted, {}},
        {"abcd", NewDishCode::Accepted, {}}, // the name step refuses it
        {"012", NewDishCode::WrongLength, DishRecipes::codeLengthMessage()},
        {"", NewDishCode::WrongLength, DishRecipes::codeLengthMessage()},
    };
    for (const auto& c : cases) {
        // A fresh prompter per case, so shown() holds only that case's message.
        ScriptedPrompter prompter;
        EXPECT_EQ(recipes.checkNewCode(QString::fromUtf8(c.code), prompter), c.result) << c.code;
        EXPECT_EQ(prompter.shown(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.code;
    }
    EXPECT_EQ(DishRecipes::codeLengthMessage(), u"コード番号の桁数は数字４です。"_s);
}

TEST_F(DishFixture, NewDishIsRefusedAskedAboutAndAdded)
{
    const struct {
        const char* code;
        Answer answer;
        NewDishOutcome outcome;
        QString message;
    } cases[] = {
        {"0000", Answer::Yes, NewDishOutcome::Refused, DishRecipes::invalidCodeMessage()},
        {"012", Answer::Yes, NewDishOutcome::Refused, DishRecipes::invalidCodeMessage()},
        {"12a4", Answer::Yes, NewDishOutcome::Refused, DishRecipes::invalidCodeMessage()},
        {"+123", Answer::Yes, NewDishOutcome::Refused, DishRecipes::invalidCodeMessage()},
        {"1101", Answer::Yes, NewDishOutcome::Refused, DishRecipes::duplicateCodeMessage()},
        {"5201", Answer::No, NewDishOutcome::Declined,
         u"【5201　ハンバーグ　】を新しい料理として登録します。"_s},
        {"5202", Answer::Yes, NewDishOutcome::Added,
         u"【5202　ハンバーグ　】を新しい料理として登録します。"_s},
    };
    for (const auto& c : cases) {
        ScriptedPrompter prompter({c.answer});
        EXPECT_EQ(recipes.addDish(QString::fromUtf8(c.code), u"ハンバーグ"_s, prompter), c.outcome)
            << c.code;
        EXPECT_EQ(prompter.shown(), QStringList{c.message}) << c.code;
    }
    EXPECT_EQ(DishRecipes::invalidCodeMessage(), u"料理コードが不正ですので、登録できません。"_s);
    EXPECT_EQ(DishRecipes::duplicateCodeMessage(), u"料理コードが重複するので、登録できません。"_s);
    // Only 5202 was added; every refused or declined code is absent.
    EXPECT_EQ(dishes(), (QStringList{u"0999"_s, u"1100"_s, u"1101"_s, u"1150"_s, u"1199"_s,
                                     u"1200"_s, u"2101"_s, u"5202"_s}));
    EXPECT_EQ(column(u"SELECT Ryoriemei FROM RyoriM WHERE Ryori_ID='5202'"_s),
              QStringList{u"ハンバーグ"_s});

    // The name is cut to the field's 50 bytes: 25 full-width characters.
    ScriptedPrompter yes({Answer::Yes});
    // Thirty full-width characters take 60 bytes in the field's encoding, two per character, so
    // the name is cut to 25.
    recipes.addDish(u"5203"_s, QString(30, u'あ'), yes);
    EXPECT_EQ(column(u"SELECT Ryoriemei FROM RyoriM WHERE Ryori_ID='5203'"_s),
              QStringList{QString(25, u'あ')});
}

TEST(DishRecipesCode, StoredDishCodeMustHaveFourCharacters)
{
    // Only four characters pass; three and five both fail.
    EXPECT_TRUE(DishRecipes::isStorableCode(u"1101"_s));
    EXPECT_FALSE(DishRecipes::isStorableCode(u"110"_s));
    EXPECT_FALSE(DishRecipes::isStorableCode(u"11011"_s));
    EXPECT_EQ(DishRecipes::storedCodeMessage(), u"料理コードは４桁の数字にしてください。"_s);
}

TEST_F(DishFixture, FoodLinesAreNumberedInStepsOfTenAfterTheLargestSubNo)
{
    // A dish with no lines starts at 10, and each append returns the number it used.
    EXPECT_EQ(recipes.nextSubNo(u"1101"_s), 10);
    EXPECT_EQ(recipes.appendFoodLine(u"1101"_s, u"01088"_s), 10);
    EXPECT_EQ(recipes.appendFoodLine(u"1101"_s, u"11123"_s), 20);
    // The user renumbers a line to 35: the next one follows the largest.
    store::Sql::exec(session.aaa(),
                     u"UPDATE RyoriD SET SubNo=35 WHERE Ryori_ID='1101' AND SubNo=10"_s);
    // After the renumbering the largest is 35, so the next is 35 + 10 = 45, not rounded up to a
    // multiple of ten.
    EXPECT_EQ(recipes.appendFoodLine(u"1101"_s, u"06061"_s), 45);
    EXPECT_EQ(column(u"SELECT SubNo || ':' || Syoku_ID FROM RyoriD WHERE Ryori_ID='1101' "
                     u"ORDER BY SubNo"_s),
              (QStringList{u"20:11123"_s, u"35:01088"_s, u"45:06061"_s}));
    // Appended lines carry no quantities: both are NULL on all three.
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM RyoriD WHERE Suryo1 IS NULL AND Suryo2 IS NULL"_s),
              QStringList{u"3"_s});
    EXPECT_EQ(recipes.nextSubNo(u"1150"_s), 10); // another dish starts afresh
    // An unknown dish throws, and no line is left behind for it.
    EXPECT_THROW(recipes.appendFoodLine(u"9999"_s, u"01088"_s), store::StoreError);
    EXPECT_EQ(lineDishes(), QStringList{u"1101"_s});
}

TEST_F(DishFixture, AutomaticCalculationRoundsHalfUpToOneDecimal)
{
    const struct {
        QVariant first;
        double second;
    } lines[] = {{50.0, 42.5}, {33.0, 28.1}, {12.3, 10.5}, {QVariant(), 0.0}, {0.1, 0.1}};
    int subNo = 10;
    // The sub-numbers 20, 30 … 60 follow the array, so ORDER BY SubNo reads the results back in
    // case order.
    for (const auto& line : lines)
        addLine(u"1101"_s, subNo += 10, u"01088"_s, line.first);
    addLine(u"1150"_s, 10, u"01088"_s, 50.0);

    recipes.deriveSecondQuantities(u"1101"_s, 85);
    QSqlQuery q = store::Sql::exec(
        session.aaa(), u"SELECT Suryo2 FROM RyoriD WHERE Ryori_ID='1101' ORDER BY SubNo"_s);
    for (const auto& line : lines) {
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), line.second) << line.first.toString().toStdString();
    }
    // Releases the open query before the next statement runs on the same connection.
    q.finish();
    EXPECT_EQ(column(u"SELECT Suryo2 IS NULL FROM RyoriD WHERE Ryori_ID='1150'"_s),
              QStringList{u"1"_s}); // only the current dish

    // At 0 percent all five lines, including the one with a NULL first, get a Suryo2 of 0.
    recipes.deriveSecondQuantities(u"1101"_s, 0);
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM RyoriD WHERE Ryori_ID='1101' AND Suryo2=0"_s),
              QStringList{u"5"_s});
}

TEST_F(DishFixture, FoodLineWithoutFoodGoesAtOnceOthersAfterYes)
{
    // The line without food goes at once with no question; the line with food must be confirmed.
    addLine(u"1101"_s, 10, QVariant());
    addLine(u"1101"_s, 20, u"01088"_s);
    ScriptedPrompter none;
    EXPECT_TRUE(recipes.deleteFoodLine(u"1101"_s, 10, none));
    EXPECT_TRUE(none.shown().isEmpty());

    ScriptedPrompter no({Answer::No});
    EXPECT_FALSE(recipes.deleteFoodLine(u"1101"_s, 20, no));
    EXPECT_EQ(no.shown(), QStringList{u"このデータを削除します。"_s});
    EXPECT_EQ(column(u"SELECT SubNo FROM RyoriD"_s), QStringList{u"20"_s});
    ScriptedPrompter yes({Answer::Yes});
    EXPECT_TRUE(recipes.deleteFoodLine(u"1101"_s, 20, yes));
    EXPECT_TRUE(lineDishes().isEmpty());
}

TEST_F(DishFixture, DeletingADishTakesItsLinesInOneTransaction)
{
    addLine(u"1101"_s, 10, u"01088"_s);
    addLine(u"1101"_s, 20, u"11123"_s);
    addLine(u"1150"_s, 10, u"01088"_s);
    ScriptedPrompter no({Answer::No});
    // Answering No deletes nothing, so both dishes keep their lines.
    EXPECT_FALSE(recipes.deleteDish(u"1101"_s, no));
    EXPECT_EQ(no.shown(), QStringList{u"このデータを削除します。"_s});
    EXPECT_EQ(lineDishes(), (QStringList{u"1101"_s, u"1150"_s}));

    // A dish that cannot go keeps its lines too.
    breakDishDeletes();
    ScriptedPrompter yes({Answer::Yes});
    // The throw leaves 1101's lines in place, so the line deletes that ran before the failing dish
    // delete were undone.
    EXPECT_THROW(recipes.deleteDish(u"1101"_s, yes), store::StoreError);
    EXPECT_EQ(lineDishes(), (QStringList{u"1101"_s, u"1150"_s}));
    // Without the trigger the same call now succeeds.
    store::Sql::exec(session.aaa(), u"DROP TRIGGER NoDelete"_s);

    EXPECT_TRUE(recipes.deleteDish(u"1101"_s, yes));
    EXPECT_FALSE(dishes().contains(u"1101"_s));
    EXPECT_EQ(lineDishes(), QStringList{u"1150"_s});
}

TEST_F(DishFixture, RangeDeleteComparesTheTypedTextsOnlyAsCodes)
{
    // One line per dish, so before each case the dishes with lines match the dish list.
    for (const QString& dish : dishes())
        addLine(dish, 10, u"01088"_s);
    const QStringList all = dishes();
    const struct {
        const char* from;
        const char* to;
        QStringList gone;
    } cases[] = {
        {"1101", "1199", {u"1101"_s, u"1150"_s, u"1199"_s}},
        // "1\"" sorts before "10": from there to 1199 takes 1100 too, and no more.
        {"1\" or \"1\"=\"1", "1199", {u"1100"_s, u"1101"_s, u"1150"_s, u"1199"_s}},
        {"1101", "1\" or \"1\"=\"1", {}},
        {"1101' OR '1'='1", "1199", {u"1150"_s, u"1199"_s}},
        {"1199", "1101", {}},
    };
    for (const auto& c : cases) {
        // Each case starts from the full set again, because the previous case deleted some of it.
        folder.dataSql(u"DELETE FROM RyoriM"_s);
        folder.dataSql(u"DELETE FROM RyoriD"_s);
        for (const QString& dish : all) {
            addDish(dish, dish);
            addLine(dish, 10, u"01088"_s);
        }
        ScriptedPrompter ok({Answer::Ok});
        // Returns the number of dishes deleted, here compared with the expected removals.
        EXPECT_EQ(recipes.deleteRange(QString::fromUtf8(c.from), QString::fromUtf8(c.to), ok),
                  int(c.gone.size()))
            << c.from << " " << c.to;
        EXPECT_EQ(ok.shown(), QStringList{u"指定した範囲の料理を削除します。"_s});
        QStringList left = all;
        for (const QString& dish : c.gone)
            left.removeAll(dish);
        EXPECT_EQ(dishes(), left) << c.from << " " << c.to;
        EXPECT_EQ(lineDishes(), left) << c.from << " " << c.to;
    }

    ScriptedPrompter cancel({Answer::Cancel});
    // Cancel returns no value and deletes nothing.
    EXPECT_FALSE(recipes.deleteRange(u"0000"_s, u"9999"_s, cancel).has_value());
    EXPECT_EQ(dishes(), all);

    // All or nothing: dishes that cannot go keep their lines.
    breakDishDeletes();
    ScriptedPrompter ok({Answer::Ok});
    // Every dish delete fails, so the whole range is rolled back and all lines remain.
    EXPECT_THROW(recipes.deleteRange(u"0000"_s, u"9999"_s, ok), store::StoreError);
    EXPECT_EQ(lineDishes(), all);
}

TEST(UnderThreePercent, EmptyOpensAs85AndTheEditTextIsStored)
{
    StartFolder folder;
    store::Session session(folder.path());
    session.openSettings();
    store::SchemaUpgrade(session).upgradeSettings();
    masters::SettingsRow row(session.ahm());
    // An empty PM7 opens as 85 and writes 85 back, as the next check shows.
    EXPECT_EQ(masters::UnderThreePercent::open(row), 85);
    EXPECT_EQ(row.value(u"PM7"_s).toInt(), 85);
    masters::UnderThreePercent::store(row, u"70"_s);
    EXPECT_EQ(masters::UnderThreePercent::open(row), 70);
    // Storing empty text writes NULL, which opens as 85 again.
    masters::UnderThreePercent::store(row, QString());
    EXPECT_TRUE(row.value(u"PM7"_s).isNull());
    EXPECT_EQ(masters::UnderThreePercent::open(row), 85);

    const struct {
        const char* text;
        int percent;
    } cases[] = {{"85", 85}, {"0", 0}, {"", 0}, {"abc", 0}, {"120", 120}};
    for (const auto& c : cases)
        EXPECT_EQ(masters::UnderThreePercent::of(QString::fromUtf8(c.text)), c.percent) << c.text;
}
