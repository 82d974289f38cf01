/*
 * Keeps a ruled grid's column widths and row heights fitted to its integer rectangle and turns the
 * grid into report items. Changing the geometry or switching automatic sizing refits both lists
 * through recomputeList. The lists then hold either equal integer shares, or the last entry takes
 * what the rounded others leave. The count and list setters only reshape the lists. cellRect reads
 * rounded running sums, while print places rules at the exact ones.
 */
#include "components/RuledGrid.h"

#include <cmath>

namespace components {

namespace {

void resizeAtFront(QList<double>& sizes, int n, double defaultSize)
{
    // A grid always keeps at least one entry. Resizing {30, 50} to three columns gives {30, 30,
    // 50}, and resizing it to one gives {50}.
    n = std::max(n, 1);
    while (sizes.size() < n)
        sizes.prepend(defaultSize);
    while (sizes.size() > n)
        sizes.removeFirst();
}

} // namespace

RuledGrid::RuledGrid() = default;

void RuledGrid::setGeometry(const QRect& rect)
{
    m_geometry = rect;
    recompute();
}

void RuledGrid::setColCount(int n)
{
    resizeAtFront(m_columnWidths, n, defaultColWidth);
}

void RuledGrid::setRowCount(int n)
{
    resizeAtFront(m_rowHeights, n, defaultRowHeight);
}

void RuledGrid::setColumnWidths(const QList<double>& widths)
{
    // The empty case uses the current defaultColWidth, which may differ from 30.
    m_columnWidths = widths.isEmpty() ? QList<double>(2, defaultColWidth) : widths;
}

void RuledGrid::setRowHeights(const QList<double>& heights)
{
    m_rowHeights = heights.isEmpty() ? QList<double>(3, defaultRowHeight) : heights;
}

void RuledGrid::setAutoColWidth(bool on)
{
    // An unchanged flag skips the refit.
    if (on == m_autoColWidth)
        return;
    m_autoColWidth = on;
    recompute();
}

void RuledGrid::setAutoRowHeight(bool on)
{
    if (on == m_autoRowHeight)
        return;
    m_autoRowHeight = on;
    recompute();
}

int RuledGrid::equalShare(int total, int i, int n)
{
    const qint64 t = total;
    // The 64-bit product keeps total * (i + 1) from overflowing int on large totals.
    return int(t * (i + 1) / n - t * i / n);
}

void RuledGrid::recomputeList(QList<double>& sizes, int total, bool equal)
{
    const int n = int(sizes.size());
    if (equal) {
        for (int i = 0; i < n; ++i)
            sizes[i] = equalShare(total, i, n);
        return;
    }
    // Entries before the last are rounded only for this sum and keep their fractions in the list.
    // For example, {30.4, 30.6} with a total of 80 gives others 30 and a last entry of 50. A total
    // smaller than the others leaves the last entry at 0.
    double others = 0;
    for (int i = 0; i + 1 < n; ++i)
        others += std::round(sizes[i]);
    sizes[n - 1] = std::max(0.0, total - others);
}

void RuledGrid::recompute()
{
    recomputeList(m_columnWidths, m_geometry.width(), m_autoColWidth);
    recomputeList(m_rowHeights, m_geometry.height(), m_autoRowHeight);
}

int RuledGrid::roundedSum(const QList<double>& sizes, int count)
{
    // A count outside 1..size gives 0, which is why an out-of-range cell's far edge is 0.
    if (count <= 0 || count > sizes.size())
        return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += sizes[i];
    return int(std::lround(sum));
}

QRect RuledGrid::cellRect(int col, int row) const
{
    const int left = roundedSum(m_columnWidths, col);
    const int right = roundedSum(m_columnWidths, col + 1);
    const int top = roundedSum(m_rowHeights, row);
    const int bottom = roundedSum(m_rowHeights, row + 1);
    // The two-point QRect constructor is inclusive, hence the -1: column 1 of {30, 30} spans x 30
    // to 59, a width of 30.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void RuledGrid::print(ReportPage& page, QPointF offset) const
{
    if (!enabled)
        return;
    const QRectF r = QRectF(m_geometry).translated(offset);
    // The fill is added before the frame and rules, and has no pen of its own.
    if (brush.style() != Qt::NoBrush)
        page.items.append(ReportBox{r, QPen(Qt::NoPen), brush});
    page.items.append(ReportLine{QLineF(r.topLeft(), r.topRight()), frameTop});
    page.items.append(ReportLine{QLineF(r.bottomLeft(), r.bottomRight()), frameBottom});
    page.items.append(ReportLine{QLineF(r.topLeft(), r.bottomLeft()), frameLeft});
    page.items.append(ReportLine{QLineF(r.topRight(), r.bottomRight()), frameRight});

    // The sums scale to the printed size, which equals the design size here.
    double y = 0;
    // n rows need n - 1 inner rules; the last boundary is the bottom frame line.
    for (int i = 0; i + 1 < rowCount(); ++i) {
        y += m_rowHeights[i];
        page.items.append(
            ReportLine{QLineF(r.left(), r.top() + y, r.right(), r.top() + y), lineHorz});
    }
    double x = 0;
    for (int i = 0; i + 1 < colCount(); ++i) {
        x += m_columnWidths[i];
        page.items.append(
            ReportLine{QLineF(r.left() + x, r.top(), r.left() + x, r.bottom()), lineVert});
    }
}

} // namespace components
