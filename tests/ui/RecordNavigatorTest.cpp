/*
 * Checks the record navigator against a DataGrid over SyokujiM, which holds three meal types.
 * SetUp seeds the meal types, opens data and builds a SqlGridModel owned by the grid. It then
 * binds the grid to the model and the navigator to the grid, shows the grid and places the cursor
 * on row 0, column 1. Tests click navigator buttons and check the cursor row, the model's row
 * count, or the table itself through names(). names() reads the database, so only stored changes
 * show.
 */
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using Button = widgets::RecordNavigator::Button;

namespace {

// A grid of the meal types with a navigator under it, as the master
// screens put them together.
class NavigatorGrid : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setMealTypes(
            {QStringLiteral("昼食"), QStringLiteral("おやつ１"), QStringLiteral("おやつ２")});
        openData();
        // Parented to grid, so the grid deletes the model; no fixture member owns it.
        model = new widgets::SqlGridModel(dm.session().aaa(), QStringLiteral("SyokujiM"), &grid);
        // The primer lambda sets field 0 of each record it is handed to 9.
        model->setPrimer([](QSqlRecord& rec) { rec.setValue(0, 9); });
        model->select();
        grid.setGridModel(model);
        navigator.setGrid(&grid);
        grid.show();
        // Column 1 is the name, so Edit opens the name cell.
        grid.setCurrentIndex(model->index(0, 1));
    }
    // A real mouse click, so a disabled button does nothing.
    void click(Button b) { QTest::mouseClick(navigator.button(b), Qt::LeftButton); }
    int row() const { return grid.currentIndex().row(); }
    // The cell editor that is open (closed ones linger hidden until deleted).
    QLineEdit* editor() const
    {
        // Returns the first visible line edit in the viewport, or nullptr when no editor is open.
        for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    QString names() const
    {
        // Joins ID and name in ID order, e.g. "1昼食 2おやつ１ 3おやつ２".
        return folder
            .dataValue(QStringLiteral("SELECT group_concat(Syokuji_ID || Syokujimei, ' ') FROM "
                                      "(SELECT * FROM SyokujiM ORDER BY Syokuji_ID)"))
            .toString();
    }

    widgets::DataGrid grid;
    widgets::RecordNavigator navigator;
    widgets::SqlGridModel* model = nullptr;
};

} // namespace

TEST_F(NavigatorGrid, ButtonsMoveTheCursor)
{
    const struct {
        Button button;
        int row;
    } steps[] = {{Button::Last, 2}, {Button::Prior, 1}, {Button::First, 0},
                 {Button::Next, 1}, {Button::Next, 2},  {Button::Next, 2}};
    for (const auto& s : steps) {
        click(s.button);
        EXPECT_EQ(row(), s.row);
    }
}

TEST_F(NavigatorGrid, EditPostCancelAndInsertReachTheTable)
{
    click(Button::Edit);
    ASSERT_TRUE(editor());
    commitText(editor(), QStringLiteral("給食"));
    // Cancel discards the typed text; the table keeps 昼食.
    click(Button::Cancel);
    EXPECT_EQ(names(), QStringLiteral("1昼食 2おやつ１ 3おやつ２"));

    click(Button::Edit);
    ASSERT_TRUE(editor());
    // Selecting all makes the typed text replace the old name, so Post stores exactly 給食.
    editor()->selectAll();
    commitText(editor(), QStringLiteral("給食"));
    click(Button::Post);
    EXPECT_EQ(names(), QStringLiteral("1給食 2おやつ１ 3おやつ２"));

    click(Button::Insert);
    // Insert adds an unstored row to the model, and Cancel removes it again.
    EXPECT_EQ(model->rowCount(), 4);
    click(Button::Cancel);
    EXPECT_EQ(model->rowCount(), 3);

    // The rule is given the row count; with 3 rows, 3 < 3 is false, so Insert adds nothing.
    model->setInsertRule([](int rows) { return rows < 3; });
    click(Button::Insert);
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(NavigatorGrid, DeleteFollowsTheScreensRule)
{
    // Only row 1 may be deleted. The first Delete, on row 0, is refused; after Next the second
    // Delete removes おやつ１.
    model->setDeleteRule([](int row) { return row == 1; });
    click(Button::Delete);
    click(Button::Next);
    click(Button::Delete);
    EXPECT_EQ(names(), QStringLiteral("1昼食 3おやつ２"));
}

// A new row whose code another row holds is refused in Japanese and kept
// as typed, so only the code needs correcting; Esc takes it back.
TEST_F(NavigatorGrid, NewRowWithATakenCodeIsReportedAndKeptForCorrection)
{
    // This title names the code in the refusal message ("コード「2」…").
    model->setColumnTitle(QStringLiteral("Syokuji_ID"), QStringLiteral("コード"));
    QStringList messages;
    QObject::connect(model, &widgets::SqlGridModel::postFailed,
                     [&](const QString& m) { messages << m; });
    click(Button::Insert);
    ASSERT_EQ(model->rowCount(), 4);
    // Code 2 already belongs to おやつ１.
    ASSERT_TRUE(model->setData(model->index(3, 0), 2));
    ASSERT_TRUE(model->setData(model->index(3, 1), QStringLiteral("夕食")));
    // Leaving the row stores it; the table refuses the code.
    grid.setFocus();
    // Moving up leaves row 3, which tries to store it.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "コード「2」は既に登録されていますので、追加できません。")});
    // Lets queued events run before the row, the cursor and the message count are checked.
    QCoreApplication::processEvents();
    // What was typed stays, and the cursor is back on it.
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(row(), 3);
    // Row 3 still carries the ＊ marker.
    EXPECT_EQ(grid.rowMarker(3), QStringLiteral("＊"));
    EXPECT_EQ(model->data(model->index(3, 1)).toString(), QStringLiteral("夕食"));
    // Still only one message after the queued events have run.
    EXPECT_EQ(messages.size(), 1);
    // Correcting the code stores the row.
    ASSERT_TRUE(model->setData(model->index(3, 0), 4));
    // Code 4 is free, so post stores the row.
    EXPECT_TRUE(grid.post());
    EXPECT_EQ(names(), QStringLiteral("1昼食 2おやつ１ 3おやつ２ 4夕食"));
}

TEST_F(NavigatorGrid, RefusedNewRowIsTakenBackWithEsc)
{
    QStringList messages;
    QObject::connect(model, &widgets::SqlGridModel::postFailed,
                     [&](const QString& m) { messages << m; });
    click(Button::Insert);
    ASSERT_TRUE(model->setData(model->index(3, 0), 1));
    // Code 1 is taken, so post fails and the new row stays in the model.
    EXPECT_FALSE(grid.post());
    EXPECT_EQ(model->rowCount(), 4);
    grid.setFocus();
    // Esc removes the refused row; the post after it has nothing left to store and succeeds.
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_TRUE(grid.post());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(names(), QStringLiteral("1昼食 2おやつ１ 3おやつ２"));
}
