#pragma once

#include "masters/DishRecipes.h"
#include "masters/SettingsRow.h"
#include "ui/widgets/ModalScreen.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace store {
class Prompter;
}

namespace widgets {
class DataGrid;
class SqlGridModel;
} // namespace widgets

namespace masterscreens {

class DishLinesPanel;

// "料理マスターの登録" (RyoriM), opened maximised: the dishes and the food
// lines of the current dish, the two-step entry of a new dish, the food
// search that adds a food line to the current dish, the derived quantities
// of target group 1 ("自動計算" with the percentage kept in HeadM.PM7), the
// deletes and the range delete. What it does to the tables is
// masters::DishRecipes; the food search is widgets::SelectionDialogs.
// Food lines are added only by the food search, never by moving below the
// last line; new dishes only by the entry row.
class DishMasterScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    // startCode: the dish to stand on (nearest code); the first dish when
    // empty. Questions and messages go through prompter, or through
    // message boxes when none is given.
    explicit DishMasterScreen(const QString& startCode = {}, store::Prompter* prompter = nullptr,
                              QWidget* parent = nullptr);
    ~DishMasterScreen() override;

    QLineEdit* jumpEdit() const { return m_jump; }
    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* foodSearchEdit() const { return m_foodSearch; }
    widgets::DataGrid* dishGrid() const { return m_dishGrid; }
    widgets::SqlGridModel* dishModel() const { return m_dishModel; }
    DishLinesPanel* lines() const { return m_lines; }
    widgets::DataGrid* lineGrid() const;
    widgets::SqlGridModel* lineModel() const;
    QLineEdit* percentEdit() const;
    QPushButton* rangeDeleteButton() const { return m_rangeDelete; }
    QPushButton* deleteDishButton() const { return m_deleteDish; }
    QPushButton* deleteLineButton() const;
    QPushButton* calculateButton() const;

    // The code of the dish the cursor stands on; empty when there is none.
    QString currentDish() const;
    // The line grid's column of a field, or of the food name.
    int lineColumn(const QString& field) const;
    int foodNameColumn() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntry();
    QWidget* buildDishes();
    void setUpDishModel();

    void openTables();
    void jumpToTypedCode();
    bool dishGridKey(QKeyEvent* key);
    void codeEntered();
    void nameEntered();
    void foodSearchEntered();
    void focusChanged(QWidget* old, QWidget* now);
    void showLinesOfCurrentDish();
    void deleteDish();
    void openRangeDelete();

    // The digits typed in the dish grid since its last Enter; kept for the run.
    static QString s_dishDigits;

    QString m_startCode;
    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    masters::DishRecipes m_recipes;
    masters::SettingsRow m_settings;
    bool m_open = false;

    widgets::SqlGridModel* m_dishModel;
    widgets::DataGrid* m_dishGrid;
    DishLinesPanel* m_lines;
    QLineEdit* m_jump;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_foodSearch;
    QPushButton* m_rangeDelete;
    QPushButton* m_deleteDish;
};

} // namespace masterscreens
