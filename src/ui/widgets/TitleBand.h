#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace widgets {

// The coloured band with a screen's title in large bold white letters, the
// heading of the maintenance screens (object name "TitleBand").
QLabel* makeTitleBand(const QString& text, const QString& background, qreal scale, int padding,
                      QWidget* parent);

} // namespace widgets
