#pragma once

#include "components/ReportDocument.h"

#include <QBrush>
#include <QList>
#include <QPen>
#include <QRect>

namespace components {

// A ruled table printed by a band: columns and rows of given widths and
// heights in design pixels (96 per inch), a frame of four pens, inner rules
// and a fill. Its rectangle is in the band's design pixels; whenever it is
// resized or moved the last column and row absorb the difference, so the
// widths always add up to the grid's width (and the heights to its height).
// Text is placed in its cells by CellText (see Band).
class RuledGrid {
public:
    // A new grid: 60 × 60, two columns of 30, three rows of 20.
    RuledGrid();

    QRect geometry() const { return m_geometry; }
    // Resize and move: recomputes the widths and heights (the Band that owns
    // the grid then places the texts attached to it).
    void setGeometry(const QRect& rect);

    int colCount() const { return int(m_columnWidths.size()); }
    int rowCount() const { return int(m_rowHeights.size()); }
    // n below 1 counts as 1; new entries come in at the front with the
    // default size, surplus entries leave from the front.
    void setColCount(int n);
    void setRowCount(int n);

    const QList<double>& columnWidths() const { return m_columnWidths; }
    const QList<double>& rowHeights() const { return m_rowHeights; }
    // Replace the list; the count follows. An empty list becomes the default
    // two columns (three rows).
    void setColumnWidths(const QList<double>& widths);
    void setRowHeights(const QList<double>& heights);

    bool autoColWidth() const { return m_autoColWidth; }
    bool autoRowHeight() const { return m_autoRowHeight; }
    // Equal shares of the width (height); a change resizes at once.
    void setAutoColWidth(bool on);
    void setAutoRowHeight(bool on);

    int defaultColWidth = 30;
    int defaultRowHeight = 20;

    // The cell relative to the grid's top-left corner: edges at the rounded
    // running sums of the widths and heights. A column or row beyond the
    // counts gives a degenerate rectangle (its far edge is 0).
    QRect cellRect(int col, int row) const;

    // The i-th (from 0) of n equal integer parts of total: the parts add up
    // to total and the remainder goes to the later parts (100 / 3 = 33, 33, 34).
    static int equalShare(int total, int i, int n);

    QBrush brush = QBrush(Qt::white);
    QPen lineVert = defaultPen();
    QPen lineHorz = defaultPen();
    QPen frameTop = defaultPen();
    QPen frameLeft = defaultPen();
    QPen frameRight = defaultPen();
    QPen frameBottom = defaultPen();
    bool enabled = true;

    // Adds the fill, the frame and the inner rules to page with the band's
    // offset. Rules stand at the exact running sums of the widths and
    // heights, so no rounding accumulates across many columns.
    void print(ReportPage& page, QPointF offset) const;

    static QPen defaultPen() { return QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap); }

private:
    void recompute();
    static void recomputeList(QList<double>& sizes, int total, bool equal);
    static int roundedSum(const QList<double>& sizes, int count);

    QRect m_geometry{0, 0, 60, 60};
    QList<double> m_columnWidths{30, 30};
    QList<double> m_rowHeights{20, 20, 20};
    bool m_autoColWidth = false;
    bool m_autoRowHeight = false;
};

} // namespace components
