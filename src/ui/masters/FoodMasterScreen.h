#pragma once

#include "ui/widgets/ModalScreen.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace store {
class Platform;
}

namespace widgets {
class DataGrid;
class HiddenSpot;
class RecordNavigator;
class SqlGridModel;
} // namespace widgets

namespace masterscreens {

// The food master "食品マスター登録" (form SyokuM): the grid of every food
// with its groups, name, waste rate and nutrients per 100 g, in code order.
// It opens maximised at the first food or, for a caller that passes one, at
// a food code (nearest key). The panel sets the fixed columns, jumps to a
// code and chooses where Enter moves. Two unmarked spots reveal the hidden
// functions: one the spreadsheet export, the other the download and merge
// of the 2020 food data and the trimming of the names (masters::
// FoodMasterMaintenance). Closing stores a pending row; a row the table
// refuses keeps the screen open.
class FoodMasterScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    // The spreadsheet export opens its sheet through platform (the
    // desktop's when none is given; it must outlive the screen).
    explicit FoodMasterScreen(QWidget* parent = nullptr, const QString& foodCode = QString(),
                              store::Platform* platform = nullptr);
    ~FoodMasterScreen() override;

    // The spot left of "カーソル移動" shows "エクセル出力".
    static constexpr bool kGridExportAvailable = true;

    // The fields in the order of the grid's columns.
    static const QStringList& columnFields();
    // Enter with "横移動" never goes past this column (Nacl); Seni and K are
    // reached with the arrows or the mouse.
    static constexpr int kLastEnterColumn = 15;

    widgets::DataGrid* grid() const { return m_grid; }
    widgets::SqlGridModel* model() const { return m_model; }
    widgets::RecordNavigator* navigator() const { return m_navigator; }
    QLineEdit* fixedColumnsEdit() const { return m_fixedColumns; }
    QLineEdit* codeJumpEdit() const { return m_codeJump; }
    QRadioButton* acrossButton() const { return m_across; }
    QRadioButton* downButton() const { return m_down; }
    widgets::HiddenSpot* exportSpot() const { return m_exportSpot; }
    widgets::HiddenSpot* maintenanceSpot() const { return m_maintenanceSpot; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* trimButton() const { return m_trim; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPanel();
    void setUpGrid();
    // Where Enter goes from a cell with "横移動" selected.
    QModelIndex nextAcross(const QModelIndex& from) const;
    void applyFixedColumns();
    void jumpToCode();
    using Changed = std::function<void()>;
    // Stores what the grid holds and runs a maintenance function on the
    // table; when it changes the foods, they are shown again from the first
    // row before its message.
    void runMaintenance(const std::function<bool(const Changed&)>& run);
    void updateFoodData();
    void trimNames();
    // "エクセル出力": the grid as the user sees it, to the spreadsheet.
    void exportGrid();

    QString m_startCode;
    std::unique_ptr<store::Platform> m_ownPlatform;
    store::Platform* m_platform;
    widgets::SqlGridModel* m_model;
    widgets::DataGrid* m_grid;
    widgets::RecordNavigator* m_navigator;
    QLineEdit* m_fixedColumns;
    QLineEdit* m_codeJump;
    QRadioButton* m_across;
    QRadioButton* m_down;
    widgets::HiddenSpot* m_exportSpot;
    widgets::HiddenSpot* m_maintenanceSpot;
    QPushButton* m_export;
    QPushButton* m_update;
    QPushButton* m_trim;
    int m_fixedCount = 0;
    bool m_open = false;
};

} // namespace masterscreens
