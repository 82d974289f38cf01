/*
 * Shows and edits the food lines of one dish through a grid model on table RyoriD, filtered by
 * Ryori_ID bound to m_dish, with a lookup column that shows each food's name from m_foodNames. The
 * model's insert and delete rules refuse every row. Adding, replacing, removing and deleting lines
 * and deriving quantities go through masters::DishRecipes, after which reload re-selects every row
 * and places the cursor. Enter follows enterPressed, which opens the food code dialog for a short
 * code, and Left on SNo is reported by a signal. loadFoodNames must run before names can show; a
 * code missing from the hash shows an empty name.
 */
#include "ui/masters/DishLinesPanel.h"

#include "masters/DataModule.h"
#include "masters/DishRecipes.h"
#include "masters/FoodSearch.h"
#include "masters/UnderThreePercent.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/SelectionDialogs.h"
#include "ui/widgets/SqlGridModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masterscreens {

namespace {

// Field names of RyoriD, used to look up model column indexes.
const QString kDishCode = u"Ryori_ID"_s;
const QString kSubNo = u"SubNo"_s;
const QString kFood = u"Syoku_ID"_s;
const QString kFirst = u"Suryo1"_s;
const QString kSecond = u"Suryo2"_s;

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setMinimumSize(100, 30);
    return b;
}

} // namespace

DishLinesPanel::DishLinesPanel(masters::DishRecipes& recipes, store::Prompter& prompter,
                               QWidget* parent)
    : QWidget(parent), m_recipes(recipes), m_prompter(prompter),
      m_model(new widgets::SqlGridModel(masters::dataModule().session().aaa(), u"RyoriD"_s, this)),
      m_grid(new widgets::DataGrid(this)), m_percent(new QLineEdit(this)),
      m_delete(button(u"削　除"_s, this)), m_calculate(button(u"自動計算"_s, this))
{
    // QStringList::value gives an empty string past the end, so with fewer than two target names
    // the missing quantity titles are empty.
    const QStringList targets = masters::dataModule().TargetNames;
    m_model->setColumnTitle(kSubNo, u"SNo"_s);
    m_model->setColumnTitle(kFood, u"食品コード"_s);
    m_model->setColumnTitle(kFirst, targets.value(0));
    m_model->setColumnTitle(kSecond, targets.value(1));
    m_model->setReadOnly(kFood);
    m_model->setSort(m_model->column(kSubNo), Qt::AscendingOrder);
    // Lines come only from the food search; deletions by the button.
    m_model->setInsertRule([](int) { return false; });
    m_model->setDeleteRule([](int) { return false; });
    m_model->addLookupColumn(u"食品名"_s, [this](const QSqlRecord& row) {
        return QVariant(m_foodNames.value(row.value(kFood).toString()));
    });
    m_model->setBoundFilter(u"Ryori_ID=?"_s, {QString()});

    m_grid->setObjectName(u"LineGrid"_s);
    m_grid->setGridModel(m_model);
    m_grid->setColumnHidden(m_model->column(kDishCode), true);
    // The food's name stands beside its code.
    QHeaderView* header = m_grid->horizontalHeader();
    // moveSection changes only the visual order; column() and foodNameColumn() still give model
    // indexes, which the rest of the panel uses.
    header->moveSection(header->visualIndex(foodNameColumn()),
                        header->visualIndex(m_model->column(kFood)) + 1);
    for (const QString& field : {kSubNo, kFirst, kSecond})
        m_grid->setColumnInput(field, widgets::InputMode::Off);
    m_grid->setColumnWidth(m_model->column(kSubNo), 50);
    m_grid->setColumnWidth(m_model->column(kFood), 84);
    m_grid->setColumnWidth(foodNameColumn(), 210);
    m_grid->setColumnWidth(m_model->column(kFirst), 88);
    m_grid->setMinimumWidth(530);
    header->setStretchLastSection(true);
    m_grid->setEnterMove([this](const QModelIndex& from) { return enterPressed(from); });
    m_grid->installEventFilter(this);

    m_delete->setObjectName(u"DeleteLineButton"_s);
    m_percent->setObjectName(u"PercentEdit"_s);
    m_percent->setMaxLength(3);
    // Accepts up to three digits, or nothing; the text goes as it is to UnderThreePercent::of.
    m_percent->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_s), m_percent));
    m_percent->setFixedWidth(m_percent->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
    m_percent->setAlignment(Qt::AlignRight);
    widgets::applyInputMode(m_percent, widgets::InputMode::Off);
    m_calculate->setObjectName(u"CalculateButton"_s);
    m_calculate->setToolTip(u"未満児の数量を自動計算します。"_s);
    connect(m_delete, &QPushButton::clicked, this, &DishLinesPanel::deleteLine);
    connect(m_calculate, &QPushButton::clicked, this, &DishLinesPanel::calculate);

    auto* heading = new QLabel(u"④一人分量(g)"_s, this);
    heading->setAlignment(Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_percent);
    buttons->addWidget(new QLabel(u"%"_s, this));
    buttons->addWidget(m_calculate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

int DishLinesPanel::column(const QString& field) const
{
    return m_model->column(field);
}

int DishLinesPanel::foodNameColumn() const
{
    return m_model->lookupColumn(0);
}

void DishLinesPanel::loadFoodNames()
{
    m_foodNames.clear();
    for (const masters::SelectionRow& food :
         masters::FoodSearch::all(masters::dataModule().session().aaa()))
        m_foodNames.insert(food.code, food.name);
}

bool DishLinesPanel::post()
{
    return m_grid->post();
}

void DishLinesPanel::showDish(const QString& dish, bool force)
{
    // The same dish is not reloaded unless forced, so the cursor stays where it is.
    if (dish == m_dish && !force)
        return;
    // Storing first keeps a pending edit with the dish it belongs to, before m_dish and the filter
    // change.
    post();
    m_dish = dish;
    m_model->setBoundFilter(u"Ryori_ID=?"_s, {dish});
    reload(0);
}

void DishLinesPanel::appendFood(const QString& food)
{
    // appendFoodLine returns the new line's SNo; reload(-1) re-reads without setting a row, and
    // goToLine then finds the row holding that SNo.
    const int subNo = m_recipes.appendFoodLine(m_dish, food);
    reload(-1);
    goToLine(subNo);
}

bool DishLinesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach the grid itself only while no cell editor is open.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Left &&
        m_grid->currentIndex().column() == column(kSubNo)) {
        // The key press is consumed by returning true, so the grid does not act on it.
        emit leftFromFirstColumn();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QModelIndex DishLinesPanel::enterPressed(const QModelIndex& from)
{
    // An invalid index is returned when there is no current cell, after a refused store, and on
    // the second quantity; every other column moves on as Tab would.
    if (!from.isValid())
        return {};
    if (from.column() == column(kFood))
        return foodCodeEntered(from.row());
    if (from.column() == column(kSecond))
        return {};
    return m_grid->nextCellAsTab(from);
}

QModelIndex DishLinesPanel::foodCodeEntered(int row)
{
    // A refused store stops here, with the message already shown.
    if (!post())
        return {};
    const int subNo = subNoAt(row);
    const QString food = m_model->data(m_model->index(row, column(kFood))).toString();
    widgets::SelectionDialogs& dialogs = widgets::SelectionDialogs::current();
    dialogs.SelectKey = food;
    // A code of kCodeChars characters or more skips the dialog; a shorter one is offered to the
    // food code dialog with SelectKey preset to it.
    if (food.size() < masters::FoodSearch::kCodeChars) {
        // A short code is no food of the master: the user picks the food,
        // or the line goes.
        const widgets::Choice choice = dialogs.chooseFoodByCode(food);
        if (choice.code)
            m_recipes.replaceFood(m_dish, subNo, *choice.code);
        else
            m_recipes.removeFoodLine(m_dish, subNo);
        // reload clamps the row: removing the last of three lines at row 2 leaves two rows, so the
        // cursor goes to row min(2, 1) = 1.
        reload(row);
        if (choice.code)
            goToLine(subNo);
    }
    const QModelIndex at = m_grid->currentIndex();
    // The next cell is the food name, which the header shows right after the code.
    return at.isValid() ? m_model->index(at.row(), foodNameColumn()) : QModelIndex();
}

void DishLinesPanel::reload(int row)
{
    m_model->select();
    // Every row is fetched, so rowCount is complete and goToLine can find a line anywhere.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    const int rows = m_model->rowCount();
    // A negative row, or an empty model, sets no current index; otherwise the current column is
    // kept, or SNo when there is no current cell.
    if (rows > 0 && row >= 0) {
        const int col =
            m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : column(kSubNo);
        m_grid->setCurrentIndex(m_model->index(std::min(row, rows - 1), col));
    }
}

void DishLinesPanel::goToLine(int subNo)
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (subNoAt(row) == subNo) {
            m_grid->setCurrentIndex(m_model->index(row, column(kSubNo)));
            return;
        }
}

int DishLinesPanel::subNoAt(int row) const
{
    return m_model->data(m_model->index(row, column(kSubNo))).toInt();
}

void DishLinesPanel::deleteLine()
{
    const QModelIndex current = m_grid->currentIndex();
    // Nothing happens without a current line, or when the pending edit is refused.
    if (!current.isValid() || !post())
        return;
    // The prompter goes to deleteFoodLine, and only a true result reloads, keeping the cursor on
    // the same row or on the new last one.
    if (m_recipes.deleteFoodLine(m_dish, subNoAt(current.row()), m_prompter))
        reload(current.row());
}

void DishLinesPanel::calculate()
{
    // With no dish shown there is nothing to derive.
    if (m_dish.isEmpty() || !post())
        return;
    m_recipes.deriveSecondQuantities(m_dish, masters::UnderThreePercent::of(m_percent->text()));
    reload(0);
    m_grid->first();
}

} // namespace masterscreens
