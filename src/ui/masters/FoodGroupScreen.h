#pragma once

#include "ui/widgets/ModalScreen.h"

#include <array>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace store {
class Platform;
class Prompter;
} // namespace store

namespace widgets {
class DataGrid;
class HiddenSpot;
class RecordNavigator;
class SqlGridModel;
} // namespace widgets

namespace masterscreens {

// The food-group screen (SyokuhinGunM), opened by "食品群登録": for each of
// the two classifications a page with the group grid and the range grid
// ("食品コードと食品群の対応"), each under its record navigator. The first
// page loads a prefecture's group list from a file pair
// ("都道府県別食品群マスター読込") and, once an unmarked spot beside that
// button is double-clicked, writes the list to a pair ("CSV出力").
//
// Every close, by whatever means, applies all ranges to the foods
// (masters::FoodGroupRanges) under the progress bar of the top bar; a row
// the table refuses keeps the screen open until it is corrected or taken
// back with Esc.
class FoodGroupScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    // File choices go through platform; messages through prompter, or
    // message boxes when none is given.
    explicit FoodGroupScreen(store::Platform& platform, store::Prompter* prompter = nullptr,
                             QWidget* parent = nullptr);
    ~FoodGroupScreen() override;

    QTabWidget* pages() const { return m_tabs; }
    // classification: 0 for "食品群分類１", 1 for "食品群分類２".
    widgets::DataGrid* groupGrid(int classification) const;
    widgets::DataGrid* rangeGrid(int classification) const;
    widgets::RecordNavigator* groupNavigator(int classification) const;
    widgets::RecordNavigator* rangeNavigator(int classification) const;
    QPushButton* loadButton() const { return m_load; }
    QPushButton* exportButton() const { return m_export; }
    widgets::HiddenSpot* exportSpot() const { return m_exportSpot; }
    QLabel* progressLabel() const { return m_progressLabel; }
    QProgressBar* progressBar() const { return m_progress; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Classification {
        widgets::SqlGridModel* groups = nullptr;
        widgets::DataGrid* groupGrid = nullptr;
        widgets::RecordNavigator* groupNavigator = nullptr;
        widgets::SqlGridModel* ranges = nullptr;
        widgets::DataGrid* rangeGrid = nullptr;
        widgets::RecordNavigator* rangeNavigator = nullptr;
    };

    QWidget* buildPage(int classification);
    widgets::DataGrid* addGrid(widgets::SqlGridModel* model, widgets::RecordNavigator*& navigator,
                               QWidget* page);
    // Stores what is pending in the grids of a classification; false (the
    // message shown) when a row was refused.
    bool post(const Classification& c);
    void loadPrefectureGroups();
    void writeGroups();
    void applyRanges();

    store::Platform& m_platform;
    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    std::array<Classification, 2> m_classes;
    QTabWidget* m_tabs;
    QLabel* m_progressLabel;
    QProgressBar* m_progress;
    QPushButton* m_load = nullptr;
    QPushButton* m_export = nullptr;
    widgets::HiddenSpot* m_exportSpot = nullptr;
    bool m_open = false;
    bool m_closing = false;
};

} // namespace masterscreens
