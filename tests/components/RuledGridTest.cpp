// The ruled grid's geometry and the placing of texts in its cells.
#include "components/RuledGrid.h"
#include "components/Band.h"

#include <gtest/gtest.h>

using namespace components;
using namespace Qt::StringLiterals;

namespace {

RuledGrid gridWith(const QList<double>& widths)
{
    RuledGrid grid;
    grid.setColumnWidths(widths);
    return grid;
}

QList<QLineF> rules(const ReportPage& page)
{
    QList<QLineF> out;
    for (const ReportItem& item : page.items) {
        if (const auto* line = std::get_if<ReportLine>(&item))
            out.append(line->line);
    }
    return out;
}

} // namespace

TEST(RuledGridTest, NewGridIsTwoColumnsOfThirtyAndThreeRowsOfTwenty)
{
    const RuledGrid grid;
    EXPECT_EQ(grid.geometry(), QRect(0, 0, 60, 60));
    EXPECT_EQ(grid.columnWidths(), (QList<double>{30, 30}));
    EXPECT_EQ(grid.rowHeights(), (QList<double>{20, 20, 20}));
    EXPECT_EQ(grid.cellRect(1, 2), QRect(30, 40, 30, 20));
}

TEST(RuledGridTest, LastColumnAbsorbsTheDifferenceOnResize)
{
    struct Case {
        QList<double> widths;
        int gridWidth;
        QList<double> expected;
    };
    const QList<Case> cases = {
        {{56, 56, 56, 56, 56}, 281, {56, 56, 56, 56, 57}},
        {{56, 56, 56, 56, 56}, 250, {56, 56, 56, 56, 26}},
        // Rounded widths of the others count: 10.4 → 10, 20.6 → 21.
        {{10.4, 20.6, 5}, 100, {10.4, 20.6, 69}},
        // The others already exceed the width: the last gets 0, never less.
        {{80, 80, 30}, 100, {80, 80, 0}},
    };
    for (const Case& c : cases) {
        RuledGrid grid = gridWith(c.widths);
        grid.setGeometry(QRect(10, 5, c.gridWidth, 60));
        EXPECT_EQ(grid.columnWidths(), c.expected) << c.gridWidth;
        // Moving recomputes too and changes nothing more.
        grid.setGeometry(QRect(40, 40, c.gridWidth, 60));
        EXPECT_EQ(grid.columnWidths(), c.expected) << c.gridWidth;
    }
}

TEST(RuledGridTest, CountChangesAddAndRemoveAtTheFront)
{
    RuledGrid grid = gridWith({10, 20, 30});
    grid.setColCount(5);
    EXPECT_EQ(grid.columnWidths(), (QList<double>{30, 30, 10, 20, 30}));
    grid.setGeometry(QRect(0, 0, 200, 60));
    EXPECT_EQ(grid.columnWidths(), (QList<double>{30, 30, 10, 20, 110}));
    grid.setColCount(2);
    EXPECT_EQ(grid.columnWidths(), (QList<double>{20, 110}));
    grid.setColCount(0);
    EXPECT_EQ(grid.columnWidths(), (QList<double>{110}));

    grid.setRowCount(4);
    EXPECT_EQ(grid.rowHeights(), (QList<double>{20, 20, 20, 20}));
    grid.setColumnWidths({});
    EXPECT_EQ(grid.columnWidths(), (QList<double>{30, 30}));
}

TEST(RuledGridTest, EqualSharesGiveTheRemainderToTheLaterParts)
{
    EXPECT_EQ(RuledGrid::equalShare(100, 0, 3), 33);
    EXPECT_EQ(RuledGrid::equalShare(100, 1, 3), 33);
    EXPECT_EQ(RuledGrid::equalShare(100, 2, 3), 34);

    RuledGrid grid = gridWith({1, 2, 3});
    grid.setGeometry(QRect(0, 0, 100, 60));
    grid.setAutoColWidth(true);
    EXPECT_EQ(grid.columnWidths(), (QList<double>{33, 33, 34}));
    grid.setRowCount(7);
    grid.setAutoRowHeight(true);
    double sum = 0;
    for (double h : grid.rowHeights())
        sum += h;
    EXPECT_EQ(sum, 60);
}

TEST(RuledGridTest, CellRectEdgesAreRoundedRunningSums)
{
    RuledGrid grid = gridWith({10.4, 10.4, 10.4});
    grid.setRowHeights({20});
    // 10.4 + 10.4 = 20.8 → 21; a per-width rounding would give 20.
    EXPECT_EQ(grid.cellRect(1, 0), QRect(QPoint(10, 0), QPoint(20, 19)));
    EXPECT_EQ(grid.cellRect(2, 0).left(), 21);
    // One beyond the count: the far edge is 0.
    EXPECT_EQ(grid.cellRect(3, 0).right(), -1);
}

TEST(RuledGridTest, PrintedRulesStandAtExactRunningSums)
{
    RuledGrid grid = gridWith(QList<double>(10, 10.4));
    grid.setRowHeights({20});
    grid.setGeometry(QRect(0, 0, 104, 20));
    ReportPage page;
    grid.print(page, QPointF(100, 50));
    const QList<QLineF> lines = rules(page);
    // Four frame lines, no horizontal rule (one row), nine vertical rules.
    ASSERT_EQ(lines.size(), 4 + 9);
    EXPECT_EQ(lines[0], QLineF(100, 50, 204, 50));
    EXPECT_DOUBLE_EQ(lines.last().x1(), 100 + 9 * 10.4);

    // Each rule with its own pen; a disabled grid prints nothing.
    grid.lineVert = QPen(Qt::red, 2);
    grid.frameBottom = QPen(Qt::blue, 3);
    ReportPage penned;
    grid.print(penned, {});
    const auto pen = [&](qsizetype i) { return std::get<ReportLine>(penned.items[i]).pen; };
    ASSERT_TRUE(std::holds_alternative<ReportBox>(penned.items[0])) << "the fill comes first";
    EXPECT_EQ(std::get<ReportBox>(penned.items[0]).brush, QBrush(Qt::white));
    EXPECT_EQ(pen(2), QPen(Qt::blue, 3));
    EXPECT_EQ(pen(penned.items.size() - 1), QPen(Qt::red, 2));
    grid.enabled = false;
    ReportPage none;
    grid.print(none, {});
    EXPECT_TRUE(none.items.isEmpty());

    RuledGrid single = gridWith({50});
    single.setRowHeights({20});
    ReportPage framed;
    single.print(framed, {});
    EXPECT_EQ(rules(framed).size(), 4);
}

TEST(RuledGridTest, AttachedTextKeepsInsideItsCell)
{
    Band band(100);
    const int grid = band.addGrid(QRect(10, 20, 396, 40), {89, 307}, {40});
    const int label = band.addCellText(CellText::label(u"献立"_s, QFont()), grid, 1, 0);
    EXPECT_EQ(band.text(label).bounds, QRect(10 + 91, 22, 303, 36));

    // The grid moves and grows: the text follows; the last column grows.
    band.setGridGeometry(grid, QRect(0, 0, 420, 40));
    EXPECT_EQ(band.text(label).bounds, QRect(91, 2, 327, 36));

    // A margin change places a label at once, an expression only at the
    // grid's next resize or move.
    band.setTextMargin(label, {0, 0, 6, 6});
    EXPECT_EQ(band.text(label).bounds, QRect(95, 0, 319, 40));
    const int expr = band.addCellText(
        CellText::expression([](const BandContext&) { return u"1"_s; }, QFont()), grid, 0, 0);
    band.setTextMargin(expr, {0, 0, 0, 0});
    EXPECT_EQ(band.text(expr).bounds, QRect(2, 2, 85, 36));
    band.setGridGeometry(grid, QRect(0, 0, 420, 40));
    EXPECT_EQ(band.text(expr).bounds, QRect(0, 0, 89, 40));
}

TEST(RuledGridTest, TextOutsideTheGridKeepsItsBounds)
{
    Band band(100);
    const int grid = band.addGrid(QRect(0, 0, 100, 20), {50, 50}, {20});
    CellText beyond = CellText::label(u"x"_s, QFont());
    beyond.bounds = QRect(7, 8, 9, 10);
    const int i = band.addCellText(beyond, grid, 2, 0);
    band.setGridGeometry(grid, QRect(0, 0, 200, 20));
    EXPECT_EQ(band.text(i).bounds, QRect(7, 8, 9, 10));

    // A grid of another band (an index this band lacks) is not accepted.
    band.setTextGrid(i, 5);
    EXPECT_EQ(band.text(i).grid, grid);

    // Deleting the grid leaves the text where it stood, without a grid.
    const int inCell = band.addCellText(CellText::label(u"y"_s, QFont()), grid, 0, 0);
    const QRect before = band.text(inCell).bounds;
    band.removeGrid(grid);
    EXPECT_EQ(band.text(inCell).grid, -1);
    EXPECT_EQ(band.text(inCell).bounds, before);
}

TEST(RuledGridTest, AlignmentAidsSetMarginsFromTheCaption)
{
    Band band(100);
    const int grid = band.addGrid(QRect(0, 0, 200, 40), {200}, {40});
    const int i = band.addCellText(CellText::label(u"米"_s, QFont()), grid, 0, 0);
    band.alignText(i, HorzAlign::Right, VertAlign::Middle);
    const CellText& t = band.text(i);
    EXPECT_EQ(t.margin.right, 2);
    // The box is the caption's size plus about a pixel, at the right.
    EXPECT_EQ(t.bounds.right(), 200 - 2 - 1);
    EXPECT_GT(t.bounds.width(), 0);
    EXPECT_LT(t.bounds.width(), 40);
    EXPECT_NEAR(t.margin.top, t.margin.bottom, 0);
    band.alignText(i, HorzAlign::Center, VertAlign::None);
    EXPECT_EQ(band.text(i).margin.left, band.text(i).margin.right);
}
