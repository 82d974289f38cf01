#pragma once

#include <QFrame>

namespace masterscreens {

// The help beside the dish master's grids: how dish codes are made up, the
// dish categories their first two digits stand for, and the food groups of
// the first two digits of a food code, for the food search.
class DishCodeHelp : public QFrame {
    Q_OBJECT
public:
    explicit DishCodeHelp(QWidget* parent = nullptr);

    static QString codeText();
};

} // namespace masterscreens
