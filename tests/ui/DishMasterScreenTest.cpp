/*
 * Drives the dish master screen through keys, clicks and modal dialogs against a prepared data
 * folder, and checks both what the screen shows and what ends up stored. The fixture fills the
 * folder with sample foods, four dishes and three food lines, and hands every screen a scripted
 * prompter whose queued answers settle each confirmation. Dialogs the screen opens are answered by
 * callbacks registered on the ModalDriver with expect, before the action that opens them. Stored
 * rows are read back through a separate session, so tests see what was written rather than what
 * the screen's models hold.
 */
#include "ui/ModalDriver.h"
#include "ui/SampleFoods.h"
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "masters/DishRecipes.h"
#include "store/Prompter.h"
#include "ui/app/MainWindow.h"
#include "ui/masters/DishMasterScreen.h"
#include "ui/masters/DishRangeDeleteScreen.h"
#include "ui/widgets/CodeSelectionDialog.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/NameSelectionDialog.h"
#include "ui/widgets/SelectionDialogs.h"
#include "ui/widgets/SqlGridModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using masters::DishRecipes;
using masterscreens::DishMasterScreen;
using store::Answer;

namespace {

// Foods, four dishes and the food lines of 1101, as the dish master finds
// them, with the selection dialogs start-up creates.
class DishMaster : public UiFixture {
protected:
    void SetUp() override
    {
        // The two target groups become the titles of the quantity columns Suryo1 and Suryo2, as
        // the first test checks.
        folder.setUpRow();
        folder.setTargetGroups({u"３歳以上児"_s, u"３歳未満児"_s});
        openData();
        addSampleFoods(folder);
        // Each dish is named 料理 followed by its code, so 1101 gets 料理1101.
        for (const char* dish : {"1101", "1102", "2101", "3301"})
            folder.dataSql(u"INSERT INTO RyoriM VALUES (?, ?)"_s,
                           {QString::fromLatin1(dish), u"料理"_s + QString::fromLatin1(dish)});
        addLine(u"1101"_s, 10, u"11123"_s, 50.0);
        addLine(u"1101"_s, 20, u"06061"_s, 33.0);
        addLine(u"1101"_s, 30, u"01001"_s, 12.3);
    }
    // first fills Suryo1 and is NULL when left out; passing a null food gives a line with no food.
    void addLine(const QString& dish, int subNo, const QVariant& food,
                 const QVariant& first = {}) const
    {
        folder.dataSql(u"INSERT INTO RyoriD (Ryori_ID, SubNo, Syoku_ID, Suryo1) "
                       u"VALUES (?, ?, ?, ?)"_s,
                       {dish, subNo, food, first});
    }
    // The food lines of a dish as "SubNo:Syoku_ID", in SubNo order.
    QStringList lines(const QString& dish) const
    {
        QStringList found;
        // A fresh Session on the folder reads the stored rows, apart from the screen's own
        // connection and models.
        store::Session s(folder.path());
        s.openData();
        QSqlQuery q = store::Sql::exec(
            s.aaa(), u"SELECT SubNo, Syoku_ID FROM RyoriD WHERE Ryori_ID=? ORDER BY SubNo"_s,
            {dish});
        while (q.next())
            found << q.value(0).toString() + u':' + q.value(1).toString();
        return found;
    }
    QStringList dishes() const
    {
        QStringList found;
        store::Session s(folder.path());
        s.openData();
        QSqlQuery q = store::Sql::exec(s.aaa(), u"SELECT Ryori_ID FROM RyoriM ORDER BY 1"_s);
        while (q.next())
            found << q.value(0).toString();
        return found;
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // Types into the food search (as the input method hands it over) and
    // presses Enter.
    static void search(DishMasterScreen& screen, const QString& text)
    {
        screen.foodSearchEdit()->setFocus();
        commitText(screen.foodSearchEdit(), text);
        enter(screen.foodSearchEdit());
    }
    static void goToDish(DishMasterScreen& screen, const QString& code)
    {
        screen.dishGrid()->jumpToNearest(u"Ryori_ID"_s, code);
    }
    static QString cell(DishMasterScreen& screen, int row, int column)
    {
        return screen.lineModel()->index(row, column).data().toString();
    }

    // One Yes is queued by default. Tests needing other answers assign a new ScriptedPrompter to
    // this member, which the screens were handed by address, so the new answers take effect at
    // once.
    store::ScriptedPrompter prompter{{Answer::Yes}};
    widgets::SelectionDialogs dialogs;
    ModalDriver driver;
};

} // namespace

TEST_F(DishMaster, OpensOnTheFirstDishWithItsLinesAndTitles)
{
    // An empty code opens the screen on the first dish.
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    EXPECT_TRUE(screen.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(screen.currentDish(), u"1101"_s);
    EXPECT_EQ(screen.focusWidget(), screen.codeEdit());
    widgets::SqlGridModel* model = screen.lineModel();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(cell(screen, 0, screen.foodNameColumn()), u"ブタ　大型種　ロース　脂身ツキ　生"_s);
    const struct {
        int column;
        const char* title;
    } titles[] = {{screen.lineColumn(u"SubNo"_s), "SNo"},
                  {screen.lineColumn(u"Syoku_ID"_s), "食品コード"},
                  {screen.foodNameColumn(), "食品名"},
                  {screen.lineColumn(u"Suryo1"_s), "３歳以上児"},
                  {screen.lineColumn(u"Suryo2"_s), "３歳未満児"}};
    // The SubNo, code and name columns have fixed titles, and the quantity columns take the target
    // groups.
    for (const auto& t : titles)
        EXPECT_EQ(model->headerData(t.column, Qt::Horizontal).toString(),
                  QString::fromUtf8(t.title));
    EXPECT_EQ(screen.percentEdit()->text(), u"85"_s); // HeadM.PM7 was empty

    // Opened by a later caller on a dish code: the nearest dish.
    DishMasterScreen positioned(u"2"_s, &prompter);
    positioned.show();
    EXPECT_EQ(positioned.currentDish(), u"2101"_s);
    // 2101 has no lines in the fixture, so the line grid is empty.
    EXPECT_EQ(positioned.lineModel()->rowCount(), 0);
}

TEST_F(DishMaster, EntryRowRefusesWrongCodesAndAddsADishAfterYes)
{
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    QLineEdit* code = screen.codeEdit();
    QLineEdit* name = screen.nameEdit();

    // A three-character code brings the length message and leaves focus on the code.
    type(code, u"012"_s);
    enter(code);
    EXPECT_EQ(prompter.shown().last(), DishRecipes::codeLengthMessage());
    EXPECT_EQ(screen.focusWidget(), code);

    code->clear();
    // An existing code is refused, but the screen moves to that dish.
    type(code, u"2101"_s);
    enter(code);
    EXPECT_EQ(prompter.shown().last(), DishRecipes::takenCodeMessage());
    EXPECT_EQ(screen.currentDish(), u"2101"_s);

    code->clear();
    // 0000 passes the code step and focus moves to the name; the invalid-code message comes only
    // when Enter on the name tries to add it.
    type(code, u"0000"_s);
    enter(code);
    EXPECT_EQ(screen.focusWidget(), name);
    commitText(name, u"ハンバーグ"_s);
    enter(name);
    EXPECT_EQ(prompter.shown().last(), DishRecipes::invalidCodeMessage());
    EXPECT_EQ(screen.focusWidget(), code);
    EXPECT_EQ(name->text(), u"ハンバーグ"_s); // left in place for correction

    code->clear();
    type(code, u"5201"_s);
    enter(code);
    EXPECT_EQ(screen.focusWidget(), name);
    // Left from the name returns to the code. The name kept from before is then confirmed by Enter
    // on it.
    QTest::keyClick(name, Qt::Key_Left);
    EXPECT_EQ(screen.focusWidget(), code);
    name->setFocus();
    enter(name);
    // The queued Yes answers this confirmation, which adds 5201 with the name typed earlier.
    EXPECT_EQ(prompter.shown().last(), u"【5201　ハンバーグ　】を新しい料理として登録します。"_s);
    EXPECT_EQ(dishes(), (QStringList{u"1101"_s, u"1102"_s, u"2101"_s, u"3301"_s, u"5201"_s}));
    EXPECT_EQ(screen.currentDish(), u"5201"_s);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(screen.focusWidget(), screen.foodSearchEdit());
}

// The food search adds lines to the current dish in steps of 10: by code
// (full-width digits too) through the code dialog, by words through the
// name dialog; a name no food has opens nothing and adds nothing.
TEST_F(DishMaster, FoodSearchAppendsLinesToTheCurrentDish)
{
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    goToDish(screen, u"3301"_s);
    QStringList positions;
    // Each expect is registered before the search that opens its dialog. The callback records
    // where the dialog opened and picks a row with Enter.
    driver.expect<widgets::CodeSelectionDialog>([&](widgets::CodeSelectionDialog* d) {
        positions << d->currentCode();
        enter(d->list());
    });
    search(screen, u"01001"_s);
    EXPECT_TRUE(screen.foodSearchEdit()->text().isEmpty());
    driver.expect<widgets::CodeSelectionDialog>([&](widgets::CodeSelectionDialog* d) {
        positions << d->currentCode();
        QTest::keyClick(d->list(), Qt::Key_Down);
        enter(d->list());
    });
    search(screen, u"０６"_s);
    driver.expect<widgets::NameSelectionDialog>([&](widgets::NameSelectionDialog* d) {
        positions << d->searchEdit()->text() << QString::number(d->rows().size());
        QTest::keyClick(d->list(), Qt::Key_Down);
        enter(d->list());
    });
    search(screen, u"ぶた　ロース"_s);
    EXPECT_EQ(positions, (QStringList{u"01001"_s, u"06061"_s, u"ぶた　ロース"_s, u"2"_s}));
    // 3301 started empty, so the added lines are numbered 10, 20 and 30, and the grid's cursor
    // ends on the last one.
    EXPECT_EQ(lines(u"3301"_s), (QStringList{u"10:01001"_s, u"20:11123"_s, u"30:11124"_s}));
    EXPECT_EQ(screen.lineModel()->rowCount(), 3);
    EXPECT_EQ(cell(screen, screen.lineGrid()->currentIndex().row(), screen.lineColumn(u"SubNo"_s)),
              u"30"_s);

    // No food has this name, so no dialog opens and the text stays for editing.
    search(screen, u"にんじん"_s);
    EXPECT_EQ(screen.foodSearchEdit()->text(), u"にんじん"_s);
    screen.foodSearchEdit()->clear();
    driver.expect<widgets::CodeSelectionDialog>(
        [&](widgets::CodeSelectionDialog* d) { d->cancelButton()->click(); });
    // Cancel in the code dialog clears the search but adds no line.
    search(screen, u"11140"_s);
    EXPECT_TRUE(screen.foodSearchEdit()->text().isEmpty());
    EXPECT_EQ(lines(u"3301"_s).size(), 3);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// Enter walks the line as Tab does; on a food code shorter than five
// characters it opens the code dialog, whose Cancel deletes the line.
TEST_F(DishMaster, EnterOnTheFoodLines)
{
    // Foods 1509 and 0600 have four characters, short enough to open the dialog below, while 01002
    // has five.
    addLine(u"1102"_s, 10, u"1509"_s);
    addLine(u"1102"_s, 20, u"0600"_s);
    addLine(u"1102"_s, 30, u"01002"_s);
    DishMasterScreen screen(u"1102"_s, &prompter);
    screen.show();
    widgets::DataGrid* grid = screen.lineGrid();
    widgets::SqlGridModel* model = screen.lineModel();
    const int subNo = screen.lineColumn(u"SubNo"_s);
    const int food = screen.lineColumn(u"Syoku_ID"_s);
    const int first = screen.lineColumn(u"Suryo1"_s);
    const int second = screen.lineColumn(u"Suryo2"_s);
    grid->setFocus();

    // Each entry gives the cell to start from and the column Enter should land on; on the last
    // quantity column, Enter stays put.
    const struct {
        int row;
        int column;
        int nextColumn;
    } tabs[] = {{2, subNo, food},
                {2, food, screen.foodNameColumn()}, // five characters: no dialog
                {2, screen.foodNameColumn(), first},
                {2, first, second},
                {2, second, second}};
    for (const auto& t : tabs) {
        grid->setCurrentIndex(model->index(t.row, t.column));
        enter(grid);
        EXPECT_EQ(grid->currentIndex().column(), t.nextColumn) << t.column;
    }

    QStringList opened;
    driver.expect<widgets::CodeSelectionDialog>([&](widgets::CodeSelectionDialog* d) {
        opened << d->currentCode();
        d->cancelButton()->click();
    });
    grid->setCurrentIndex(model->index(0, food));
    enter(grid);
    EXPECT_EQ(lines(u"1102"_s), (QStringList{u"20:0600"_s, u"30:01002"_s}));
    driver.expect<widgets::CodeSelectionDialog>([&](widgets::CodeSelectionDialog* d) {
        opened << d->currentCode();
        enter(d->list());
    });
    grid->setCurrentIndex(model->index(0, food));
    enter(grid);
    EXPECT_EQ(opened, (QStringList{u"11140"_s, u"06061"_s})); // nearest to 1509, 0600
    EXPECT_EQ(lines(u"1102"_s), (QStringList{u"20:06061"_s, u"30:01002"_s}));
    EXPECT_EQ(grid->currentIndex(), model->index(0, screen.foodNameColumn()));
    EXPECT_EQ(cell(screen, 0, screen.foodNameColumn()), u"キャベツ　結球葉　生"_s);

    // Left on SNo goes to the dish grid; lines are never added by moving down.
    grid->setCurrentIndex(model->index(1, subNo));
    // Neither Down on the last row nor Insert adds a line, so the row count stays 2.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(model->rowCount(), 2);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(screen.focusWidget(), screen.dishGrid());
}

TEST_F(DishMaster, AutomaticCalculationDerivesTheUnderThreeQuantities)
{
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    // At the default 85 percent each Suryo2 is Suryo1 times 0.85, shown to one decimal. So 50
    // gives 42.5, 33 gives 28.05 shown as 28.1, and 12.3 gives 10.455 shown as 10.5.
    screen.calculateButton()->click();
    const int second = screen.lineColumn(u"Suryo2"_s);
    EXPECT_EQ(cell(screen, 0, second), u"42.5"_s);
    EXPECT_EQ(cell(screen, 1, second), u"28.1"_s);
    EXPECT_EQ(cell(screen, 2, second), u"10.5"_s);
    EXPECT_EQ(screen.lineGrid()->currentIndex().row(), 0);

    // At 70 percent 50 gives 35, and after closing, the percentage is read back from HeadM.PM7 in
    // the settings.
    screen.percentEdit()->setText(u"70"_s);
    screen.calculateButton()->click();
    EXPECT_EQ(cell(screen, 0, second), u"35"_s);
    QTest::mouseClick(screen.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(folder.settingsValue(u"SELECT PM7 FROM HeadM"_s).toInt(), 70);
}

TEST_F(DishMaster, DeletesAskFirstAndADishTakesItsLines)
{
    addLine(u"1101"_s, 40, QVariant());
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    widgets::DataGrid* grid = screen.lineGrid();
    prompter = store::ScriptedPrompter({Answer::No});
    grid->setCurrentIndex(screen.lineModel()->index(3, 0));
    screen.deleteLineButton()->click(); // no food: at once
    grid->setCurrentIndex(screen.lineModel()->index(0, 0));
    screen.deleteLineButton()->click(); // No
    // Only one question was asked across both clicks.
    EXPECT_EQ(prompter.shown(), QStringList{u"このデータを削除します。"_s});
    EXPECT_EQ(lines(u"1101"_s), (QStringList{u"10:11123"_s, u"20:06061"_s, u"30:01001"_s}));

    prompter = store::ScriptedPrompter({Answer::Yes});
    screen.deleteLineButton()->click();
    EXPECT_EQ(lines(u"1101"_s), (QStringList{u"20:06061"_s, u"30:01001"_s}));
    EXPECT_EQ(screen.lineModel()->rowCount(), 2);

    // Deleting the dish asks the same question and uses the queued Yes. It removes the dish's
    // lines too and moves to the next dish.
    screen.deleteDishButton()->click();
    EXPECT_EQ(prompter.shown().last(), u"このデータを削除します。"_s);
    EXPECT_EQ(dishes(), (QStringList{u"1102"_s, u"2101"_s, u"3301"_s}));
    EXPECT_TRUE(lines(u"1101"_s).isEmpty());
    EXPECT_EQ(screen.currentDish(), u"1102"_s);
}

TEST_F(DishMaster, DishGridDigitsAndTheCodeJumpFindTheNearestDish)
{
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    widgets::DataGrid* grid = screen.dishGrid();
    grid->setFocus();
    grid->setCurrentIndex(screen.dishModel()->index(0, 0));
    // Digits typed on the dish grid collect into a code, and Enter jumps to the nearest dish, 33
    // to 3301. An Enter with nothing typed goes to the first dish.
    QTest::keyClicks(grid, u"33"_s);
    enter(grid);
    EXPECT_EQ(screen.currentDish(), u"3301"_s);
    EXPECT_EQ(screen.lineModel()->rowCount(), 0);
    enter(grid); // no digits: the first dish
    EXPECT_EQ(screen.currentDish(), u"1101"_s);
    EXPECT_EQ(screen.lineModel()->rowCount(), 3);

    // The jump edit does the same from outside the grid, then hands focus to the grid.
    type(screen.jumpEdit(), u"21"_s);
    enter(screen.jumpEdit());
    EXPECT_EQ(screen.currentDish(), u"2101"_s);
    EXPECT_EQ(screen.focusWidget(), grid);
}

// The range delete compares what is typed only as codes: a quote in an edit
// cannot widen the range.
TEST_F(DishMaster, RangeDeleteTakesTheTypedTextsAsCodes)
{
    // Giving 2101 a line shows that the range delete removes a dish's lines along with it.
    addLine(u"2101"_s, 10, u"06061"_s);
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    prompter = store::ScriptedPrompter({Answer::Ok});
    driver.expect<masterscreens::DishRangeDeleteScreen>(
        [&](masterscreens::DishRangeDeleteScreen* s) {
            s->fromEdit()->setText(u"1101"_s);
            // The to text is 1 followed by a double quote, which sorts below every digit, so it
            // lies below 1101 and the range is empty, though the prompt still shows.
            s->toEdit()->setText(u"1\" or \"1\"=\"1"_s);
            s->runButton()->click(); // to sorts before from: nothing
            // Compared as a string, 1102' OR '1'='1 is greater than 1102, of which it is an
            // extension. So of 1101, 1102, 2101 and 3301, only 2101 lies between it and 2199.
            s->fromEdit()->setText(u"1102' OR '1'='1"_s);
            s->toEdit()->setText(u"2199"_s);
            s->runButton()->click(); // 2101 only: "1102'…" sorts after 1102
            QTest::mouseClick(s->findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
        });
    screen.rangeDeleteButton()->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(prompter.shown(), (QStringList{u"指定した範囲の料理を削除します。"_s,
                                             u"指定した範囲の料理を削除します。"_s}));
    EXPECT_EQ(dishes(), (QStringList{u"1101"_s, u"1102"_s, u"3301"_s}));
    EXPECT_TRUE(lines(u"2101"_s).isEmpty());
    EXPECT_EQ(lines(u"1101"_s).size(), 3);
    // The dish list was read again after the range delete screen closed.
    EXPECT_EQ(screen.dishModel()->rowCount(), 3); // the list was read again
}

TEST_F(DishMaster, OpensFromTheMainMenuButton)
{
    app::MainWindow main(&prompter);
    // As start-up leaves it: both databases open, the first activation done.
    dm.session().openSettings();
    ASSERT_TRUE(dm.OpenDataDir());
    dm.FirstActivation = false;
    QString title;
    QString dish;
    // The menu button opens the screen modally; the callback reads its title and dish, then closes
    // it so the click can return.
    driver.expect<DishMasterScreen>([&](DishMasterScreen* s) {
        title = s->windowTitle();
        dish = s->currentDish();
        QTest::mouseClick(s->findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    });
    // The button is found by its label, whose full-width spaces are part of the text.
    QPushButton* button = main.button(u"料　　理"_s);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(title, u"料理マスターの登録"_s);
    EXPECT_EQ(dish, u"1101"_s);
}

// A dish whose code is not four characters (brought in from elsewhere)
// cannot be stored: renaming it is refused and the screen stays open.
TEST_F(DishMaster, DishWithoutAFourCharacterCodeIsNotStored)
{
    // 123 has three characters, and the screen is opened directly on it.
    folder.dataSql(u"INSERT INTO RyoriM VALUES ('123', 'ムカシノリョウリ')"_s);
    DishMasterScreen screen(u"123"_s, &prompter);
    screen.show();
    ASSERT_EQ(screen.currentDish(), u"123"_s);
    widgets::SqlGridModel* model = screen.dishModel();
    // As strings 1101 < 1102 < 123 < 2101, so the dish sits in row 2.
    const int row = screen.dishGrid()->currentIndex().row(); // 123 sorts after 1102
    const QModelIndex name = model->index(row, model->column(u"Ryoriemei"_s));
    ASSERT_TRUE(model->setData(name, u"アタラシイナマエ"_s));
    QTest::mouseClick(screen.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    // Closing tries to store the pending rename and is refused with the stored-code message. The
    // screen stays open, the old name remains and the row is still pending.
    EXPECT_EQ(prompter.shown(), QStringList{DishRecipes::storedCodeMessage()});
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(folder.dataValue(u"SELECT Ryoriemei FROM RyoriM WHERE Ryori_ID='123'"_s).toString(),
              u"ムカシノリョウリ"_s);
    EXPECT_EQ(model->pendingRow(), row);

    // The other dishes are stored as ever.
    screen.dishGrid()->cancel();
    screen.dishGrid()->jumpToNearest(u"Ryori_ID"_s, u"1102"_s);
    const QModelIndex other =
        model->index(screen.dishGrid()->currentIndex().row(), model->column(u"Ryoriemei"_s));
    ASSERT_TRUE(model->setData(other, u"ハヤシライス"_s));
    QTest::mouseClick(screen.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(folder.dataValue(u"SELECT Ryoriemei FROM RyoriM WHERE Ryori_ID='1102'"_s).toString(),
              u"ハヤシライス"_s);
}

// Going into the food lines stores the dish being renamed and marks it by
// its code; leaving them stores a quantity being typed.
TEST_F(DishMaster, EnteringAndLeavingTheLinesStoresWhatIsPending)
{
    DishMasterScreen screen(QString(), &prompter);
    screen.show();
    // Focus events reach widgets only in the active window, and the stores below depend on focus
    // moving, so the test waits for activation.
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    widgets::SqlGridModel* dishes = screen.dishModel();
    const int name = dishes->column(u"Ryoriemei"_s);
    screen.dishGrid()->setFocus();
    screen.dishGrid()->setCurrentIndex(dishes->index(0, name));
    ASSERT_TRUE(dishes->setData(dishes->index(0, name), u"ビーフカレー"_s));
    // Moving focus into the line grid stores the pending name at once and moves the dish grid's
    // cursor to the code column.
    screen.lineGrid()->setFocus();
    EXPECT_EQ(folder.dataValue(u"SELECT Ryoriemei FROM RyoriM WHERE Ryori_ID='1101'"_s).toString(),
              u"ビーフカレー"_s);
    EXPECT_EQ(screen.dishGrid()->currentIndex().column(), dishes->column(u"Ryori_ID"_s));

    widgets::SqlGridModel* lines = screen.lineModel();
    ASSERT_TRUE(lines->setData(lines->index(0, screen.lineColumn(u"Suryo1"_s)), 60.0));
    screen.foodSearchEdit()->setFocus();
    EXPECT_EQ(folder.dataValue(u"SELECT Suryo1 FROM RyoriD WHERE Ryori_ID='1101' AND SubNo=10"_s)
                  .toDouble(),
              60.0);
}
