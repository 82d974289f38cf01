/*
 * Keeps the page list of a laid-out report and converts the A4 sheet and its millimetre margins
 * into design pixels for layout.
 */
#include "components/ReportDocument.h"

#include <QPageSize>

namespace components {

ReportDocument::ReportDocument(QPageLayout::Orientation orientation, QMarginsF marginsMm)
    : m_orientation(orientation), m_margins(marginsMm)
{
}

QPageLayout ReportDocument::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation, m_margins, QPageLayout::Millimeter);
}

QSizeF ReportDocument::pageSize() const
{
    // A4 is 210 × 297 mm, which is about 793.7 × 1122.5 design pixels. Landscape swaps the two.
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSizeF portrait(fromMm(mm.width()), fromMm(mm.height()));
    return m_orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QRectF ReportDocument::contentRect() const
{
    const QSizeF size = pageSize();
    // Margins of 10 mm are 37.8 px, so the portrait content area runs from x = 37.8 to about
    // 755.9.
    return QRectF(QPointF(fromMm(m_margins.left()), fromMm(m_margins.top())),
                  QPointF(size.width() - fromMm(m_margins.right()),
                          size.height() - fromMm(m_margins.bottom())));
}

ReportPage& ReportDocument::addPage()
{
    m_pages.append(ReportPage{});
    // The reference points into a QList, so the next append can move the page it refers to.
    return m_pages.last();
}

QStringList ReportDocument::texts(qsizetype page) const
{
    QStringList out;
    for (const ReportItem& item : m_pages[page].items) {
        // Only text items are collected; rules and boxes are left out.
        if (const auto* text = std::get_if<ReportText>(&item))
            out.append(text->text);
    }
    return out;
}

} // namespace components
