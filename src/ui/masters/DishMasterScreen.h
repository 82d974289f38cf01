#pragma once

#include "masters/DishRecipes.h"
#include "masters/SettingsRow.h"
#include "ui/widgets/ModalScreen.h"

#include <QHash>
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
    QLineEdit* percentEdit() const { return m_percent; }
    widgets::DataGrid* dishGrid() const { return m_dishGrid; }
    widgets::DataGrid* lineGrid() const { return m_lineGrid; }
    widgets::SqlGridModel* dishModel() const { return m_dishModel; }
    widgets::SqlGridModel* lineModel() const { return m_lineModel; }
    QPushButton* rangeDeleteButton() const { return m_rangeDelete; }
    QPushButton* deleteDishButton() const { return m_deleteDish; }
    QPushButton* deleteLineButton() const { return m_deleteLine; }
    QPushButton* calculateButton() const { return m_calculate; }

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
    QWidget* buildLines();
    void setUpDishModel();
    void setUpLineModel();

    void open();
    void jumpToTypedCode();
    bool dishGridKey(QKeyEvent* key);
    void codeEntered();
    void nameEntered();
    void foodSearchEntered();
    QModelIndex lineEnter(const QModelIndex& from);
    QModelIndex foodCodeEntered(int row);
    void focusChanged(QWidget* old, QWidget* now);

    void showLinesOfCurrentDish();
    void reloadLines(int row);
    void goToLine(int subNo);
    int currentSubNo() const;
    void deleteLine();
    void deleteDish();
    void calculate();
    void openRangeDelete();

    // The digits typed in the dish grid since its last Enter; kept for the run.
    static QString s_dishDigits;

    QString m_startCode;
    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    masters::DishRecipes m_recipes;
    masters::SettingsRow m_settings;
    QHash<QString, QString> m_foodNames;
    QString m_linesDish;
    bool m_open = false;

    widgets::SqlGridModel* m_dishModel;
    widgets::SqlGridModel* m_lineModel;
    widgets::DataGrid* m_dishGrid;
    widgets::DataGrid* m_lineGrid;
    QLineEdit* m_jump;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_foodSearch;
    QLineEdit* m_percent;
    QPushButton* m_rangeDelete;
    QPushButton* m_deleteDish;
    QPushButton* m_deleteLine;
    QPushButton* m_calculate;
};

} // namespace masterscreens
