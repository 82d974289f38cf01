/*
 * Shows and edits the dishes and food lines of one meal slot, side by side. The left grid holds
 * the slot's dishes from kondateM3, and the right grid holds the current dish's lines from
 * kondateD. showSlot filters the dish grid by the slot key, and the current dish row filters the
 * line grid. Each change of slot, dish, command or master screen first posts any pending quantity
 * edit of the line grid. Dishes and foods are added by typing into the entry fields and resolving
 * the text through the selection dialogs. Removal and master edits run through commands that a
 * button row and a context menu share, and the names beside the codes come from maps that
 * loadNames fills.
 */
#include "ui/menu/SlotDishesPanel.h"

#include "masters/DataModule.h"
#include "masters/DishSearch.h"
#include "masters/FoodSearch.h"
#include "menu/FoodLines.h"
#include "menu/MenuDishes.h"
#include "store/Prompter.h"
#include "ui/masters/DishMasterScreen.h"
#include "ui/masters/FoodMasterScreen.h"
#include "ui/menu/MenuEntryParts.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/SelectionDialogs.h"
#include "ui/widgets/SqlGridModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using menu::FoodLines;
using menu::MenuDishes;

namespace menuscreens {

namespace {

// These field names appear in the filters, read-only settings and lookups of both models.
const QString kDish = u"Ryori_ID"_s;
const QString kSubNo = u"SubNo"_s;
const QString kFood = u"Syoku_ID"_s;
const QString kQuantity = u"Suryo"_s;
const QString kGridHint = u"マウス右ボタンでプルダウンメニュー"_s;

// Both grid models and every add, remove and rewrite use the session database from the data
// module.
QSqlDatabase menuTables()
{
    return masters::dataModule().session().aaa();
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A widget counts as within when it is the area itself or sits inside it, such as a cell editor of
// a grid. A null widget is never within.
bool within(const QWidget* widget, const QWidget* area)
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(u"color: #1a3a8a;"_s);
    return label;
}

// A button row that keeps its place while hidden, so the grids above it
// do not jump when the focus moves between them.
QWidget* buttonRow(const QList<QPushButton*>& buttons, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : buttons)
        layout->addWidget(b);
    layout->addStretch();
    QSizePolicy policy = row->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    row->setSizePolicy(policy);
    row->hide();
    return row;
}

// A command of a button row and of the grid's context menu, which do the same.
struct Command {
    QString button;
    QString menuItem;
    QString name;
    void (SlotDishesPanel::*run)();
};

// The button row of commands under a grid, and the same commands in its
// context menu.
QWidget* commandRow(const QList<Command>& commands, SlotDishesPanel* panel, QMenu* menu,
                    QWidget* parent)
{
    QList<QPushButton*> buttons;
    for (const Command& c : commands) {
        // Each command gets one button and one menu action, and both call the same member function
        // on the panel.
        buttons << parts::button(c.button, c.name, parent);
        QObject::connect(buttons.last(), &QPushButton::clicked, panel, c.run);
        menu->addAction(c.menuItem, panel, c.run);
    }
    return buttonRow(buttons, parent);
}

// One half of the panel: caption, entry field, its hint, the grid and the
// grid's button row, top to bottom.
void stack(QWidget* box, const QString& title, QLineEdit* entry, const QString& hint, QWidget* grid,
           QWidget* buttons)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(caption(title, box));
    layout->addWidget(entry);
    layout->addWidget(note(hint, box));
    layout->addWidget(grid, 1);
    layout->addWidget(buttons);
}

} // namespace

// masterPrompter goes only to the dish master screen; the food master screen is opened without it.
SlotDishesPanel::SlotDishesPanel(store::Prompter& prompter, store::Prompter* masterPrompter,
                                 QWidget* parent)
    : QWidget(parent), m_prompter(prompter), m_masterPrompter(masterPrompter),
      m_dishEdit(new QLineEdit(this)), m_foodEdit(new QLineEdit(this)),
      m_dishModel(new widgets::SqlGridModel(menuTables(), u"kondateM3"_s, this)),
      m_dishGrid(new widgets::DataGrid(this)),
      m_lineModel(new widgets::SqlGridModel(menuTables(), u"kondateD"_s, this)),
      m_lineGrid(new widgets::DataGrid(this)), m_dishButtons(nullptr), m_foodButtons(nullptr),
      m_dishMenu(new QMenu(this)), m_foodMenu(new QMenu(this))
{
    // The models are set up before the grids are built, because buildLines reads the food name
    // lookup column that setUpLineModel adds.
    setUpDishModel();
    setUpLineModel();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(buildDishes(), 2);
    layout->addWidget(buildLines(), 3);

    // The filter sees key presses in both entry fields and in the line grid. Arrow keys move
    // between the fields, Enter adds a dish or food, and Left on the SNo column returns to the
    // dish grid.
    for (QWidget* w : {static_cast<QWidget*>(m_dishEdit), static_cast<QWidget*>(m_foodEdit),
                       static_cast<QWidget*>(m_lineGrid)})
        w->installEventFilter(this);
    // Focus changes anywhere in the application decide which button row is shown and when pending
    // line edits are posted.
    connect(qApp, &QApplication::focusChanged, this, &SlotDishesPanel::focusChanged);
    connect(m_lineGrid, &widgets::DataGrid::postFailed, this,
            [this](const QString& message) { m_prompter.warning(message); });
    // The panel starts with no slot, so both grids stay empty until showSlot receives one.
    showSlot(std::nullopt);
}

SlotDishesPanel::~SlotDishesPanel()
{
    // Taking the widgets down moves the focus, which must not reach a panel
    // that is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void SlotDishesPanel::setUpDishModel()
{
    m_dishModel->setColumnTitle(kDish, u"料理コード"_s);
    for (const QString& field : {u"kondate_ID"_s, u"K1"_s, u"K2"_s, kDish})
        m_dishModel->setReadOnly(field);
    // Dishes come by the entry field and go by "料理の削除".
    m_dishModel->setInsertRule([](int) { return false; });
    m_dishModel->setDeleteRule([](int) { return false; });
    m_dishModel->setSort(m_dishModel->column(kDish), Qt::AscendingOrder);
    // The name column is computed from m_dishNames using the row's dish code. A code that is
    // missing from the map, or a map that loadNames has not filled, shows an empty name.
    m_dishModel->addLookupColumn(u"料理名"_s, [this](const QSqlRecord& row) {
        return QVariant(m_dishNames.value(row.value(kDish).toString()));
    });
}

void SlotDishesPanel::setUpLineModel()
{
    m_lineModel->setColumnTitle(kSubNo, u"SNo"_s);
    m_lineModel->setColumnTitle(kFood, u"食品コード"_s);
    m_lineModel->setColumnTitle(kQuantity, u"一人量(g)"_s);
    // The line number is the line's key: only the quantity is typed here.
    for (const QString& field : {u"kondate_ID"_s, u"K1"_s, u"K2"_s, kDish, kSubNo, kFood})
        m_lineModel->setReadOnly(field);
    // Lines come by the food entry field and go by "食品の削除"; Down on
    // the last line starts none.
    m_lineModel->setInsertRule([](int) { return false; });
    m_lineModel->setDeleteRule([](int) { return false; });
    m_lineModel->setSort(m_lineModel->column(kSubNo), Qt::AscendingOrder);
    // The food name is looked up by the line's food code in m_foodNames, in the same way as dish
    // names.
    m_lineModel->addLookupColumn(u"食品名"_s, [this](const QSqlRecord& row) {
        return QVariant(m_foodNames.value(row.value(kFood).toString()));
    });
}

QWidget* SlotDishesPanel::buildDishes()
{
    auto* box = new QWidget(this);
    m_dishEdit->setObjectName(u"DishEdit"_s);
    widgets::applyInputMode(m_dishEdit, widgets::InputMode::Japanese);
    m_dishGrid->setObjectName(u"DishGrid"_s);
    m_dishGrid->setGridModel(m_dishModel);
    // The key columns stay in the model for the filter but are not shown.
    for (const QString& field : {u"kondate_ID"_s, u"K1"_s, u"K2"_s})
        m_dishGrid->setColumnHidden(m_dishModel->column(field), true);
    m_dishGrid->setColumnWidth(m_dishModel->column(kDish), 90);
    m_dishGrid->horizontalHeader()->setStretchLastSection(true);
    m_dishGrid->setToolTip(kGridHint);
    m_dishGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dishGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_dishMenu->popup(m_dishGrid->mapToGlobal(at)); });
    connect(m_dishGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SlotDishesPanel::showLinesOfCurrentDish);

    m_dishButtons = commandRow(
        {{u"料理マスタの書換"_s, u"料理マスターの書き換え"_s, u"RewriteDishButton"_s,
          &SlotDishesPanel::rewriteDishMaster},
         {u"料理マスタの編集"_s, u"料理マスターの編集"_s, u"EditDishButton"_s,
          &SlotDishesPanel::openDishMaster},
         {u"料理の削除"_s, u"料理の削除"_s, u"DeleteDishButton"_s, &SlotDishesPanel::removeDish}},
        this, m_dishMenu, box);
    stack(box, u"料理の選択"_s, m_dishEdit, u"料理名または料理コードを入力して[Enter Ｋｅｙ]"_s,
          m_dishGrid, m_dishButtons);
    return box;
}

QWidget* SlotDishesPanel::buildLines()
{
    auto* box = new QWidget(this);
    m_foodEdit->setObjectName(u"FoodEdit"_s);
    widgets::applyInputMode(m_foodEdit, widgets::InputMode::Japanese);
    m_lineGrid->setObjectName(u"LineGrid"_s);
    m_lineGrid->setGridModel(m_lineModel);
    for (const QString& field : {u"kondate_ID"_s, u"K1"_s, u"K2"_s, kDish, u"SyokuMei"_s})
        m_lineGrid->setColumnHidden(m_lineModel->column(field), true);
    // The food's name stands beside its code.
    QHeaderView* header = m_lineGrid->horizontalHeader();
    // This moves the name column only in the view, next to the food code. The model's column order
    // is unchanged.
    header->moveSection(header->visualIndex(foodNameColumn()),
                        header->visualIndex(m_lineModel->column(kFood)) + 1);
    m_lineGrid->setColumnInput(kQuantity, widgets::InputMode::Off);
    // Grams per person with one decimal, stored as typed.
    m_lineGrid->setColumnPattern(kQuantity, u"[0-9]{0,4}(\\.[0-9]?)?"_s);
    m_lineGrid->setColumnWidth(m_lineModel->column(kSubNo), 50);
    m_lineGrid->setColumnWidth(m_lineModel->column(kFood), 90);
    m_lineGrid->setColumnWidth(foodNameColumn(), 260);
    header->setStretchLastSection(true);
    m_lineGrid->setToolTip(kGridHint);
    // Enter in a cell moves to the cell below in the same column, so quantities can be typed down
    // the list.
    m_lineGrid->setEnterMove(
        [this](const QModelIndex& from) { return m_lineGrid->cellBelow(from); });
    m_lineGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lineGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_foodMenu->popup(m_lineGrid->mapToGlobal(at)); });

    m_foodButtons = commandRow(
        {{u"食品マスタの編集"_s, u"食品マスタの編集"_s, u"EditFoodButton"_s,
          &SlotDishesPanel::openFoodMaster},
         {u"食品の削除"_s, u"食品の削除"_s, u"DeleteFoodButton"_s, &SlotDishesPanel::removeFood}},
        this, m_foodMenu, box);
    stack(box, u"食品の選択"_s, m_foodEdit, u"食品名または食品コードを入力して[Enter Ｋｅｙ]"_s,
          m_lineGrid, m_foodButtons);
    return box;
}

int SlotDishesPanel::lineColumn(const QString& field) const
{
    return m_lineModel->column(field);
}

int SlotDishesPanel::foodNameColumn() const
{
    // The food name is the line model's first lookup column, the one added in setUpLineModel.
    return m_lineModel->lookupColumn(0);
}

int SlotDishesPanel::dishNameColumn() const
{
    return m_dishModel->lookupColumn(0);
}

// Rebuilds both name maps from the full dish and food lists. The grids show the new names after
// their next reload.
void SlotDishesPanel::loadNames()
{
    m_dishNames.clear();
    for (const masters::SelectionRow& dish : masters::DishSearch::all(menuTables()))
        m_dishNames.insert(dish.code, dish.name);
    m_foodNames.clear();
    for (const masters::SelectionRow& food : masters::FoodSearch::all(menuTables()))
        m_foodNames.insert(food.code, food.name);
}

void SlotDishesPanel::showSlot(const std::optional<menu::MealSlot>& slot)
{
    // Any pending quantity edit is posted before the slot changes, because the line grid is about
    // to be filtered again.
    post();
    m_slot = slot;
    // No slot shows nothing: no menu day has the key -1.
    const menu::MealSlot key = slot.value_or(menu::MealSlot{-1, -1, -1});
    // The slot key supplies the three values for kondate_ID, K1 and K2, in the order of the
    // placeholders.
    m_dishModel->setBoundFilter(u"kondate_ID=? AND K1=? AND K2=?"_s, key.key());
    reloadDishes();
}

void SlotDishesPanel::reloadDishes(const QString& ryoriId)
{
    m_dishModel->select();
    // All rows are fetched so that the row count and the jump to a dish cover the whole slot.
    while (m_dishModel->canFetchMore())
        m_dishModel->fetchMore();
    if (m_dishModel->rowCount() > 0) {
        // After an add, the cursor lands on the added dish or the nearest code to it. Otherwise it
        // goes to the first row.
        if (ryoriId.isEmpty())
            m_dishGrid->first();
        else
            m_dishGrid->jumpToNearest(kDish, ryoriId);
    }
    m_dish.clear(); // the lines are read again even for the same dish
    showLinesOfCurrentDish();
}

bool SlotDishesPanel::post()
{
    // Returns false when the line grid could not post its pending edit; the grid's postFailed
    // message is then shown through the prompter. Callers that change data stop on false.
    return m_lineGrid->post();
}

QString SlotDishesPanel::currentDish() const
{
    const QModelIndex at = m_dishGrid->currentIndex();
    if (!at.isValid())
        return {};
    // Reads the dish code of the current row, whichever column the cursor is in. It is empty when
    // there is no current row.
    return m_dishModel->data(m_dishModel->index(at.row(), m_dishModel->column(kDish))).toString();
}

std::optional<int> SlotDishesPanel::currentLine() const
{
    const QModelIndex at = m_lineGrid->currentIndex();
    // A current index at or past the last row gives no line.
    if (!at.isValid() || at.row() >= m_lineModel->rowCount())
        return std::nullopt;
    return m_lineModel->data(m_lineModel->index(at.row(), lineColumn(kSubNo))).toInt();
}

QString SlotDishesPanel::currentFood() const
{
    const QModelIndex at = m_lineGrid->currentIndex();
    if (!at.isValid())
        return {};
    return m_lineModel->data(m_lineModel->index(at.row(), lineColumn(kFood))).toString();
}

void SlotDishesPanel::showLinesOfCurrentDish()
{
    const QString dish = currentDish();
    // The same non-empty dish keeps its lines and their cursor. An empty dish always filters
    // again, so a slot without dishes shows no lines.
    if (dish == m_dish && !dish.isEmpty())
        return;
    post();
    m_dish = dish;
    const menu::MealSlot key = m_slot.value_or(menu::MealSlot{-1, -1, -1});
    m_lineModel->setBoundFilter(u"kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=?"_s,
                                key.key() + QVariantList{dish});
    reloadLines(std::nullopt);
}

void SlotDishesPanel::reloadLines(std::optional<int> subNo)
{
    // The cursor is read before the model is selected again, so its row and column can be restored
    // afterwards.
    const QModelIndex was = m_lineGrid->currentIndex();
    m_lineModel->select();
    while (m_lineModel->canFetchMore())
        m_lineModel->fetchMore();
    const int rows = m_lineModel->rowCount();
    if (rows == 0)
        return;
    // Without subNo, the old row is kept but clamped to the new count. For example, row 7 with 5
    // rows left becomes row 4, and no current row becomes 0. With subNo, the row holding that line
    // number is sought, falling back to row 0 when none matches.
    int row = subNo ? -1 : std::min(std::max(was.row(), 0), rows - 1);
    for (int r = 0; subNo && r < rows; ++r)
        if (m_lineModel->data(m_lineModel->index(r, lineColumn(kSubNo))).toInt() == *subNo)
            row = r;
    // The old column is kept when there was one; otherwise the cursor starts on SNo.
    const int column = was.isValid() ? was.column() : lineColumn(kSubNo);
    m_lineGrid->setCurrentIndex(m_lineModel->index(std::max(row, 0), column));
}

bool SlotDishesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled here; every other event goes on unchanged.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_dishEdit) {
        // Right in the dish field jumps to the food field and Left in the food field jumps back,
        // so these keys never move the text cursor in those fields.
        if (key->key() == Qt::Key_Right) {
            m_foodEdit->setFocus();
            return true;
        }
        if (isEnter(key)) {
            addTypedDish();
            return true;
        }
    } else if (watched == m_foodEdit) {
        if (key->key() == Qt::Key_Left) {
            m_dishEdit->setFocus();
            return true;
        }
        if (isEnter(key)) {
            addTypedFood();
            return true;
        }
    } else if (watched == m_lineGrid && key->key() == Qt::Key_Left &&
               m_lineGrid->currentIndex().column() == lineColumn(kSubNo)) {
        // Keys reach the grid itself only while no cell editor is open.
        m_dishGrid->setFocus();
        // The dish grid's cursor moves to the dish code column of its current row.
        const QModelIndex dish = m_dishGrid->currentIndex();
        if (dish.isValid())
            m_dishGrid->setCurrentIndex(m_dishModel->index(dish.row(), m_dishModel->column(kDish)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SlotDishesPanel::focusChanged(QWidget* old, QWidget* now)
{
    // Both the old and the new widget are tested, so moves inside the line grid, such as into a
    // cell editor, neither post nor emit the signal.
    const bool wasInLines = within(old, m_lineGrid);
    const bool inLines = within(now, m_lineGrid);
    // Entering the dish grid shows the dish commands. Entering the line grid from outside shows
    // the food commands and puts the cursor on the quantity of the current row, or of row 0.
    if (within(now, m_dishGrid)) {
        m_dishButtons->show();
        m_foodButtons->hide();
    } else if (inLines && !wasInLines) {
        m_foodButtons->show();
        m_dishButtons->hide();
        // The quantity is what is typed here.
        const QModelIndex at = m_lineGrid->currentIndex();
        if (m_lineModel->rowCount() > 0)
            m_lineGrid->setCurrentIndex(
                m_lineModel->index(at.isValid() ? at.row() : 0, lineColumn(kQuantity)));
    }
    // Leaving the line grid posts its pending edit and then emits lineGridLeft.
    if (wasInLines && !inLines) {
        post();
        emit lineGridLeft();
    }
}

void SlotDishesPanel::addTypedDish()
{
    const QString text = m_dishEdit->text();
    // With empty text or no slot nothing happens, and the typed text stays in the field.
    if (text.isEmpty() || !m_slot)
        return;
    post();
    // findDish resolves the text to a code. Without a code nothing is added, but the field is
    // still cleared.
    const widgets::Choice choice = widgets::SelectionDialogs::current().findDish(text);
    // addDish is given the prompter and may refuse. On success the grid reloads onto the new dish
    // and dishesChanged is emitted.
    if (choice.code && MenuDishes::addDish(menuTables(), *m_slot, *choice.code, m_prompter)) {
        reloadDishes(*choice.code);
        emit dishesChanged();
    }
    m_dishEdit->clear();
}

void SlotDishesPanel::addTypedFood()
{
    post();
    const QString text = m_foodEdit->text();
    // Enter in an empty food field moves into the line grid instead of searching.
    if (text.isEmpty()) {
        m_lineGrid->setFocus();
        return;
    }
    const widgets::Choice choice = widgets::SelectionDialogs::current().findFood(text);
    // With no dish current the line would belong to nothing: it is dropped.
    if (choice.code && m_slot)
        if (const std::optional<int> subNo =
                FoodLines::addFood(menuTables(), *m_slot, currentDish(), *choice.code))
            reloadLines(subNo);
    m_foodEdit->clear();
}

void SlotDishesPanel::removeDish()
{
    const QString dish = currentDish();
    // post runs last, and only when a slot and a current dish exist; a failed post cancels the
    // removal.
    if (!m_slot || dish.isEmpty() || !post())
        return;
    if (!MenuDishes::removeDish(menuTables(), *m_slot, dish, m_prompter))
        return;
    // Without a code, reloadDishes puts the cursor on the first dish and reads its lines again.
    reloadDishes();
    emit dishesChanged();
}

void SlotDishesPanel::removeFood()
{
    const std::optional<int> line = currentLine();
    if (!m_slot || !line || !post())
        return;
    if (FoodLines::removeFood(menuTables(), *m_slot, currentDish(), *line, m_prompter))
        reloadLines(std::nullopt);
}

void SlotDishesPanel::rewriteDishMaster()
{
    const QString dish = currentDish();
    if (!m_slot || dish.isEmpty() || !post())
        return;
    // The grids are not reloaded after this call, and its result is not checked.
    MenuDishes::rewriteDishMaster(menuTables(), *m_slot, dish, m_prompter);
}

void SlotDishesPanel::openDishMaster()
{
    if (!post())
        return;
    const QString dish = currentDish();
    {
        // The block destroys the screen before the names are read again.
        masterscreens::DishMasterScreen screen(dish, m_masterPrompter, this);
        screen.exec();
    }
    // Names and recipes may have changed there.
    loadNames();
    // The grid returns to the dish that was current, or to the nearest code.
    reloadDishes(dish);
    emit dishMasterClosed();
}

void SlotDishesPanel::openFoodMaster()
{
    if (!post())
        return;
    const std::optional<int> line = currentLine();
    {
        // The food master opens on the current line's food, or on an empty code when there is no
        // current line.
        masterscreens::FoodMasterScreen screen(this, currentFood());
        screen.exec();
    }
    loadNames();
    // The line number saved before the screen opened puts the cursor back on that line.
    reloadLines(line);
}

} // namespace menuscreens
