/*
 * Checks MenuDishes and FoodLines. They put dishes into a menu slot with lines expanded from the
 * dish recipe in RyoriD, add, remove and requantify food lines, keep the slot's name built from
 * its dish names, and write a slot's lines back into the recipe. Tests run on the MenuEntryTest
 * fixture and its one day, with ScriptedPrompter answering questions and recording messages. The
 * last test starts this same test binary as a child process that adds a dish with an injected
 * fault point, to show that the dish, its lines and the slot name are written together or not at
 * all.
 */
#include "menu/MenuDishes.h"
#include "menu/FoodLines.h"
#include "menu/MenuEntryFixture.h"
#include "store/Prompter.h"

#include <QCoreApplication>
#include <QProcess>

using namespace Qt::StringLiterals;
using menu::FoodLines;
using menu::MealSlot;
using menu::MenuDishes;
using store::Answer;
using store::ScriptedPrompter;

namespace {

class MenuDishesTest : public MenuEntryTest {
protected:
    QString menuName(const MealSlot& slot)
    {
        // slot.key() supplies the three bound values in kondate_ID, K1, K2 order.
        return value("SELECT kondateMei FROM kondateM2 WHERE kondate_ID=? AND K1=? AND K2=?",
                     slot.key())
            .toString();
    }
};

} // namespace

TEST_F(MenuDishesTest, SameDishTwiceInOneSlotIsRefusedButAllowedElsewhere)
{
    ScriptedPrompter prompter;
    // 2101 (味噌汁) is added before 1101 (ご飯), yet the slot name below reads 'ご飯,味噌汁,', each name
    // followed by a comma.
    EXPECT_TRUE(MenuDishes::addDish(db, {day, 0, 0}, u"2101"_s, prompter));
    EXPECT_TRUE(MenuDishes::addDish(db, {day, 0, 0}, u"1101"_s, prompter));
    // Refused with the duplicate message, because slot (0,0) already holds 2101.
    EXPECT_FALSE(MenuDishes::addDish(db, {day, 0, 0}, u"2101"_s, prompter));
    EXPECT_EQ(prompter.shown(), QStringList{u"コードが重複していますので、追加できません。"_s});
    // Another meal type and the other target group take it.
    EXPECT_TRUE(MenuDishes::addDish(db, {day, 1, 0}, u"2101"_s, prompter));
    EXPECT_TRUE(MenuDishes::addDish(db, {day, 0, 1}, u"2101"_s, prompter));
    EXPECT_EQ(prompter.shown().size(), 1);

    EXPECT_EQ(menuName({day, 0, 0}), u"ご飯,味噌汁,"_s);
    // Four lines: 1101's one recipe line plus 2101's three.
    EXPECT_EQ(lines({day, 0, 0}).size(), 4);
    // A slot that is not there (no menu day current) gets nothing.
    EXPECT_EQ(MenuDishes::addDish(db, {0, 0, 0}, u"1101"_s), MenuDishes::Added::NoMealSlot);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateM3 WHERE kondate_ID=0").toInt(), 0);
}

TEST_F(MenuDishesTest, HandAddedFoodsAreNumberedAfterTheRecipeLines)
{
    const MealSlot underThree{day, 0, 1};
    ScriptedPrompter prompter;
    ASSERT_TRUE(MenuDishes::addDish(db, underThree, u"2101"_s, prompter));
    // The recipe's under-three quantities; みそ has none.
    EXPECT_EQ(lines(underThree),
              (QStringList{u"2101|10|04032|25"_s, u"2101|20|17045|-"_s, u"2101|30|09045|1"_s}));

    // A hand-added food takes the next SubNo after the recipe's 10, 20 and 30, which is 40; its
    // quantity stays empty and its name is shown from the food code.
    EXPECT_EQ(FoodLines::addFood(db, underThree, u"2101"_s, u"13003"_s), 40);
    const QList<FoodLines::Line> shown = FoodLines::lines(db, underThree, u"2101"_s);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.last(), (FoodLines::Line{40, u"13003"_s, u"ぎゅうにゅう"_s, std::nullopt}));

    // The first line of a dish without lines is 10.
    exec("DELETE FROM RyoriD WHERE Ryori_ID='3201'");
    ASSERT_TRUE(MenuDishes::addDish(db, underThree, u"3201"_s, prompter));
    EXPECT_EQ(FoodLines::nextSubNo(db, underThree, u"3201"_s), 10);
    EXPECT_EQ(FoodLines::addFood(db, underThree, u"3201"_s, u"06267"_s), 10);

    // With no dish current, or one not in the slot, the line is dropped.
    EXPECT_FALSE(FoodLines::addFood(db, underThree, QString(), u"06267"_s));
    EXPECT_FALSE(FoodLines::addFood(db, underThree, u"1101"_s, u"06267"_s));
    EXPECT_EQ(lines(underThree).size(), 5);
}

TEST_F(MenuDishesTest, RemovingADishTakesItsLinesAndRenamesTheSlot)
{
    ScriptedPrompter quiet;
    // Both target groups of breakfast get both dishes, four lines each.
    for (int k2 : {0, 1})
        for (const QString& dish : {u"1101"_s, u"2101"_s})
            MenuDishes::addDish(db, {day, 0, k2}, dish, quiet);

    ScriptedPrompter no({Answer::No});
    // A No keeps the dish and its four lines.
    EXPECT_FALSE(MenuDishes::removeDish(db, {day, 0, 0}, u"2101"_s, no));
    EXPECT_EQ(no.shown(), QStringList{u"このデータを削除します。"_s});
    EXPECT_EQ(lines({day, 0, 0}).size(), 4);

    ScriptedPrompter yes;
    // Removal works on the one slot key only; the slot name is rebuilt from the dishes left.
    EXPECT_TRUE(MenuDishes::removeDish(db, {day, 0, 0}, u"2101"_s, yes));
    EXPECT_EQ(MenuDishes::dishes(db, {day, 0, 0}),
              (QList<MenuDishes::Dish>{{u"1101"_s, u"ご飯"_s}}));
    EXPECT_EQ(lines({day, 0, 0}), QStringList{u"1101|10|01083|50"_s});
    EXPECT_EQ(menuName({day, 0, 0}), u"ご飯,"_s);
    // The same dish in the under-three slot stays.
    EXPECT_EQ(lines({day, 0, 1}).size(), 4);
    EXPECT_EQ(menuName({day, 0, 1}), u"ご飯,味噌汁,"_s);

    // The last dish out leaves an empty name.
    MenuDishes::removeDish(db, {day, 0, 0}, u"1101"_s, yes);
    // With no dishes left the name is NULL, not an empty string.
    EXPECT_TRUE(
        value("SELECT kondateMei FROM kondateM2 WHERE kondate_ID=? AND K1=0 AND K2=0", {day})
            .isNull());
}

TEST_F(MenuDishesTest, RemovingAFoodAsksOnlyWhenTheLineHasAFood)
{
    const MealSlot slot{day, 1, 0};
    ScriptedPrompter quiet;
    MenuDishes::addDish(db, slot, u"2101"_s, quiet);
    exec("UPDATE kondateD SET Syoku_ID=NULL WHERE SubNo=10");
    exec("UPDATE kondateD SET Syoku_ID='' WHERE SubNo=20");

    struct Case {
        int subNo;
        Answer answer;
        bool removed;
        bool asked;
    };
    for (const Case& c : {Case{10, Answer::No, true, false}, Case{20, Answer::No, true, false},
                          Case{30, Answer::No, false, true}, Case{30, Answer::Yes, true, true}}) {
        ScriptedPrompter prompter({c.answer});
        EXPECT_EQ(FoodLines::removeFood(db, slot, u"2101"_s, c.subNo, prompter), c.removed)
            << c.subNo;
        EXPECT_EQ(prompter.shown(),
                  c.asked ? QStringList{u"この食品を削除します。"_s} : QStringList())
            << c.subNo;
    }
    EXPECT_TRUE(lines(slot).isEmpty());
    // The dish itself stays.
    EXPECT_TRUE(MenuDishes::hasDish(db, slot, u"2101"_s));
}

TEST_F(MenuDishesTest, RewritingTheDishMasterFillsOnlyTheSlotsQuantity)
{
    struct Case {
        int k2;
        QStringList recipe; // SubNo|Syoku_ID|Suryo1|Suryo2 afterwards
    };
    for (const Case& c :
         {Case{0, {u"10|04032|35|-"_s, u"20|17045|8|-"_s, u"30|09045|1|-"_s, u"40|13003|-|-"_s}},
          Case{1, {u"10|04032|-|28"_s, u"20|17045|-|-"_s, u"30|09045|-|1"_s, u"40|13003|-|-"_s}}}) {
        // The recipe is reset each round so both target groups start from the same four rows;
        // Suryo1 serves K2=0 and Suryo2 serves K2=1, as the expected rows show.
        exec("DELETE FROM RyoriD WHERE Ryori_ID='2101'");
        exec("INSERT INTO RyoriD VALUES ('2101', 10, '04032', 30, 25), "
             "('2101', 20, '17045', 8, NULL), ('2101', 30, '09045', 1, 1), "
             "('2101', 50, '06267', 5, 5)");
        const MealSlot slot{day, 2, c.k2};
        ScriptedPrompter quiet;
        MenuDishes::addDish(db, slot, u"2101"_s, quiet);
        // The cook changes the tofu, drops the spinach and adds milk by hand.
        FoodLines::setQuantity(db, slot, u"2101"_s, 10, c.k2 == 0 ? 35.0 : 28.0);
        FoodLines::removeFood(db, slot, u"2101"_s, 50, quiet);
        FoodLines::addFood(db, slot, u"2101"_s, u"13003"_s);

        ScriptedPrompter no({Answer::No});
        // A No leaves the recipe at its four rows.
        EXPECT_FALSE(MenuDishes::rewriteDishMaster(db, slot, u"2101"_s, no));
        EXPECT_EQ(no.shown(), QStringList{u"料理マスターを上書きして修正しますか？"_s});
        EXPECT_EQ(value("SELECT COUNT(*) FROM RyoriD WHERE Ryori_ID='2101'").toInt(), 4);

        ScriptedPrompter yes;
        // For K2=0, Suryo1 takes the slot's quantities (35, 8, 1, and none for milk) and every
        // Suryo2 ends NULL. Row 50 is gone and milk enters as 40. K2=1 does the same into Suryo2
        // with 28 and 1, clearing Suryo1.
        EXPECT_TRUE(MenuDishes::rewriteDishMaster(db, slot, u"2101"_s, yes));
        EXPECT_EQ(rows("SELECT SubNo, Syoku_ID, Suryo1, Suryo2 FROM RyoriD "
                       "WHERE Ryori_ID='2101' ORDER BY SubNo"),
                  c.recipe)
            << "K2 " << c.k2;
    }
    // A dish that is not in the slot is no source: its recipe stays.
    ScriptedPrompter yes;
    // 1101 is not in slot (2,0), so the call returns false without asking anything.
    EXPECT_FALSE(MenuDishes::rewriteDishMaster(db, {day, 2, 0}, u"1101"_s, yes));
    EXPECT_TRUE(yes.shown().isEmpty());
    // Other dishes' recipes are not touched.
    EXPECT_EQ(rows("SELECT Ryori_ID, SubNo, Suryo1, Suryo2 FROM RyoriD WHERE Ryori_ID<>'2101' "
                   "ORDER BY Ryori_ID"),
              (QStringList{u"1101|10|50|42.5"_s, u"3201|10|40|34"_s}));
}

// --- a dish with its recipe is added whole or not at all ------------------

namespace {

// Carries the install folder to the child and marks the run as the child's.
const char* const kChildFolder = "ZORAVIN_MENU_TEST_FOLDER";

} // namespace

// Runs only as the child process of the test below, in its folder.
TEST(MenuDishChild, AddsMisoSoupToTheLunch)
{
    // Skipped unless the parent set the folder variable.
    if (qEnvironmentVariableIsEmpty(kChildFolder))
        GTEST_SKIP() << "runs as the child of AddingADishIsWholeWhenTheProgramIsKilled";
    store::Session session(qEnvironmentVariable(kChildFolder));
    session.openData();
    // Adds 2101 to lunch for target group 0 on day 1; with ZORAVIN_FAULT_POINT set, the child is
    // expected to die part way.
    MenuDishes::addDish(session.aaa(), {1, 1, 0}, u"2101"_s);
}

TEST_F(MenuDishesTest, AddingADishIsWholeWhenTheProgramIsKilled)
{
    // The child names day 1 directly, so the fixture's day must have that id.
    ASSERT_EQ(day, 1);
    session.reset(); // the child is the only writer
    struct Case {
        QString faultPoint;
        int exitCode;
        QStringList dishes;
        int lines;
    };
    for (const Case& c :
         {Case{u"menu-dish-expanding"_s, 137, {}, 0}, Case{QString(), 0, {u"2101"_s}, 3}}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolder), install.path());
        env.insert(u"ZORAVIN_FAULT_POINT"_s, c.faultPoint);
        child.setProcessEnvironment(env);
        // Reruns this binary filtered to the child test, so the child uses the same code against
        // the folder passed in.
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=MenuDishChild.*"_s});
        // Allows the child up to 60000 ms to finish.
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), c.exitCode) << c.faultPoint.toStdString();

        // Reopens the store to read what the child left behind.
        session = install.openSession();
        db = session->aaa();
        EXPECT_EQ(rows("SELECT Ryori_ID FROM kondateM3"), c.dishes) << c.faultPoint.toStdString();
        EXPECT_EQ(lines({1, 1, 0}).size(), c.lines) << c.faultPoint.toStdString();
        // The slot name is written in the same step as the dish: empty when the dish is absent.
        EXPECT_EQ(value("SELECT kondateMei FROM kondateM2 WHERE K1=1 AND K2=0").toString(),
                  c.dishes.isEmpty() ? QString() : u"味噌汁,"_s);
        // Closed again so the next child run writes alone.
        session.reset();
    }
    // Reopened so the session is open again once the test ends.
    session = install.openSession();
}
