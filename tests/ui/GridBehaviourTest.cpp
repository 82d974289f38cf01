/*
 * Tests the grid widget over a table model of the SyokuM foods: jumping to a code, the Enter-move
 * rule, fixed left columns and number formats. SetUp replaces the table's rows with four known
 * codes, selects them into the model and shows the grid. It hides every column after haiki and
 * starts on cell (0,0), and the expected rows and columns in each test depend on that starting
 * state.
 */
#include "ui/UiFixture.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/SqlGridModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

// A grid of a few foods, as the master screens show them: the code, the two
// groups, the name and the waste rate.
class FoodGrid : public UiFixture {
protected:
    void SetUp() override
    {
        openData();
        // Only the four rows inserted below remain, so the row numbers the tests expect are these
        // codes' positions in sorted order.
        folder.dataSql(QStringLiteral("DELETE FROM SyokuM"));
        for (const char* code : {"01001", "01002", "01010", "02001"})
            folder.dataSql(
                QStringLiteral("INSERT INTO SyokuM (Syoku_ID, SyokuMei, haiki) "
                               "VALUES (?, ?, 12.5)"),
                {QString::fromLatin1(code), QStringLiteral("食品") + QString::fromLatin1(code)});
        model = new widgets::SqlGridModel(dm.session().aaa(), QStringLiteral("SyokuM"), &grid);
        model->select();
        grid.setGridModel(model);
        // Every column after haiki is hidden, so haiki is the last shown column and a Tab-like
        // move from it wraps to the next row.
        for (int c = model->column(QStringLiteral("haiki")) + 1; c < model->columnCount(); ++c)
            grid.setColumnHidden(c, true);
        grid.resize(420, 300);
        grid.show();
        grid.setFocus();
        grid.setCurrentIndex(model->index(0, 0));
    }
    int column(const char* field) const { return model->column(QString::fromLatin1(field)); }
    QModelIndex at() const { return grid.currentIndex(); }
    // Returns the open cell editor, found as the visible line edit inside the viewport, or null
    // when no editor is open.
    QLineEdit* editor() const
    {
        for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    widgets::DataGrid grid;
    widgets::SqlGridModel* model = nullptr;
};

} // namespace

TEST_F(FoodGrid, JumpsToTheNearestCodeInTextOrder)
{
    struct Case {
        const char* typed;
        int row;
    };
    // The expected row is the first code not less than the typed text, compared as text. For
    // example, "01003" sorts after "01002" and before "01010", so it gives row 2. "1" and "9" sort
    // after every code, so they give the last row, 3. Empty text gives row 0.
    for (const Case& c : {Case{"0100", 0}, Case{"01002", 1}, Case{"01003", 2}, Case{"1", 3},
                          Case{"9", 3}, Case{"", 0}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(grid.jumpToNearest(QStringLiteral("Syoku_ID"), QString::fromLatin1(c.typed)),
                  c.row);
        EXPECT_EQ(at().row(), c.row);
    }
}

TEST_F(FoodGrid, EnterFollowsTheScreensRuleThroughAnOpenEditor)
{
    grid.setEnterMove([this](const QModelIndex& from) { return grid.nextCellAsTab(from); });
    grid.setCurrentIndex(model->index(0, column("haiki")));
    // Typing opens the editor; Enter takes the text and moves on, to the
    // first column of the next row after the last shown column.
    QTest::keyClicks(&grid, QStringLiteral("5"));
    ASSERT_NE(editor(), nullptr);
    // Return in the editor commits "5" to row 0's haiki. Because haiki is the last shown column,
    // the move wraps to (1,0).
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(at(), model->index(1, 0));
    EXPECT_TRUE(grid.post());
    EXPECT_EQ(folder.dataValue(QStringLiteral("SELECT haiki FROM SyokuM WHERE Syoku_ID='01001'"))
                  .toDouble(),
              5.0);

    // cellBelow on the last row stays put, and the unchanged row count shows that Enter adds no
    // new row.
    grid.setEnterMove([this](const QModelIndex& from) { return grid.cellBelow(from); });
    grid.setCurrentIndex(model->index(2, column("SyokuMei")));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(at(), model->index(3, column("SyokuMei")));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(at(), model->index(3, column("SyokuMei")));
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(FoodGrid, FixedColumnsAreShownButNeverEntered)
{
    // Making columns 0 and 1 fixed pushes the current cell from column 0 to column 2, the first
    // one that can be entered. processEvents lets that move happen first.
    grid.setFixedColumnCount(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(at().column(), 2);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(at().column(), 2);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(at().column(), 2);
    grid.setEnterMove([this](const QModelIndex& from) { return grid.nextCellAsTab(from); });
    grid.setCurrentIndex(model->index(0, column("haiki")));
    QTest::keyClick(&grid, Qt::Key_Return);
    // The wrap from haiki now lands on column 2 of the next row, because the fixed columns are
    // skipped.
    EXPECT_EQ(at(), model->index(1, 2));

    // The fixed part is a view of its own over the left edge that does not
    // scroll sideways; a click there picks the row.
    QTableView* fixed = grid.findChild<QTableView*>();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->width(), grid.columnWidth(0) + grid.columnWidth(1));
    const QRect cell = fixed->visualRect(model->index(3, 0));
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    // Clicking row 3 in the fixed view picks that row at its first enterable column.
    EXPECT_EQ(at(), model->index(3, 2));

    grid.setFixedColumnCount(0);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(at().column(), 0);
}

TEST_F(FoodGrid, NumberColumnsShowTheirPatternAndEditThePlainValue)
{
    // With the pattern "0.00", 12.5 is shown as "12.50", while the edit role still gives the raw
    // 12.5. Storing a null value shows as empty text.
    model->setColumnFormat(QStringLiteral("haiki"), QStringLiteral("0.00"));
    const QModelIndex cell = model->index(0, column("haiki"));
    EXPECT_EQ(model->data(cell).toString(), QStringLiteral("12.50"));
    EXPECT_EQ(model->data(cell, Qt::EditRole).toDouble(), 12.5);
    ASSERT_TRUE(model->setData(cell, QVariant()));
    EXPECT_EQ(model->data(cell).toString(), QString());
}
