/*
 * Checks the nutrient-standards screen: two tab pages, each with a DataGrid, one over WG nutrients
 * and one over SyokuGunM food groups. One record navigator serves both pages, and a Close button
 * stores any edit in progress. SetUp names two target groups, adds two WG rows and three food
 * groups, then opens data; the potassium row comes from the schema upgrade. Helpers read titles
 * and shown cell text by field name, find the current field, open an F2 editor and type into it,
 * and read stored values straight from the data folder. Tests use them to compare what a grid
 * shows with what reached the table.
 */
#include "ui/ModalDriver.h"
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "store/Prompter.h"
#include "ui/app/MainWindow.h"
#include "ui/masters/StandardsScreen.h"
#include "ui/masters/TargetGroupScreen.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using masterscreens::StandardsScreen;
using widgets::DataGrid;

namespace {

// Two nutrient rows besides the potassium row that the schema upgrade adds
// (12, "K mg", 1100 and 900), and three food groups.
class StandardsScreenTest : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        // These names title the S1 and S2 columns of both grids.
        folder.setTargetGroups({u"3歳以上"_s, u"3歳未満"_s});
        // Two rows plus the potassium row give the nutrient grid three rows. Column D is filled
        // here but not shown.
        folder.dataSql(u"INSERT INTO WG (WG_ID, Meisyo, S1, S2, D) VALUES "
                       "(0, '熱量 kcal', 466, 463, 98.5), (1, 'たんぱく質 g', 21.2, 17.3, 0)"_s);
        folder.dataSql(
            u"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1, S2) VALUES "
            "(1, '米類', 20.5, 33), (2, 'パン類', 6.4, 5.5), (3, 'めん類', 17.6, NULL)"_s);
        openData();
    }
    // column() maps a field name to its column, so tests don't depend on column positions.
    static QString title(DataGrid* grid, const QString& field)
    {
        return grid->model()
            ->headerData(grid->gridModel()->column(field), Qt::Horizontal)
            .toString();
    }
    // The model's display text, e.g. 466 shown as "466.00".
    static QString shown(DataGrid* grid, int row, const QString& field)
    {
        return grid->model()->index(row, grid->gridModel()->column(field)).data().toString();
    }
    static QString field(DataGrid* grid)
    {
        return grid->gridModel()->record().fieldName(grid->currentIndex().column());
    }
    // Opens the editor of the current cell and types text over its value;
    // the editor stays open.
    static QLineEdit* typeValue(DataGrid* grid, const QString& text)
    {
        // F2 opens the cell editor. Returns nullptr when no editor appears, so callers assert on
        // the result.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    }
    static void close(StandardsScreen& screen)
    {
        // Closes through the CloseButton found by object name, as a user would.
        QTest::mouseClick(screen.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    }
    // Reads the data file directly, so it shows only what was stored.
    QString stored(const QString& sql) const { return folder.dataValue(sql).toString(); }
};

} // namespace

TEST_F(StandardsScreenTest, PagesCaptionsAndTheTwoDecimalFormat)
{
    // The title is set at construction, before the screen is shown.
    StandardsScreen screen;
    EXPECT_EQ(screen.windowTitle(), u"成分基準値"_s);
    screen.show();
    EXPECT_EQ(screen.findChild<QLabel*>(u"Heading"_s)->text(), u"成分基準量及び食品群の基準量"_s);
    ASSERT_EQ(screen.pages()->count(), 2);
    EXPECT_EQ(screen.pages()->tabText(0), u"成分基準量"_s);
    EXPECT_EQ(screen.pages()->tabText(1), u"食品群の基準量"_s);
    const QStringList notes = {screen.pages()->widget(0)->findChild<QLabel*>(u"Note"_s)->text(),
                               screen.pages()->widget(1)->findChild<QLabel*>(u"Note"_s)->text()};
    EXPECT_EQ(notes[0], u"この成分基準量は、園が園児に給与する一日の基準量です。従って、持参ご飯の"
                        u"有無などで、基準量は変りますので、必要に応じて変更してください。\n"
                        u"また、都道府県により異なる場合がありますので、修正してください。"_s);
    EXPECT_EQ(notes[1],
              u"持参ご飯の有無などで、基準量は変りますので、必要に応じて変更してください。"_s);

    const struct {
        DataGrid* grid;
        QStringList fields;
        QStringList titles;
        int rows;
    } grids[] = {
        {screen.nutrientGrid(),
         {u"WG_ID"_s, u"Meisyo"_s, u"S1"_s, u"S2"_s},
         {u"ID"_s, u"名称"_s, u"3歳以上"_s, u"3歳未満"_s},
         3},
        {screen.groupGrid(),
         {u"SyokuGun_ID"_s, u"SyokuGunmei"_s, u"S1"_s, u"S2"_s},
         {u"ID"_s, u"食群名"_s, u"3歳以上"_s, u"3歳未満"_s},
         3},
    };
    for (const auto& g : grids) {
        QStringList visible;
        QStringList titles;
        // Only shown columns are collected, so WG's D column must be among the hidden ones.
        for (int c = 0; c < g.grid->model()->columnCount(); ++c)
            if (!g.grid->isColumnHidden(c)) {
                visible << g.grid->gridModel()->record().fieldName(c);
                titles << g.grid->model()->headerData(c, Qt::Horizontal).toString();
            }
        EXPECT_EQ(visible, g.fields);
        EXPECT_EQ(titles, g.titles);
        // Three rows each: two nutrients plus potassium, and three food groups.
        EXPECT_EQ(g.grid->model()->rowCount(), g.rows);
        // Key and name are shown, not edited.
        for (const QString& f : {g.fields[0], g.fields[1]})
            EXPECT_FALSE(
                g.grid->model()->flags(g.grid->model()->index(0, g.grid->gridModel()->column(f))) &
                Qt::ItemIsEditable)
                << f.toStdString();
    }
    // Every standard with two decimals; an empty one stays empty.
    EXPECT_EQ(shown(screen.nutrientGrid(), 0, u"S1"_s), u"466.00"_s);
    // 17.3 is shown as "17.30".
    EXPECT_EQ(shown(screen.nutrientGrid(), 1, u"S2"_s), u"17.30"_s);
    EXPECT_EQ(shown(screen.nutrientGrid(), 2, u"Meisyo"_s), u"K mg"_s);
    // The upgrade's potassium value 1100 is shown as "1100.00".
    EXPECT_EQ(shown(screen.nutrientGrid(), 2, u"S1"_s), u"1100.00"_s);
    EXPECT_EQ(shown(screen.groupGrid(), 0, u"S1"_s), u"20.50"_s);
    EXPECT_EQ(shown(screen.groupGrid(), 2, u"S2"_s), QString());
}

// The navigator (first, prior, next, last only) moves in the grid of the
// page shown.
TEST_F(StandardsScreenTest, NavigatorFollowsThePageShown)
{
    StandardsScreen screen;
    screen.show();
    using Button = widgets::RecordNavigator::Button;
    QStringList visible;
    // Of the ten buttons only the four move buttons are visible; their tooltips identify them.
    for (Button b : {Button::First, Button::Prior, Button::Next, Button::Last, Button::Insert,
                     Button::Delete, Button::Edit, Button::Post, Button::Cancel, Button::Refresh})
        if (screen.navigator()->button(b)->isVisibleTo(&screen))
            visible << screen.navigator()->button(b)->toolTip();
    EXPECT_EQ(visible, (QStringList{u"先頭"_s, u"前へ"_s, u"次へ"_s, u"最後"_s}));
    for (DataGrid* grid : {screen.nutrientGrid(), screen.groupGrid()}) {
        // Both grids open on row 0 in the S1 column.
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(field(grid), u"S1"_s);
    }

    const auto click = [&](Button b) { screen.navigator()->button(b)->click(); };
    // On page 0, Last moves only the nutrient grid, to row 2.
    click(Button::Last);
    EXPECT_EQ(screen.nutrientGrid()->currentIndex().row(), 2);
    screen.pages()->setCurrentIndex(1);
    click(Button::Last);
    click(Button::Prior);
    EXPECT_EQ(screen.groupGrid()->currentIndex().row(), 1);
    // Moving on the group page left the nutrient grid on row 2.
    EXPECT_EQ(screen.nutrientGrid()->currentIndex().row(), 2);
    screen.pages()->setCurrentIndex(0);
    click(Button::First);
    click(Button::Next);
    EXPECT_EQ(screen.nutrientGrid()->currentIndex().row(), 1);
    // Moving on page 0 left the group grid on row 1.
    EXPECT_EQ(screen.groupGrid()->currentIndex().row(), 1);
}

// Renamed on the target-group screen, target group 1 titles both S2
// columns the next time this screen opens.
TEST_F(StandardsScreenTest, RenamedTargetGroupTitlesBothSecondColumns)
{
    {
        StandardsScreen screen;
        screen.show();
        EXPECT_EQ(title(screen.groupGrid(), u"S2"_s), u"3歳未満"_s);
        close(screen);
    }
    {
        masterscreens::TargetGroupScreen targets;
        targets.show();
        targets.editButton()->click();
        // Renames target group 1; closing the screen stores the new name.
        ASSERT_TRUE(targets.model()->setData(targets.model()->index(1, 1), u"乳児"_s));
        QTest::mouseClick(targets.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    }
    StandardsScreen screen;
    screen.show();
    for (DataGrid* grid : {screen.nutrientGrid(), screen.groupGrid()}) {
        EXPECT_EQ(title(grid, u"S1"_s), u"3歳以上"_s);
        // Both grids show the new title under S2, and S1 keeps 3歳以上.
        EXPECT_EQ(title(grid, u"S2"_s), u"乳児"_s);
    }
}

// 1200 typed into S1 of the potassium row: Enter takes it and moves on to
// S2 like Tab; Enter after the last column goes on to the next row. The
// value is in the table once the cursor has left the row.
TEST_F(StandardsScreenTest, EnterActsAsTabAndTheRowIsStoredOnLeaving)
{
    StandardsScreen screen;
    screen.show();
    DataGrid* grid = screen.nutrientGrid();
    grid->setFocus();
    // Row 2 is the potassium row, WG_ID 12.
    grid->setCurrentIndex(grid->model()->index(2, grid->gridModel()->column(u"S1"_s)));
    QLineEdit* editor = typeValue(grid, u"1200"_s);
    ASSERT_TRUE(editor);
    // Enter commits 1200 and moves to S2 on the same row; the value is shown but not yet stored.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(field(grid), u"S2"_s);
    EXPECT_EQ(shown(grid, 2, u"S1"_s), u"1200.00"_s);

    QTest::keyClick(grid, Qt::Key_Up); // leaves the row
    // Leaving the row stored S1 = 1200, and S2 still holds the upgrade's 900.
    EXPECT_EQ(stored(u"SELECT S1 || '/' || S2 FROM WG WHERE WG_ID = 12"_s), u"1200.0/900.0"_s);

    // On the food-group page, after S2 the cursor goes on to the next row.
    screen.pages()->setCurrentIndex(1);
    DataGrid* groups = screen.groupGrid();
    groups->setFocus();
    // S2 is the last visible column, so Enter goes on to row 1.
    groups->setCurrentIndex(groups->model()->index(0, groups->gridModel()->column(u"S2"_s)));
    editor = typeValue(groups, u"30.25"_s);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(groups->currentIndex().row(), 1);
    close(screen);
    // The 30.25 typed into row 0 reached the table.
    EXPECT_EQ(stored(u"SELECT S2 FROM SyokuGunM WHERE SyokuGun_ID = 1"_s), u"30.25"_s);
}

// An edit still in the cell editor is stored when the screen closes.
TEST_F(StandardsScreenTest, CloseStoresTheEditInProgress)
{
    StandardsScreen screen;
    screen.show();
    DataGrid* grid = screen.nutrientGrid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, grid->gridModel()->column(u"S2"_s)));
    // The editor stays open; no Enter commits it before the close.
    ASSERT_TRUE(typeValue(grid, u"470.5"_s));
    close(screen);
    // Close hides the screen.
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored(u"SELECT S2 FROM WG WHERE WG_ID = 0"_s), u"470.5"_s);
}

// Neither grid adds or removes a row: not Insert, not Down past the last
// row, not Ctrl+Delete, not the navigator.
TEST_F(StandardsScreenTest, RowsAreNeitherAddedNorRemoved)
{
    StandardsScreen screen;
    screen.show();
    for (int page : {0, 1}) {
        screen.pages()->setCurrentIndex(page);
        DataGrid* grid = page == 0 ? screen.nutrientGrid() : screen.groupGrid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, grid->gridModel()->column(u"S1"_s)));
        // Neither Ctrl+Delete, Insert nor four Downs changes the rows; the cursor stops on the
        // last row.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Insert);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_FALSE(grid->insertRow());
        EXPECT_FALSE(grid->deleteCurrentRow());
        EXPECT_EQ(grid->model()->rowCount(), 3);
        // The ▶ marker stands on row 2, where the cursor stopped.
        EXPECT_EQ(grid->rowMarker(2), u"▶"_s);
    }
    close(screen);
    // Both tables still hold three rows after the close.
    EXPECT_EQ(stored(u"SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM SyokuGunM) FROM WG"_s),
              u"3/3"_s);
}

TEST_F(StandardsScreenTest, OpensFromTheMainMenuButton)
{
    store::ScriptedPrompter prompter;
    app::MainWindow main(&prompter);
    // As start-up leaves it (the window's construction let go of the data).
    openData();
    dm.FirstActivation = false;
    // Built after the main window; its step runs while the screen's modal run is going on.
    ModalDriver driver;
    QString heading;
    driver.expect<StandardsScreen>([&](StandardsScreen* s) {
        heading = s->findChild<QLabel*>(u"Heading"_s)->text();
        close(*s);
    });
    main.button(u"成分基準値登録"_s)->click();
    // The step ran, so the menu button opened the screen as the active modal window.
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(heading, u"成分基準量及び食品群の基準量"_s);
}
