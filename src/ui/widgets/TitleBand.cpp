/*
 * Builds a bold, centred title label with a stylesheet background, white text and padding in
 * pixels, its font scaled from the inherited size; with a parent, Qt's parent owns the label.
 */
#include "ui/widgets/TitleBand.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace widgets {

QLabel* makeTitleBand(const QString& text, const QString& background, qreal scale, int padding,
                      QWidget* parent)
{
    auto* band = new QLabel(text, parent);
    band->setObjectName(u"TitleBand"_s);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(u"QLabel { background: %1; color: white; padding: %2px; }"_s.arg(
        background, QString::number(padding)));
    QFont f = band->font();
    // The factor multiplies the inherited point size: 9 pt with scale 2.0 gives 18 pt.
    f.setPointSizeF(f.pointSizeF() * scale);
    f.setBold(true);
    band->setFont(f);
    return band;
}

} // namespace widgets
