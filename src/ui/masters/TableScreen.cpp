#include "ui/masters/TableScreen.h"

namespace masterscreens {

void TableScreen::showEvent(QShowEvent* event)
{
    ModalScreen::showEvent(event);
    if (m_open)
        return;
    m_open = true;
    openTables();
}

void TableScreen::done(int result)
{
    if (m_open) {
        if (!closeTables())
            return;
        m_open = false;
    }
    ModalScreen::done(result);
}

} // namespace masterscreens
