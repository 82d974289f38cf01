#pragma once

#include "ui/widgets/ModalScreen.h"

namespace widgets {
class DataGrid;
} // namespace widgets

namespace masterscreens {

// A master screen over tables of the store: it reads them when it is first
// shown and stores what is pending when it closes. A row the table refuses
// on closing keeps the screen open (its message has been shown), to be
// corrected or taken back with Esc.
class TableScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    using ModalScreen::ModalScreen;

    // The screen's top bar across the top, its content below it.
    void layOut(QWidget* bar, QWidget* content);
    // A row the grid's table refuses is reported in a message box.
    void reportRefusals(widgets::DataGrid* grid);

    void showEvent(QShowEvent* event) override;
    virtual void openTables() = 0;
    // Stores pending edits and lets the tables go; false keeps the screen
    // open.
    virtual bool closeTables() = 0;

private:
    bool m_open = false;
};

} // namespace masterscreens
