#pragma once

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPen>
#include <QRectF>
#include <QString>

#include <variant>

namespace components {

// Text placed in a box: drawn with its font and alignment inside rect, or,
// when rotated, turned by rotation degrees (clockwise) about the box's
// centre and laid out in a box of the swapped size for 90 and 270.
struct ReportText {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double rotation = 0;
    bool wordWrap = false;
    QColor color = Qt::black;
};

// A straight rule.
struct ReportLine {
    QLineF line;
    QPen pen;
};

// A rectangle: a box (pen), a fill (brush, Qt::NoPen) or a chart's bar.
struct ReportBox {
    QRectF rect;
    QPen pen = QPen(Qt::NoPen);
    QBrush brush = QBrush(Qt::NoBrush);
};

using ReportItem = std::variant<ReportText, ReportLine, ReportBox>;

// One printed sheet: its items in drawing order (later ones print over).
struct ReportPage {
    QList<ReportItem> items;
};

// A laid-out report, independent of any device: A4 in an orientation, the
// margins in millimetres, and the pages. Every coordinate is in design
// pixels (96 per inch) from the sheet's top-left corner; the renderer
// converts to the device once per coordinate, so nothing rounds on the way.
class ReportDocument {
public:
    static constexpr double kDesignDpi = 96.0;

    explicit ReportDocument(QPageLayout::Orientation orientation = QPageLayout::Portrait,
                            QMarginsF marginsMm = {10, 10, 10, 10});

    QPageLayout::Orientation orientation() const { return m_orientation; }
    QMarginsF marginsMm() const { return m_margins; }
    // The A4 page layout with the orientation and margins, for devices.
    QPageLayout pageLayout() const;

    // The sheet's size and the area inside the margins, in design pixels.
    QSizeF pageSize() const;
    QRectF contentRect() const;

    static double fromMm(double mm) { return mm / 25.4 * kDesignDpi; }

    ReportPage& addPage();
    ReportPage& page(qsizetype i) { return m_pages[i]; }
    const ReportPage& page(qsizetype i) const { return m_pages[i]; }
    qsizetype pageCount() const { return m_pages.size(); }
    const QList<ReportPage>& pages() const { return m_pages; }

    // Every text of a page, in drawing order: what tests look for.
    QStringList texts(qsizetype page) const;

private:
    QPageLayout::Orientation m_orientation;
    QMarginsF m_margins;
    QList<ReportPage> m_pages;
};

} // namespace components
