/*
 * Sets up the supplier master screen over the table GyosyaM: a grid model on the session's aaa
 * connection, a grid with the kin1 to kin3 columns hidden, and a navigator in the top bar that
 * steers the grid. The TableScreen base calls openTables on the first show to select the rows. On
 * closing it calls closeTables, which posts the pending row before clearing the model.
 */
#include "ui/masters/SupplierScreen.h"

#include "masters/DataModule.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"
#include "ui/widgets/TopBar.h"

#include <QHeaderView>
#include <QLayout>

using namespace Qt::StringLiterals;

namespace masterscreens {

SupplierScreen::SupplierScreen(QWidget* parent)
    : TableScreen(parent),
      m_model(new widgets::SqlGridModel(masters::dataModule().session().aaa(), u"GyosyaM"_s, this)),
      m_grid(new widgets::DataGrid(this)), m_navigator(new widgets::RecordNavigator(this))
{
    setObjectName(u"GyosyaM"_s);
    setWindowTitle(u"業者マスターの登録"_s);
    auto* bar = new widgets::TopBar(u"業者マスターの登録"_s, this);
    // Closing goes through accept, so TableScreen::done posts the pending row before the screen
    // goes.
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);
    m_navigator->setGrid(m_grid);
    bar->layout()->addWidget(m_navigator);

    m_model->setColumnTitle(u"Gyosya_ID"_s, u"業者コード"_s);
    m_model->setColumnTitle(u"Gyosyamei"_s, u"業者名"_s);
    m_grid->setGridModel(m_model);
    m_grid->setColumnInput(u"Gyosya_ID"_s, widgets::InputMode::Off);
    m_grid->setColumnInput(u"Gyosyamei"_s, widgets::InputMode::Japanese);
    // The purchase totals are kept by the cost screens, not typed here.
    for (const QString& money : {u"kin1"_s, u"kin2"_s, u"kin3"_s})
        m_grid->setColumnHidden(m_model->column(money), true);
    m_grid->setColumnWidth(m_model->column(u"Gyosya_ID"_s), 100);
    // From the number to the name of the same row, then down the names.
    m_grid->setEnterMove([this](const QModelIndex& from) {
        const int name = m_model->column(u"Gyosyamei"_s);
        // Enter in Gyosya_ID, or in any column but the name, at row 4 goes to the name of row 4.
        // Enter in the name at row 4 goes to the cell below it.
        return from.column() == name ? m_grid->cellBelow(from) : m_model->index(from.row(), name);
    });
    m_grid->horizontalHeader()->setStretchLastSection(true);
    reportRefusals(m_grid);

    layOut(bar, m_grid);
    resize(720, 520);
}

void SupplierScreen::openTables()
{
    m_model->select();
    m_grid->first();
    m_grid->setFocus();
}

bool SupplierScreen::closeTables()
{
    // A refused row returns false before the model is cleared, so the rows and the edit stay for
    // correction.
    if (!m_grid->post())
        return false;
    m_model->clear();
    return true;
}

} // namespace masterscreens
