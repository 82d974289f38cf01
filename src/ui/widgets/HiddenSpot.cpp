/*
 * A fixed-size widget that never takes focus, emitting doubleClicked only for left-button
 * double-clicks and accepting every double-click it receives.
 */
#include "ui/widgets/HiddenSpot.h"

#include <QMouseEvent>

namespace widgets {

HiddenSpot::HiddenSpot(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HiddenSpot::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    event->accept();
}

} // namespace widgets
