#pragma once

#include "components/CellText.h"
#include "components/ReportDocument.h"
#include "components/RuledGrid.h"

#include <vector>

namespace components {

// A horizontal strip of a report, printed once per occasion (a title, a
// page header, one record, a group's footer …): its grids, its texts (each
// attached to a cell of one of its grids or standing free), free rules and
// boxes, and child bands that always print right after it. Coordinates are
// design pixels from the band's top-left corner.
class Band {
public:
    explicit Band(double height = 0) : height(height) {}

    double height;
    std::vector<Band> children;
    // Drawing that depends on the data (a chart), given the band's offset
    // on the page; it prints after the boxes and grids, before the texts.
    std::function<void(ReportPage&, QPointF, const BandContext&)> drawing;

    int addGrid(const RuledGrid& grid);
    const RuledGrid& grid(int i) const { return m_grids[i]; }
    int gridCount() const { return int(m_grids.size()); }
    // Resizes and moves a grid, then places every text attached to it.
    void setGridGeometry(int i, const QRect& rect);
    // Changes a grid through f (counts, widths, pens…), then places its texts.
    void changeGrid(int i, const std::function<void(RuledGrid&)>& f);
    // Deletes a grid; its texts lose their grid and stay where they are.
    void removeGrid(int i);

    // Adds a text and places it when it is attached; returns its index.
    int addText(const CellText& text);
    const CellText& text(int i) const { return m_texts[i]; }
    int textCount() const { return int(m_texts.size()); }
    // Attaches a text to a grid of this band; any other index is ignored.
    void setTextGrid(int i, int grid);
    void setTextCell(int i, int col, int row);
    // A new margin places a label or data text at once; an expression
    // follows at its grid's next resize or move.
    void setTextMargin(int i, const CellMargin& margin);
    // The alignment aids: margins from the caption's size, then placed.
    void alignText(int i, HorzAlign horz, VertAlign vert);

    // Adds a grid, sized and ruled, and returns its index: the usual start.
    int addGrid(const QRect& rect, const QList<double>& widths, const QList<double>& heights);
    // Adds a text in a cell of a grid, with the margin; returns its index.
    int addCellText(CellText text, int grid, int col, int row, const CellMargin& margin = {});

    void addLine(const QLineF& line, const QPen& pen = RuledGrid::defaultPen());
    void addBox(const ReportBox& box);

    // The height with the child bands.
    double totalHeight() const;

    // Prints the band and its children at offset (their top-left corner).
    void print(ReportPage& page, QPointF offset, const BandContext& context) const;

private:
    void place(CellText& text) const;
    void placeAttached(int grid);

    QList<RuledGrid> m_grids;
    QList<CellText> m_texts;
    QList<ReportLine> m_lines;
    QList<ReportBox> m_boxes;
};

} // namespace components
