/*
 * Exercises the food-group screen end to end: its two classification pages, their group and range
 * grids, Enter navigation, loading and exporting CSV files, and opening from the main menu. The
 * fixture seeds groups and ranges for both classifications plus four foods whose groups are all
 * 9/9, a value no range assigns, so any regrouping shows. Each test drives the screen through its
 * widgets and then checks the database through the one-line SQL summaries `foods()` and `rows()`.
 * The ranges reach the foods only when the screen closes, so most checks on the foods come after a
 * close.
 */
#include "ui/ModalDriver.h"
#include "ui/UiFixture.h"

#include "store/Cp932.h"
#include "store/Platform.h"
#include "store/Prompter.h"
#include "ui/app/MainWindow.h"
#include "ui/masters/FoodGroupScreen.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/HiddenSpot.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using masterscreens::FoodGroupScreen;

namespace {

class FoodGroupScreenTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The row is set up before the data is opened, and the data must be open before any
        // `dataSql` call below can insert.
        folder.setUpRow();
        openData();
        // `SyokuGunM`/`SyokuGunMb` hold classification one's groups and ranges, and
        // `SyokuGunM2`/`SyokuGunM2b` hold classification two's. Classification one's two ranges
        // overlap on 01002, and classification two has a single range.
        folder.dataSql(u"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1) VALUES "
                       u"(1, '穀類', 90), (2, 'いも類', 40)"_s);
        folder.dataSql(
            u"INSERT INTO SyokuGunMb VALUES (1, '01001', '01999', 1), (2, '01002', '01002', 2)"_s);
        folder.dataSql(u"INSERT INTO SyokuGunM2 VALUES (1, '赤'), (2, '黄'), (3, '緑')"_s);
        folder.dataSql(u"INSERT INTO SyokuGunM2b VALUES (5, '01001', '04999', 2)"_s);
        resetFoods();
    }
    // Called from `SetUp` and again per loop iteration, so each close starts from the same four
    // foods at 9/9.
    void resetFoods()
    {
        // Deleting first keeps the inserts from colliding with foods left by an earlier iteration.
        folder.dataSql(u"DELETE FROM SyokuM"_s);
        folder.dataSql(u"INSERT INTO SyokuM (Syoku_ID, syokugun, syokugun2) VALUES "
                       u"('01001', 9, 9), ('01002', 9, 9), ('04001', 9, 9), ('06001', 9, 9)"_s);
    }
    QString foods() const
    {
        // Yields one string such as "01001=9/9 01002=9/9 04001=9/9 06001=9/9", ordered by code, so
        // a whole table compares in one assertion.
        return folder
            .dataValue(u"SELECT group_concat(Syoku_ID || '=' || syokugun || '/' || syokugun2, ' ') "
                       u"FROM (SELECT * FROM SyokuM ORDER BY Syoku_ID)"_s)
            .toString();
    }
    QString rows(const QString& table) const
    {
        // Names ending in 'b' are range tables, rendered as "S_ID:group:from-to", and the others
        // are group tables, rendered as "id:name". `ORDER BY 1` sorts these strings as text, e.g.
        // "10:3:..." before "20:3:...".
        return folder
            .dataValue(u"SELECT group_concat(r, ' ') FROM (SELECT "_s +
                       (table.endsWith(u'b') ? u"S_ID || ':' || SyokuGun_ID || ':' || SyokuID1 || "
                                               u"'-' || SyokuID2"_s
                                             : u"SyokuGun_ID || ':' || SyokuGunmei"_s) +
                       u" AS r FROM "_s + table + u" ORDER BY 1)"_s)
            .toString();
    }
    QString write(const QString& name, const QString& text) const
    {
        // The file is written CP932-encoded into the test folder, and its full path is returned so
        // a test can hand it to the platform as the chosen file.
        const QString path = folder.path() + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(*store::Cp932::encode(text));
        return path;
    }
    // The field of the grid's current column.
    static QString field(widgets::DataGrid* grid)
    {
        // Assumes the grid's column numbers match the field positions of the model's record.
        return grid->gridModel()->record().fieldName(grid->currentIndex().column());
    }
    static QStringList visibleTitles(widgets::DataGrid* grid)
    {
        QStringList titles;
        QHeaderView* header = grid->horizontalHeader();
        // Walks visual positions and maps each to its logical column, so titles come out in the
        // order shown on screen, with hidden columns skipped.
        for (int v = 0; v < header->count(); ++v) {
            const int logical = header->logicalIndex(v);
            if (!grid->isColumnHidden(logical))
                titles << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return titles;
    }
    static void closeScreen(FoodGroupScreen& screen)
    {
        // Presses the close button by its object name, as a user would, rather than calling
        // `close()` directly.
        QTest::mouseClick(screen.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    }

    // Derivation: in classification one, 01001 falls only in group 1's range 01001-01999, while
    // 01002 is in both ranges and ends in group 2. 04001 and 06001 fall in neither, so they stay
    // 9. Classification two's range 01001-04999 gives group 2 to all but 06001.
    const QString kApplied = u"01001=1/2 01002=2/2 04001=9/2 06001=9/9"_s;
    store::RecordingPlatform platform;
    store::ScriptedPrompter prompter;
};

} // namespace

TEST_F(FoodGroupScreenTest, PagesGridsAndButtonsAsTheUserSeesThem)
{
    FoodGroupScreen screen(platform, &prompter);
    screen.show();
    EXPECT_EQ(screen.pages()->count(), 2);
    EXPECT_EQ(screen.pages()->tabText(0), u"食品群分類１"_s);
    EXPECT_EQ(screen.pages()->tabText(1), u"食品群分類２"_s);
    for (int c = 0; c < 2; ++c) {
        QStringList headings;
        for (QLabel* l : screen.pages()->widget(c)->findChildren<QLabel*>())
            headings << l->text();
        EXPECT_TRUE(headings.contains(screen.pages()->tabText(c))) << c;
        EXPECT_TRUE(headings.contains(u"食品コードと食品群の対応"_s)) << c;
        EXPECT_EQ(visibleTitles(screen.groupGrid(c)),
                  (QStringList{u"食品群コード"_s, u"食品群名"_s}));
        EXPECT_EQ(visibleTitles(screen.rangeGrid(c)),
                  (QStringList{u"整列番号"_s, u"食品群コード"_s, u"食品コード（自）"_s,
                               u"食品コード（至）"_s}));
        // Both navigators of each page are checked; buttons are counted by not being hidden, and
        // their tooltips are printed on failure.
        for (widgets::RecordNavigator* nav : {screen.groupNavigator(c), screen.rangeNavigator(c)}) {
            QStringList shown;
            for (QToolButton* b : nav->findChildren<QToolButton*>())
                if (!b->isHidden())
                    shown << b->toolTip();
            EXPECT_EQ(shown.size(), 7) << shown.join(u',').toStdString();
        }
    }
    EXPECT_EQ(screen.groupGrid(0)->model()->rowCount(), 2);
    EXPECT_EQ(screen.rangeGrid(1)->model()->rowCount(), 1);

    // Names take the Japanese input method; codes and numbers do not.
    widgets::DataGrid* groups = screen.groupGrid(0);
    // Column 0 holds a code and column 1 a name, so only the name editor has the input method
    // enabled.
    for (const auto& [column, japanese] : {std::pair{0, false}, std::pair{1, true}}) {
        groups->setCurrentIndex(groups->model()->index(0, column));
        groups->editCurrent();
        auto* editor = groups->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->testAttribute(Qt::WA_InputMethodEnabled), japanese) << column;
        groups->cancel();
        // A cancelled editor is deleted later; flushing deferred deletes keeps the next
        // `findChild` from returning the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the editor
    }

    EXPECT_EQ(screen.loadButton()->text(), u"都道府県別食品群マスター読込"_s);
    EXPECT_TRUE(screen.pages()->widget(0)->isAncestorOf(screen.loadButton()));
    EXPECT_EQ(screen.exportButton()->text(), u"CSV出力"_s);
    // The export button and the progress row stay hidden until the hidden spot is used or the
    // screen closes.
    EXPECT_FALSE(screen.exportButton()->isVisible());
    EXPECT_FALSE(screen.progressLabel()->isVisible());
    EXPECT_FALSE(screen.progressBar()->isVisible());
    EXPECT_EQ(screen.progressLabel()->text(), u"食品群の分類を更新中"_s);
    closeScreen(screen);
}

// Enter in a range grid goes to the next column, from the last code to
// the first column of the next row, and stays on the last row's last cell;
// what the editor holds is taken on the way.
TEST_F(FoodGroupScreenTest, EnterWalksTheRangeGridRowByRow)
{
    // Gives classification two a second range, so both range grids have two rows to walk across.
    folder.dataSql(u"INSERT INTO SyokuGunM2b VALUES (6, '06000', '06999', 3)"_s);
    FoodGroupScreen screen(platform, &prompter);
    screen.show();
    for (int c = 0; c < 2; ++c) {
        screen.pages()->setCurrentIndex(c);
        widgets::DataGrid* grid = screen.rangeGrid(c);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, grid->gridModel()->column(u"S_ID"_s)));
        QStringList walk;
        // Nine presses over eight cells: the ninth press, made on the last row's last cell, must
        // leave the cursor where it is.
        for (int i = 0; i < 9; ++i) {
            walk << QString::number(grid->currentIndex().row()) + field(grid);
            QTest::keyClick(grid, Qt::Key_Return);
        }
        EXPECT_EQ(walk, (QStringList{u"0S_ID"_s, u"0SyokuGun_ID"_s, u"0SyokuID1"_s, u"0SyokuID2"_s,
                                     u"1S_ID"_s, u"1SyokuGun_ID"_s, u"1SyokuID1"_s, u"1SyokuID2"_s,
                                     u"1SyokuID2"_s}))
            << c;
    }

    // Typed into the group cell and confirmed with Enter: stored, one cell on.
    widgets::DataGrid* grid = screen.rangeGrid(0);
    screen.pages()->setCurrentIndex(0);
    // Row 1's group is changed from 2 to 1, which shows as "2:1:01002-01002" once the screen is
    // closed.
    grid->setCurrentIndex(grid->model()->index(1, grid->gridModel()->column(u"SyokuGun_ID"_s)));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"1"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(field(grid), u"SyokuID1"_s);
    closeScreen(screen);
    EXPECT_EQ(rows(u"SyokuGunMb"_s), u"1:1:01001-01999 2:1:01002-01002"_s);
}

// However the screen is closed, every range is applied to the foods, also
// when nothing was changed, under the progress bar of the top bar.
TEST_F(FoodGroupScreenTest, EveryCloseAppliesTheRangesWithProgress)
{
    // The three closes are the close button, `close()` as the window's own close box does, and
    // `reject()` as Esc does; each must apply the ranges.
    const struct {
        const char* how;
        std::function<void(FoodGroupScreen&)> close;
    } closes[] = {
        {"閉じる", [this](FoodGroupScreen& s) { closeScreen(s); }},
        {"the system box", [](FoodGroupScreen& s) { s.close(); }},
        {"reject", [](FoodGroupScreen& s) { s.reject(); }},
    };
    for (const auto& c : closes) {
        resetFoods();
        FoodGroupScreen screen(platform, &prompter);
        screen.show();
        QStringList steps;
        // Records every progress value with the bar's maximum and whether the label was showing at
        // that moment.
        QObject::connect(screen.progressBar(), &QProgressBar::valueChanged, [&](int value) {
            steps << u"%1/%2%3"_s.arg(value)
                         .arg(screen.progressBar()->maximum())
                         .arg(screen.progressLabel()->isVisible() ? u""_s : u" (no label)"_s);
        });
        // Nothing was edited, yet the foods must still become `kApplied`.
        c.close(screen);
        EXPECT_FALSE(screen.isVisible()) << c.how;
        EXPECT_EQ(foods(), kApplied) << c.how;
        EXPECT_EQ(steps.join(u", "_s).toStdString(), "1/3, 2/3, 3/3") << c.how;
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A new range whose sort number is taken: the message, the screen stays
// open with the row in edit and the foods as they were; Esc takes the row
// back and the next close goes through.
TEST_F(FoodGroupScreenTest, ARefusedRangeKeepsTheScreenOpenUntilTakenBack)
{
    FoodGroupScreen screen(platform, &prompter);
    screen.show();
    widgets::DataGrid* grid = screen.rangeGrid(0);
    grid->setFocus();
    // The new row reuses sort number 2, which row 2 already holds, so storing it is refused on
    // close.
    ASSERT_TRUE(grid->insertRow());
    widgets::SqlGridModel* model = grid->gridModel();
    const int row = model->newRow();
    for (const auto& [f, v] :
         {std::pair{u"S_ID"_s, u"2"_s}, std::pair{u"SyokuGun_ID"_s, u"1"_s},
          std::pair{u"SyokuID1"_s, u"06001"_s}, std::pair{u"SyokuID2"_s, u"06999"_s}})
        ASSERT_TRUE(model->setData(model->index(row, model->column(f)), v));
    closeScreen(screen);
    EXPECT_TRUE(screen.isVisible());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown().first().contains(u"2"_s))
        << prompter.shown().first().toStdString();
    // The refused store also stops the ranges from being applied, so the foods keep 9/9.
    EXPECT_EQ(foods(), u"01001=9/9 01002=9/9 04001=9/9 06001=9/9"_s);
    EXPECT_EQ(grid->currentIndex().row(), row);

    // Esc drops the new row, so the second close stores nothing new and applies the seeded ranges
    // unchanged.
    QTest::keyClick(grid, Qt::Key_Escape);
    closeScreen(screen);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(foods(), kApplied);
    EXPECT_EQ(rows(u"SyokuGunMb"_s), u"1:1:01001-01999 2:2:01002-01002"_s);
}

TEST_F(FoodGroupScreenTest, LoadingAPrefecturePairReplacesClassificationOne)
{
    // Classification two is captured before the load, to show that the load leaves it untouched.
    const QString groups2 = rows(u"SyokuGunM2"_s), ranges2 = rows(u"SyokuGunM2b"_s);
    // The A file holds the groups and the B file, found beside it by name, holds the ranges; codes
    // written as 1000 are stored padded as 01000.
    const QString chosen =
        write(u"京都A.CSV"_s, u"\"食品群コード\",\"食品群名\",\"３歳以上\",\"３歳未満\",\"D\"\r\n"
                              u"3,\"穀類・いも類\",130,100,\r\n"_s);
    write(u"京都B.CSV"_s,
          u"\"整列番号\",\"食品群コード\",\"食品コード（自）\",\"食品コード（至）\"\r\n"
          u"10,3,1000,2999\r\n20,3,4001,4001\r\n"_s);
    FoodGroupScreen screen(platform, &prompter);
    screen.show();
    widgets::DataGrid* ranges = screen.rangeGrid(0);
    ranges->setCurrentIndex(ranges->model()->index(1, 2));

    // An empty chosen file acts as a cancelled dialog, and the group table stays as seeded.
    platform.chosenFile.clear(); // cancelled: nothing happens
    screen.loadButton()->click();
    EXPECT_EQ(rows(u"SyokuGunM"_s), u"1:穀類 2:いも類"_s);

    platform.chosenFile = chosen;
    screen.loadButton()->click();
    // Both clicks, the cancelled one and this one, asked the platform for a file.
    ASSERT_EQ(platform.calls.size(), 2);
    EXPECT_EQ(platform.calls.last().what, u"chooseOpenFile"_s);
    EXPECT_EQ(platform.calls.last().arguments,
              (QStringList{u"都道府県別食品群マスター読込"_s, u"CSV (*A.CSV *a.csv)"_s}));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.shown().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SyokuGunM"_s), u"3:穀類・いも類"_s);
    EXPECT_EQ(rows(u"SyokuGunMb"_s), u"10:3:01000-02999 20:3:04001-04001"_s);
    EXPECT_EQ(rows(u"SyokuGunM2"_s), groups2);
    EXPECT_EQ(rows(u"SyokuGunM2b"_s), ranges2);
    EXPECT_EQ(screen.groupGrid(0)->model()->rowCount(), 1);
    EXPECT_EQ(ranges->model()->rowCount(), 2);
    // After a load the range grid goes back to its first row.
    EXPECT_EQ(ranges->currentIndex().row(), 0);
    EXPECT_EQ(ranges->model()->index(0, ranges->gridModel()->column(u"SyokuID1"_s)).data(),
              u"01000"_s);

    // A file of no pair: the message, and the list stays.
    platform.chosenFile = write(u"京都.CSV"_s, u"x\r\n"_s);
    screen.loadButton()->click();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown().first().contains(u"「A.CSV」で終わる"_s));
    EXPECT_EQ(rows(u"SyokuGunM"_s), u"3:穀類・いも類"_s);

    closeScreen(screen);
    // Worked example: range 10 maps 01000-02999 to group 3, which covers 01001 and 01002, and
    // range 20 maps 04001 to group 3. Classification two is unchanged, giving 2 to all but 06001.
    EXPECT_EQ(foods(), u"01001=3/2 01002=3/2 04001=3/2 06001=9/9"_s);
}

TEST_F(FoodGroupScreenTest, ADoubleClickOnTheUnmarkedSpotRevealsTheExport)
{
    FoodGroupScreen screen(platform, &prompter);
    screen.show();
    widgets::HiddenSpot* spot = screen.exportSpot();
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->isVisible());
    EXPECT_FALSE(screen.exportButton()->isVisible());
    QTest::mouseDClick(spot, Qt::LeftButton);
    EXPECT_TRUE(screen.exportButton()->isVisible());

    // One chosen name yields two files: `groups.CSV` becomes `groupsA.CSV` for the groups and
    // `groupsB.CSV` for the ranges.
    const QString base = folder.path() + u"/groups"_s;
    platform.chosenFile = base + u".CSV"_s;
    screen.exportButton()->click();
    EXPECT_EQ(platform.calls.last().what, u"chooseSaveFile"_s);
    EXPECT_TRUE(prompter.shown().isEmpty());
    QFile ranges(base + u"B.CSV"_s);
    ASSERT_TRUE(ranges.open(QIODevice::ReadOnly));
    // Three lines: the header plus the two seeded ranges of classification one.
    EXPECT_EQ(ranges.readAll().count('\n'), 3);
    EXPECT_TRUE(QFile::exists(base + u"A.CSV"_s));

    // The second export finds both files and asks once per file before overwriting.
    screen.exportButton()->click(); // both files are there now
    EXPECT_EQ(prompter.shown(),
              QStringList(2, u"同名のファイルがあります。上書をしてもよいですか？"_s));
    EXPECT_TRUE(screen.exportButton()->isVisible());
    closeScreen(screen);
}

TEST_F(FoodGroupScreenTest, OpensFromTheMainMenu)
{
    app::MainWindow main(&prompter);
    main.setPlatform(platform);
    // As start-up leaves it: both databases open, the first activation done.
    dm.session().openSettings();
    ASSERT_TRUE(dm.OpenDataDir());
    dm.FirstActivation = false;
    ModalDriver driver;
    QString title;
    // The screen runs modally, so it is inspected and closed from the driver's callback while
    // `click()` is still running.
    driver.expect<FoodGroupScreen>([&](FoodGroupScreen* s) {
        title = s->windowTitle();
        closeScreen(*s);
    });
    main.button(u"食品群登録"_s)->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(title, u"食品群登録"_s);
    // Closing the screen opened from the menu applies the ranges just as a directly built screen
    // does.
    EXPECT_EQ(foods(), kApplied);
}

// The ranges cannot be applied (here a food the table will not change): the
// message says the foods kept their groups, none of them is half regrouped,
// and the screen still closes, its ranges stored for the next close.
TEST_F(FoodGroupScreenTest, AFailedApplicationIsReportedAndChangesNoFood)
{
    // The trigger aborts only classification two's update of food 04001, partway through the
    // application.
    folder.dataSql(u"CREATE TRIGGER refuse AFTER UPDATE OF syokugun2 ON SyokuM "
                   u"WHEN NEW.Syoku_ID = '04001' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    FoodGroupScreen screen(platform, &prompter);
    screen.show();
    closeScreen(screen);
    EXPECT_FALSE(screen.isVisible());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown().first().endsWith(u"食品の食品群は更新していません。"_s))
        << prompter.shown().first().toStdString();
    // Classification one's changes are gone too: the application is all or nothing, and every food
    // keeps 9/9.
    EXPECT_EQ(foods(), u"01001=9/9 01002=9/9 04001=9/9 06001=9/9"_s);
}
