/*
 * Turns a ReportDocument's boxes, lines and texts into paint calls, multiplying every design
 * coordinate by the target's dots per inch over the design resolution. paintPage draws one page.
 * paint and writePdf run it over all pages and call newPage between sheets. pageImage runs it once
 * on a white image of the scaled page size. Each page saves and restores the painter, so the
 * caller's painter settings survive the call.
 */
#include "components/ReportRenderer.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace components {

namespace {

// Only the pen width is scaled; a width of 0 stays 0, Qt's cosmetic one-device-pixel pen.
QPen scaled(QPen pen, double scale)
{
    pen.setWidthF(pen.widthF() * scale);
    return pen;
}

QRectF scaled(const QRectF& r, double scale)
{
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

void paintText(QPainter& painter, const ReportText& t, double scale)
{
    painter.setFont(t.font);
    painter.setPen(t.color);
    const int flags = int(t.alignment) | (t.wordWrap ? int(Qt::TextWordWrap) : 0);
    const QRectF rect = scaled(t.rect, scale);
    // Unrotated text is drawn straight into the scaled rectangle.
    if (t.rotation == 0) {
        painter.drawText(rect, flags, t.text);
        return;
    }
    painter.save();
    // The turn is made about the rectangle's centre, so rotated text stays over the same area.
    painter.translate(rect.center());
    painter.rotate(t.rotation);
    // At 90, -90 or 270 degrees (fmod(270, 180) = 90) width and height swap, and 180 keeps them.
    // For example, a 20 × 200 rectangle gets a 200 × 20 text box, and the quarter turn lays that
    // box back over the original area.
    const bool quarter = std::fmod(std::abs(t.rotation), 180.0) == 90.0;
    const QSizeF size = quarter ? rect.size().transposed() : rect.size();
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), flags, t.text);
    painter.restore();
}

} // namespace

void ReportRenderer::paintPage(QPainter& painter, const ReportDocument& doc, qsizetype page,
                               double dpi)
{
    // With design pixels at 96 per inch, a 600 dpi PDF gives a scale of 6.25 and a 96 dpi image a
    // scale of 1.
    const double scale = dpi / ReportDocument::kDesignDpi;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ReportItem& item : doc.page(page).items) {
        if (const auto* box = std::get_if<ReportBox>(&item)) {
            // A box with NoPen draws only its fill, so its pen is passed on untouched.
            painter.setPen(box->pen.style() == Qt::NoPen ? box->pen : scaled(box->pen, scale));
            painter.setBrush(box->brush);
            painter.drawRect(scaled(box->rect, scale));
        } else if (const auto* line = std::get_if<ReportLine>(&item)) {
            painter.setPen(scaled(line->pen, scale));
            const QLineF& l = line->line;
            painter.drawLine(
                QLineF(l.x1() * scale, l.y1() * scale, l.x2() * scale, l.y2() * scale));
        } else if (const auto* text = std::get_if<ReportText>(&item)) {
            paintText(painter, *text, scale);
        }
    }
    painter.restore();
}

void ReportRenderer::paint(const ReportDocument& doc, QPagedPaintDevice& device)
{
    QPainter painter(&device);
    for (qsizetype i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        // The logical horizontal resolution serves both axes.
        paintPage(painter, doc, i, device.logicalDpiX());
    }
}

bool ReportRenderer::writePdf(const ReportDocument& doc, const QString& path, QString* error)
{
    QPdfWriter writer(path);
    writer.setCreator(u"Zoravin"_s);
    // The title is the file name without its last suffix: report.final.pdf gives report.final.
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setResolution(600);
    QPageLayout layout = doc.pageLayout();
    // Zero margins put the painter's origin at the sheet's corner, as paintPage expects.
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error != nullptr)
            *error = u"PDF ファイルを作成できません: "_s + path;
        return false;
    }
    for (qsizetype i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        // The writer's own resolution, 600 as set above, is the dpi that scales the design
        // coordinates.
        paintPage(painter, doc, i, writer.resolution());
    }
    return painter.end();
}

QImage ReportRenderer::pageImage(const ReportDocument& doc, qsizetype page, double dpi)
{
    const QSizeF size = doc.pageSize() * (dpi / ReportDocument::kDesignDpi);
    // The size is rounded up, so a fractional last pixel is kept: 794.3 becomes 795.
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_RGB32);
    // Dots per metre carry the dpi into the image: 96 dpi gives lround(3779.5...) = 3780.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // An RGB32 image starts uninitialised, so the sheet is filled white before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, page, dpi);
    return image;
}

} // namespace components
