#pragma once

#include "components/ReportDocument.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace components {

// Draws a ReportDocument: one page onto any painter (the print preview), all
// pages onto a paged device (a printer, a PDF writer), or a PDF file.
// Design pixels become device pixels once per coordinate, with the device's
// own resolution, so rules and text land where the layout put them.
class ReportRenderer {
public:
    // Paints page onto painter, whose device has dpi pixels per inch, with
    // the sheet's top-left corner at the painter's origin.
    static void paintPage(QPainter& painter, const ReportDocument& doc, qsizetype page, double dpi);
    // Paints every page, one sheet each. The device's painting origin must
    // be the sheet's corner (a QPrinter in full-page mode, or margins 0).
    static void paint(const ReportDocument& doc, QPagedPaintDevice& device);
    // Writes the document as a PDF file with its fonts embedded; false (and
    // the reason in error) when the file cannot be written.
    static bool writePdf(const ReportDocument& doc, const QString& path, QString* error = nullptr);
    // The page as a white image at dpi.
    static QImage pageImage(const ReportDocument& doc, qsizetype page, double dpi);
};

} // namespace components
