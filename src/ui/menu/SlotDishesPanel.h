#pragma once

#include "menu/MealSlot.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QLineEdit;
class QMenu;
class QPushButton;

namespace store {
class Prompter;
}

namespace widgets {
class DataGrid;
class SqlGridModel;
} // namespace widgets

namespace menuscreens {

// The lower half of the menu entry tab: the dishes of the current meal slot
// ("料理の選択": entry field and dish grid) and the food lines of the
// current dish ("食品の選択": entry field and food-line grid), with the two
// button rows and their context menus. A dish typed by code or name goes in
// with its recipe, a food typed by code or name becomes a line of the
// current dish; the quantity per person is typed in the grid. What happens
// to the tables is menu::MenuDishes and menu::FoodLines; the searches are
// widgets::SelectionDialogs.
class SlotDishesPanel : public QWidget {
    Q_OBJECT
public:
    // Questions and messages go to prompter; the dish and food master screens
    // opened from here get masterPrompter (null: their own message boxes).
    SlotDishesPanel(store::Prompter& prompter, store::Prompter* masterPrompter,
                    QWidget* parent = nullptr);
    ~SlotDishesPanel() override;

    // Reads the dish and food names shown beside the codes.
    void loadNames();
    // Shows the dishes of slot (none when empty) and stands on the first.
    void showSlot(const std::optional<menu::MealSlot>& slot);
    // Reads the dishes again and stands on ryoriId (the first dish when
    // it is not there).
    void reloadDishes(const QString& ryoriId = {});
    // Stores a quantity being typed; false when it was refused.
    bool post();

    QString currentDish() const;
    // SubNo of the current food line; empty when there is none.
    std::optional<int> currentLine() const;
    QString currentFood() const;

    QLineEdit* dishEdit() const { return m_dishEdit; }
    QLineEdit* foodEdit() const { return m_foodEdit; }
    widgets::DataGrid* dishGrid() const { return m_dishGrid; }
    widgets::SqlGridModel* dishModel() const { return m_dishModel; }
    widgets::DataGrid* lineGrid() const { return m_lineGrid; }
    widgets::SqlGridModel* lineModel() const { return m_lineModel; }
    QWidget* dishButtons() const { return m_dishButtons; }
    QWidget* foodButtons() const { return m_foodButtons; }
    QMenu* dishMenu() const { return m_dishMenu; }
    QMenu* foodMenu() const { return m_foodMenu; }
    int lineColumn(const QString& field) const;
    int foodNameColumn() const;
    int dishNameColumn() const;

    void addTypedDish();
    void addTypedFood();
    void removeDish();
    void removeFood();
    void rewriteDishMaster();
    void openDishMaster();
    void openFoodMaster();

signals:
    // The slot's dishes changed, and with them its menu name.
    void dishesChanged();
    // The dish master was open and may have changed HeadM.PM7.
    void dishMasterClosed();
    // The food-line grid was left: the screen stores the slot's head counts.
    void lineGridLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDishes();
    QWidget* buildLines();
    void setUpDishModel();
    void setUpLineModel();
    void showLinesOfCurrentDish();
    void reloadLines(std::optional<int> subNo);
    void focusChanged(QWidget* old, QWidget* now);
    QModelIndex lineEnterPressed(const QModelIndex& from) const;

    store::Prompter& m_prompter;
    store::Prompter* m_masterPrompter;
    std::optional<menu::MealSlot> m_slot;
    QString m_dish;
    QHash<QString, QString> m_dishNames;
    QHash<QString, QString> m_foodNames;
    QLineEdit* m_dishEdit;
    QLineEdit* m_foodEdit;
    widgets::SqlGridModel* m_dishModel;
    widgets::DataGrid* m_dishGrid;
    widgets::SqlGridModel* m_lineModel;
    widgets::DataGrid* m_lineGrid;
    QWidget* m_dishButtons;
    QWidget* m_foodButtons;
    QMenu* m_dishMenu;
    QMenu* m_foodMenu;
};

} // namespace menuscreens
