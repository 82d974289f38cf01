#pragma once

#include "ui/masters/TableScreen.h"

class QTabWidget;

namespace widgets {
class DataGrid;
class RecordNavigator;
class SqlGridModel;
} // namespace widgets

namespace masterscreens {

// The standards screen "成分基準値": the daily nutrient standards (WG) on
// one page and the food-group standards (SyokuGunM, classification 1) on
// the other, each per target group. Only the two standard columns are
// edited; rows are neither added nor removed here, both silently refused.
// The navigator in the top bar moves in the grid of the page shown.
class StandardsScreen : public TableScreen {
    Q_OBJECT
public:
    explicit StandardsScreen(QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    widgets::DataGrid* nutrientGrid() const { return m_nutrientGrid; }
    widgets::DataGrid* groupGrid() const { return m_groupGrid; }
    widgets::RecordNavigator* navigator() const { return m_navigator; }

protected:
    void openTables() override;
    bool closeTables() override;

private:
    // A grid of one standards table: key, name and the two standards.
    widgets::DataGrid* standardsGrid(widgets::SqlGridModel* model, const QString& keyField,
                                     const QString& nameField, const QString& nameTitle);
    QWidget* page(const QString& note, widgets::DataGrid* grid);
    // The titles of S1 and S2: the names of target groups 0 and 1.
    void setTargetTitles(const QString& first, const QString& second);

    widgets::SqlGridModel* m_nutrients;
    widgets::SqlGridModel* m_groups;
    widgets::DataGrid* m_nutrientGrid;
    widgets::DataGrid* m_groupGrid;
    widgets::RecordNavigator* m_navigator;
    QTabWidget* m_pages;
};

} // namespace masterscreens
