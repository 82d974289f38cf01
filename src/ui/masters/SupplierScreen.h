#pragma once

#include "ui/masters/TableScreen.h"

namespace widgets {
class DataGrid;
class RecordNavigator;
class SqlGridModel;
} // namespace widgets

namespace masterscreens {

// The supplier screen "業者マスターの登録" (GyosyaM): supplier numbers and
// names, added, changed and deleted in the grid and with the navigator.
// The money columns are not shown. Enter goes from the number to the name
// of the same row, and from a name to the name of the next row, so a list
// of names is typed down one column.
class SupplierScreen : public TableScreen {
    Q_OBJECT
public:
    explicit SupplierScreen(QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return m_grid; }
    widgets::SqlGridModel* model() const { return m_model; }
    widgets::RecordNavigator* navigator() const { return m_navigator; }

protected:
    void openTables() override;
    bool closeTables() override;

private:
    widgets::SqlGridModel* m_model;
    widgets::DataGrid* m_grid;
    widgets::RecordNavigator* m_navigator;
};

} // namespace masterscreens
