#pragma once

#include <QWidget>

namespace widgets {

// An unlabelled, unmarked patch of a panel that reveals a maintenance
// function when double-clicked; an ordinary user sees nothing there.
class HiddenSpot : public QWidget {
    Q_OBJECT
public:
    explicit HiddenSpot(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace widgets
