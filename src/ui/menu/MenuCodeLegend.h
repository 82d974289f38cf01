#pragma once

#include <QFrame>

namespace menuscreens {

// The legends at the side of the menu entry tab: the dish categories that
// the first two digits of a dish code stand for, and the food groups of the
// first two digits of a food code, so that a code can be typed from memory.
class MenuCodeLegend : public QFrame {
    Q_OBJECT
public:
    explicit MenuCodeLegend(QWidget* parent = nullptr);

    static const QStringList& dishCategories();
    static const QStringList& foodGroups();
};

} // namespace menuscreens
