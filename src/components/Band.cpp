/*
 * Holds a band's grids, texts, rules and boxes, and turns them into page items. A text attached to
 * a grid cell gets its bounds recomputed by place whenever its grid is moved or changed, and on
 * some margin and alignment changes; a free text keeps the bounds it was given. removeGrid
 * renumbers the grid indices that texts hold so they keep pointing at the same grids. print
 * appends the boxes, grids, rules, the drawing callback's items and the texts to the page in that
 * order, then prints the child bands stacked below the band's own height.
 */
#include "components/Band.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace components {

namespace {

// The caption's size as the design surface (96 per inch) measures it.
QSizeF captionSize(const CellText& text)
{
    // A 1×1 image whose resolution is set to the design DPI, so font metrics measured against it
    // come out in design pixels: 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots per metre. The static
    // local is built once, on the first call.
    static const QImage surface = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(ReportDocument::kDesignDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    // No record exists while designing, so a data text is measured by its field name. A label
    // gives its caption, and an expression is computed with an empty context.
    const QString caption =
        text.kind == CellText::Kind::DataText ? text.field : text.text(BandContext{});
    const QFontMetricsF metrics(text.font, &surface);
    return QSizeF(metrics.horizontalAdvance(caption), metrics.height());
}

} // namespace

int Band::addGrid(const RuledGrid& grid)
{
    m_grids.append(grid);
    // The new grid is the last one, so its index is the size less one.
    return int(m_grids.size()) - 1;
}

int Band::addGrid(const QRect& rect, const QList<double>& widths, const QList<double>& heights)
{
    RuledGrid grid;
    grid.setColumnWidths(widths);
    grid.setRowHeights(heights);
    grid.setGeometry(rect);
    return addGrid(grid);
}

void Band::setGridGeometry(int i, const QRect& rect)
{
    // Attached texts are placed again after the move, so their bounds follow the cell.
    m_grids[i].setGeometry(rect);
    placeAttached(i);
}

void Band::changeGrid(int i, const std::function<void(RuledGrid&)>& f)
{
    f(m_grids[i]);
    placeAttached(i);
}

void Band::removeGrid(int i)
{
    m_grids.removeAt(i);
    // Indices of later grids shift down after removeAt. With three grids, removing grid 1 frees
    // the texts on grid 1, which keep their last bounds, and moves the texts on grid 2 to grid 1.
    for (CellText& t : m_texts) {
        if (t.grid == i)
            t.grid = -1;
        else if (t.grid > i)
            --t.grid;
    }
}

int Band::addText(const CellText& text)
{
    m_texts.append(text);
    CellText& added = m_texts.last();
    // An out-of-range grid index makes the text free, so place leaves its bounds as given.
    if (added.grid < 0 || added.grid >= gridCount())
        added.grid = -1;
    place(added);
    return int(m_texts.size()) - 1;
}

int Band::addCellText(CellText text, int grid, int col, int row, const CellMargin& margin)
{
    text.grid = grid;
    text.col = col;
    text.row = row;
    text.margin = margin;
    return addText(text);
}

void Band::setTextGrid(int i, int grid)
{
    // Neither this nor setTextCell places the text; its bounds change at the grid's next
    // setGridGeometry or changeGrid.
    if (grid >= 0 && grid < gridCount())
        m_texts[i].grid = grid;
}

void Band::setTextCell(int i, int col, int row)
{
    m_texts[i].col = col;
    m_texts[i].row = row;
}

void Band::setTextMargin(int i, const CellMargin& margin)
{
    CellText& t = m_texts[i];
    // An unchanged margin returns early.
    if (t.margin == margin)
        return;
    t.margin = margin;
    // An expression text keeps its old bounds until its grid is next moved or changed.
    if (t.kind != CellText::Kind::Expression)
        place(t);
}

void Band::alignText(int i, HorzAlign horz, VertAlign vert)
{
    CellText& t = m_texts[i];
    // Only a text attached to a cell can be aligned.
    if (t.grid < 0 || t.col < 0 || t.row < 0)
        return;
    const QSizeF size = captionSize(t);
    const int w = int(std::ceil(size.width()));
    const int h = int(std::ceil(size.height()));
    const QRect cell = m_grids[t.grid].cellRect(t.col, t.row);
    const int cw = cell.width();
    const int ch = cell.height();
    switch (horz) {
    case HorzAlign::Left:
        t.margin.left = 2;
        // With a cell 100 wide and a caption 40 wide: Left gives 2 and 57, so the text is 41 wide;
        // Center gives (100 − 40 − 1) / 2 = 29 on each side, so it is 42 wide; Right gives 57 and
        // 2. A caption wider than the cell gets horizontal margins of 2.
        t.margin.right = std::max(2, cw - w - 3);
        break;
    case HorzAlign::Center:
        t.margin.left = t.margin.right = std::max(2, (cw - w - 1) / 2);
        break;
    case HorzAlign::Right:
        t.margin.right = 2;
        t.margin.left = std::max(2, cw - w - 3);
        break;
    case HorzAlign::None:
        break;
    }
    switch (vert) {
    case VertAlign::Top:
        t.margin.top = 2;
        // With a cell 20 high and a caption 14 high: Top gives 2 and 4, Middle gives 3 and 3,
        // Bottom gives 4 and 2, so the text is 14 high in each case.
        t.margin.bottom = ch - h - 2;
        break;
    case VertAlign::Middle:
        t.margin.top = t.margin.bottom = (ch - h) / 2;
        break;
    case VertAlign::Bottom:
        t.margin.bottom = 2;
        t.margin.top = ch - h - 2;
        break;
    case VertAlign::None:
        break;
    }
    place(t);
}

void Band::place(CellText& text) const
{
    // A free text, or one whose cell lies outside its grid, keeps its bounds.
    if (text.grid < 0)
        return;
    const RuledGrid& g = m_grids[text.grid];
    if (text.col < 0 || text.row < 0 || text.col >= g.colCount() || text.row >= g.rowCount())
        return;
    const QRect cell = g.cellRect(text.col, text.row);
    // The cell rectangle is relative to the grid, so the grid's origin is added. A grid at (10,
    // 5), a cell at (30, 0, 100, 20) and margins of 2 give bounds of (42, 7, 96, 16).
    text.bounds = QRect(g.geometry().left() + cell.left() + text.margin.left,
                        g.geometry().top() + cell.top() + text.margin.top,
                        cell.width() - text.margin.left - text.margin.right,
                        cell.height() - text.margin.top - text.margin.bottom);
}

void Band::placeAttached(int grid)
{
    for (CellText& t : m_texts) {
        if (t.grid == grid)
            place(t);
    }
}

void Band::addLine(const QLineF& line, const QPen& pen)
{
    m_lines.append(ReportLine{line, pen});
}

void Band::addBox(const ReportBox& box)
{
    m_boxes.append(box);
}

double Band::totalHeight() const
{
    // The band's own height plus, recursively, the total height of each child.
    double h = height;
    for (const Band& child : children)
        h += child.totalHeight();
    return h;
}

void Band::print(ReportPage& page, QPointF offset, const BandContext& context) const
{
    // Boxes and fills first, then grids, then rules and texts over them.
    for (const ReportBox& box : m_boxes)
        page.items.append(ReportBox{box.rect.translated(offset), box.pen, box.brush});
    for (const RuledGrid& grid : m_grids)
        grid.print(page, offset);
    for (const ReportLine& line : m_lines)
        page.items.append(ReportLine{line.line.translated(offset), line.pen});
    if (drawing)
        drawing(page, offset, context);
    for (const CellText& t : m_texts) {
        const QString text = t.text(context);
        // A text that comes out empty adds no item, for example a data text whose field is missing
        // from the record.
        if (text.isEmpty())
            continue;
        page.items.append(ReportText{QRectF(t.bounds).translated(offset), text, t.font, t.alignment,
                                     t.rotation, t.wordWrap, t.color});
    }
    // Each child starts below the band and below the previous child's whole subtree. With a height
    // of 20 and children totalling 10 and 15, the children print at y + 20 and y + 30.
    double y = offset.y() + height;
    for (const Band& child : children) {
        child.print(page, QPointF(offset.x(), y), context);
        y += child.totalHeight();
    }
}

} // namespace components
