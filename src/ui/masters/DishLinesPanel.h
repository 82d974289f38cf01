#pragma once

#include <QHash>
#include <QModelIndex>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace masters {
class DishRecipes;
}

namespace store {
class Prompter;
}

namespace widgets {
class DataGrid;
class SqlGridModel;
} // namespace widgets

namespace masterscreens {

// The food lines of one dish in the dish master: SNo, the food code and
// its name, the quantities of the two target groups under "④一人分量(g)",
// "削　除", and the percentage with "自動計算". Enter walks a line as Tab
// does; on a food code shorter than five characters it opens the food code
// dialog, and Cancel there deletes the line. Lines are added only through
// appendFood (the food search), never by moving below the last line.
class DishLinesPanel : public QWidget {
    Q_OBJECT
public:
    DishLinesPanel(masters::DishRecipes& recipes, store::Prompter& prompter,
                   QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return m_grid; }
    widgets::SqlGridModel* model() const { return m_model; }
    QLineEdit* percentEdit() const { return m_percent; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* calculateButton() const { return m_calculate; }
    int column(const QString& field) const;
    int foodNameColumn() const;

    // Reads the food names shown beside the codes.
    void loadFoodNames();
    // Shows the lines of dish (storing what is pending first); again only
    // when it is another dish than the one shown, or when forced.
    void showDish(const QString& dish, bool force = false);
    // Adds a line for food at the end of the dish shown and stands on it.
    void appendFood(const QString& food);
    // Stores a pending line; false when it is refused (the message is shown).
    bool post();

signals:
    // Left on SNo: the user goes back to the dishes.
    void leftFromFirstColumn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex enterPressed(const QModelIndex& from);
    QModelIndex foodCodeEntered(int row);
    void reload(int row);
    void goToLine(int subNo);
    int subNoAt(int row) const;
    void deleteLine();
    void calculate();

    masters::DishRecipes& m_recipes;
    store::Prompter& m_prompter;
    QHash<QString, QString> m_foodNames;
    QString m_dish;
    widgets::SqlGridModel* m_model;
    widgets::DataGrid* m_grid;
    QLineEdit* m_percent;
    QPushButton* m_delete;
    QPushButton* m_calculate;
};

} // namespace masterscreens
