/*
 * Gives the master screens a common frame: the bar flush at the top over margined content, and a
 * warning box for each failed post. It also brackets the subclass's tables, with m_open letting
 * openTables run on the first show only and closeTables once per close.
 */
#include "ui/masters/TableScreen.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MessageBoxPrompter.h"

#include <QVBoxLayout>

namespace masterscreens {

void TableScreen::layOut(QWidget* bar, QWidget* content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 12);
    body->addWidget(content);
    layout->addLayout(body, 1);
}

void TableScreen::reportRefusals(widgets::DataGrid* grid)
{
    connect(grid, &widgets::DataGrid::postFailed, this,
            [this](const QString& message) { widgets::MessageBoxPrompter(this).warning(message); });
}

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
        // Returning here skips the base done, so the screen stays open with m_open still set and
        // the next close tries again.
        if (!closeTables())
            return;
        m_open = false;
    }
    ModalScreen::done(result);
}

} // namespace masterscreens
