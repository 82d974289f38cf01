/*
 * Runs the dish master screen: a dish grid, the food-line panel of the current dish beside it, and
 * an entry row above for a new code, its name and a food search. The tables are opened on a show
 * while the screen is not already open. While it is open, pending grid edits are posted as the
 * focus enters or leaves the lines, before dishes are added or deleted, and before closing. One
 * event filter handles the keys of the edits and the dish grid. A close is refused while either
 * grid holds a row it cannot post, and all table changes go through m_recipes, the lines panel and
 * the prompter chosen at construction.
 */
#include "ui/masters/DishMasterScreen.h"

#include "masters/DataModule.h"
#include "masters/UnderThreePercent.h"
#include "store/TableCatalogue.h"
#include "ui/masters/DishCodeHelp.h"
#include "ui/masters/DishLinesPanel.h"
#include "ui/masters/DishRangeDeleteScreen.h"
#include "ui/widgets/ByteLengthValidator.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/SelectionDialogs.h"
#include "ui/widgets/SqlGridModel.h"
#include "ui/widgets/TopBar.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masterscreens {

namespace {

// These are the field names of the code and name columns in RyoriM, used to address the model and
// the grid and to make jumps.
const QString kDishCode = u"Ryori_ID"_s;
const QString kDishName = u"Ryoriemei"_s;

// Returns true for both the main Return key and the keypad Enter key, so either one registers
// input.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(u"color: #1a3a8a;"_s);
    return label;
}

// The button is not auto-default, so Enter in an edit of this dialog is never turned into a button
// click.
QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setMinimumSize(100, 30);
    return b;
}

// Returns true when widget is area itself or lies anywhere inside it. A null widget counts as
// outside; focusChanged passes null when the focus comes from or goes to nothing.
bool within(const QWidget* widget, const QWidget* area)
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

} // namespace

// It is shared by every instance and is not reset when a screen opens. Only an Enter in the dish
// grid empties it.
QString DishMasterScreen::s_dishDigits;

// Members are built in declaration order. m_ownPrompter is made only when no prompter is given,
// and it exists before m_prompter picks it. m_lines receives m_recipes and *m_prompter after both
// have been set.
DishMasterScreen::DishMasterScreen(const QString& startCode, store::Prompter* prompter,
                                   QWidget* parent)
    : ModalScreen(parent), m_startCode(startCode),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()),
      m_recipes(masters::dataModule().session().aaa()),
      m_settings(masters::dataModule().session().ahm()),
      m_dishModel(
          new widgets::SqlGridModel(masters::dataModule().session().aaa(), u"RyoriM"_s, this)),
      m_dishGrid(new widgets::DataGrid(this)),
      m_lines(new DishLinesPanel(m_recipes, *m_prompter, this)), m_jump(new QLineEdit(this)),
      m_code(new QLineEdit(this)), m_name(new QLineEdit(this)), m_foodSearch(new QLineEdit(this)),
      m_rangeDelete(button(u"料理マスタの範囲指定削除"_s, this)),
      m_deleteDish(button(u"削 除"_s, this))
{
    setObjectName(u"RyoriM"_s);
    setWindowTitle(u"料理マスターの登録"_s);
    // Titles, the read-only code column and the row rules are set before buildDishes hands the
    // model to the grid.
    setUpDishModel();

    auto* bar = new widgets::TopBar(u"料理マスターの登録"_s, this);
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);
    // The bar's layout is cast to QHBoxLayout, so the bar must keep a horizontal box layout. The
    // jump field and the range button are appended after whatever the bar already holds.
    auto* barLayout = static_cast<QHBoxLayout*>(bar->layout());
    auto* jumpLabel = new QLabel(u"料理マスターコードジャンプ"_s, bar);
    jumpLabel->setBuddy(m_jump);
    m_jump->setObjectName(u"JumpEdit"_s);
    m_jump->setMaxLength(masters::DishRecipes::kCodeChars);
    // The field is wide enough for seven digits plus a 12-pixel margin, whatever the font.
    m_jump->setFixedWidth(m_jump->fontMetrics().horizontalAdvance(u"0000000"_s) + 12);
    widgets::applyInputMode(m_jump, widgets::InputMode::Off);
    m_rangeDelete->setObjectName(u"RangeDeleteButton"_s);
    m_rangeDelete->setToolTip(
        u"最初に登録されている料理はサンプル料理ですので、\n"
        u"必要に応じて変更または削除して円独自の料理マスタを作成してください。"_s);
    barLayout->addWidget(jumpLabel);
    barLayout->addWidget(m_jump);
    barLayout->addSpacing(24);
    barLayout->addWidget(m_rangeDelete);

    auto* page = new QWidget(this);
    auto* grids = new QHBoxLayout;
    grids->setSpacing(12);
    // The dish list and the help keep their own width. The lines panel, with stretch 1, takes all
    // the spare width.
    grids->addWidget(buildDishes(), 0);
    grids->addWidget(m_lines, 1);
    grids->addWidget(new DishCodeHelp(page), 0);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(10, 10, 10, 10);
    pageLayout->setSpacing(10);
    pageLayout->addWidget(buildEntry());
    pageLayout->addLayout(grids, 1);
    auto* pages = new QTabWidget(this);
    pages->addTab(page, u"料理マスター登録"_s);
    pages->setTabToolTip(0, u"何れかを選んでください。"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(pages);
    layout->addLayout(body, 1);

    // One filter on these five widgets carries all the Enter, Left and digit handling done in
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(m_jump), static_cast<QWidget*>(m_code),
                       static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_foodSearch),
                       static_cast<QWidget*>(m_dishGrid)})
        w->installEventFilter(this);
    connect(m_rangeDelete, &QPushButton::clicked, this, &DishMasterScreen::openRangeDelete);
    connect(m_deleteDish, &QPushButton::clicked, this, &DishMasterScreen::deleteDish);
    // Moving left out of the first line column brings the cursor back to the dish list.
    connect(m_lines, &DishLinesPanel::leftFromFirstColumn, m_dishGrid,
            [this] { m_dishGrid->setFocus(); });
    // Watching focus across the whole application lets the screen post a grid when the focus
    // enters or leaves the lines.
    connect(qApp, &QApplication::focusChanged, this, &DishMasterScreen::focusChanged);
    // Rows that a grid cannot post are reported through the same prompter as every other message.
    const auto report = [this](const QString& message) { m_prompter->warning(message); };
    connect(m_dishGrid, &widgets::DataGrid::postFailed, this, report);
    connect(m_lines->grid(), &widgets::DataGrid::postFailed, this, report);
    // This is the normal-state size, used when the maximised window is restored.
    resize(1180, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
}

DishMasterScreen::~DishMasterScreen()
{
    // Taking the widgets down moves the focus, which must not reach a
    // screen that is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void DishMasterScreen::setUpDishModel()
{
    m_dishModel->setColumnTitle(kDishCode, u"料理コード"_s);
    m_dishModel->setColumnTitle(kDishName, u"料理名"_s);
    m_dishModel->setReadOnly(kDishCode);
    // New dishes come by the entry row, deletions by the button.
    m_dishModel->setInsertRule([](int) { return false; });
    m_dishModel->setDeleteRule([](int) { return false; });
    // Each row is checked for a storable code. The check returns no message when isStorableCode
    // accepts the code, and the shared stored-code message otherwise.
    m_dishModel->setRowCheck([](const QSqlRecord& row) {
        return masters::DishRecipes::isStorableCode(row.value(kDishCode).toString())
                   ? QString()
                   : masters::DishRecipes::storedCodeMessage();
    });
}

QWidget* DishMasterScreen::buildEntry()
{
    auto* box = new QWidget(this);
    m_code->setObjectName(u"CodeEdit"_s);
    m_code->setMaxLength(masters::DishRecipes::kCodeChars);
    m_code->setFixedWidth(m_code->fontMetrics().horizontalAdvance(u"0000000"_s) + 12);
    widgets::applyInputMode(m_code, widgets::InputMode::Off);
    m_name->setObjectName(u"NameEdit"_s);
    // The name is limited by byte length, not by character count. The limit is the text size the
    // catalogue gives for Ryoriemei in RyoriM.
    m_name->setValidator(new widgets::ByteLengthValidator(
        store::TableCatalogue::textSize(masters::dataModule().session().aaa(), u"RyoriM"_s,
                                        kDishName),
        m_name));
    // The name gets a minimum width of twenty full-width characters; the search edit below gets
    // sixteen.
    m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QString(20, u'あ')));
    widgets::applyInputMode(m_name, widgets::InputMode::Japanese);
    m_foodSearch->setObjectName(u"FoodSearchEdit"_s);
    m_foodSearch->setMinimumWidth(
        m_foodSearch->fontMetrics().horizontalAdvance(QString(16, u'あ')));
    widgets::applyInputMode(m_foodSearch, widgets::InputMode::Japanese);

    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(6);
    layout->addWidget(new QLabel(u"①コード"_s, box), 0, 0);
    layout->addWidget(m_code, 0, 1);
    layout->addWidget(new QLabel(u"②料理名"_s, box), 0, 2);
    layout->addWidget(m_name, 0, 3);
    layout->addWidget(note(u"[Enter]キーで登録"_s, box), 0, 4);
    layout->addWidget(note(u"料理コードと料理名を入れて、エンターキーを押してください。"_s, box), 0,
                      5);
    // The search label spans two columns, so the search edit lines up under the name. Column 6
    // takes the stretch and keeps everything else packed to the left.
    layout->addWidget(new QLabel(u"③食品の検索と登録"_s, box), 1, 0, 1, 2);
    layout->addWidget(m_foodSearch, 1, 3);
    layout->addWidget(note(u"食品名または食品コードを入力して[Enter Ｋｅｙ]"_s, box), 1, 4, 1, 2);
    layout->setColumnStretch(6, 1);
    return box;
}

QWidget* DishMasterScreen::buildDishes()
{
    auto* box = new QWidget(this);
    m_dishGrid->setObjectName(u"DishGrid"_s);
    m_dishGrid->setGridModel(m_dishModel);
    m_dishGrid->setColumnInput(kDishCode, widgets::InputMode::Off);
    m_dishGrid->setColumnInput(kDishName, widgets::InputMode::Japanese);
    m_dishGrid->setColumnWidth(m_dishModel->column(kDishCode), 76);
    m_dishGrid->horizontalHeader()->setStretchLastSection(true);
    m_dishGrid->setMinimumWidth(290);
    // Every change of current row refreshes the lines panel, so the panel follows the dish cursor.
    connect(m_dishGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DishMasterScreen::showLinesOfCurrentDish);
    m_deleteDish->setObjectName(u"DeleteDishButton"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_deleteDish);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dishGrid, 1);
    layout->addLayout(buttons);
    return box;
}

// These forwarders reach the parts of the lines panel through the screen.
int DishMasterScreen::lineColumn(const QString& field) const
{
    return m_lines->column(field);
}

int DishMasterScreen::foodNameColumn() const
{
    return m_lines->foodNameColumn();
}

widgets::DataGrid* DishMasterScreen::lineGrid() const
{
    return m_lines->grid();
}

widgets::SqlGridModel* DishMasterScreen::lineModel() const
{
    return m_lines->model();
}

QLineEdit* DishMasterScreen::percentEdit() const
{
    return m_lines->percentEdit();
}

QPushButton* DishMasterScreen::deleteLineButton() const
{
    return m_lines->deleteButton();
}

QPushButton* DishMasterScreen::calculateButton() const
{
    return m_lines->calculateButton();
}

QString DishMasterScreen::currentDish() const
{
    const QModelIndex current = m_dishGrid->currentIndex();
    if (!current.isValid())
        return {};
    // The code column of the current row is read whichever column the cursor is in, so editing a
    // name still yields that dish's code.
    return m_dishModel->data(m_dishModel->index(current.row(), m_dishModel->column(kDishCode)))
        .toString();
}

void DishMasterScreen::showEvent(QShowEvent* event)
{
    ModalScreen::showEvent(event);
    // Later shows of a screen that is already open leave the tables and the cursor as they are.
    if (!m_open)
        openTables();
}

void DishMasterScreen::openTables()
{
    // m_open is set first, so focusChanged handles the focus moves made below.
    m_open = true;
    // The lines panel's percentage edit is filled from the settings row; done writes the value
    // back.
    percentEdit()->setText(QString::number(masters::UnderThreePercent::open(m_settings)));
    m_lines->loadFoodNames();
    m_dishModel->select();
    // Without a start code the cursor goes to the first dish; otherwise it goes to the dish
    // nearest that code.
    if (m_startCode.isEmpty())
        m_dishGrid->first();
    else
        m_dishGrid->jumpToNearest(kDishCode, m_startCode);
    // This is called directly, so the lines match the dish the cursor ends on even when no row
    // change was signalled.
    showLinesOfCurrentDish();
    m_code->setFocus();
}

void DishMasterScreen::done(int result)
{
    // Only an open screen posts and saves. A screen that was never opened closes straight away.
    if (m_open) {
        // A row the table refuses keeps the screen open (the message has
        // been shown), to be corrected or taken back with Esc.
        if (!m_dishGrid->post() || !m_lines->post())
            return;
        // The percentage is stored only after both grids have posted. The dish grid is posted
        // first, so when it fails the lines are not posted.
        masters::UnderThreePercent::store(m_settings, percentEdit()->text());
        m_open = false;
    }
    ModalScreen::done(result);
}

bool DishMasterScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are intercepted; every other event goes to the base filter.
    if (event->type() != QEvent::KeyPress)
        return ModalScreen::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_jump && isEnter(key)) {
        jumpToTypedCode();
        return true;
    }
    // Every key on the dish grid goes through dishGridKey, whose result decides whether the grid
    // still receives it.
    if (watched == m_dishGrid)
        return dishGridKey(key);
    if (watched == m_code && isEnter(key)) {
        codeEntered();
        return true;
    }
    // Left as well as Enter leaves the name for the code edit. The focus moves first, so that
    // nameEntered, when it succeeds, can send it on to the food search.
    if (watched == m_name && (isEnter(key) || key->key() == Qt::Key_Left)) {
        m_code->setFocus();
        if (isEnter(key))
            nameEntered();
        return true;
    }
    if (watched == m_foodSearch) {
        // Whatever is typed here starts a new line: what was being typed
        // into the lines is stored first.
        m_lines->post();
        if (isEnter(key)) {
            foodSearchEntered();
            return true;
        }
    }
    return ModalScreen::eventFilter(watched, event);
}

// The cursor jumps to the dish nearest the typed code, and the focus moves into the list.
void DishMasterScreen::jumpToTypedCode()
{
    m_dishGrid->jumpToNearest(kDishCode, m_jump->text());
    m_dishGrid->setFocus();
}

// Digits typed on the grid collect in s_dishDigits and still reach the grid. Enter jumps to the
// nearest code and empties the buffer. For example, typing 1, 2, 0 and then Enter jumps to the
// dish nearest 120. A non-digit key leaves the buffer as it is.
bool DishMasterScreen::dishGridKey(QKeyEvent* key)
{
    if (isEnter(key)) {
        m_dishGrid->jumpToNearest(kDishCode, s_dishDigits);
        s_dishDigits.clear();
        return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9')
        s_dishDigits += text;
    return false;
}

void DishMasterScreen::codeEntered()
{
    const QString code = m_code->text();
    // checkNewCode classifies the typed code through the prompter. Only an accepted code moves the
    // focus on to the name.
    switch (m_recipes.checkNewCode(code, *m_prompter)) {
    case masters::NewDishCode::Taken:
        // The list shows the dish that has the code.
        m_dishGrid->jumpToNearest(kDishCode, code);
        break;
    case masters::NewDishCode::Accepted:
        m_dishGrid->jumpToNearest(kDishCode, code);
        m_name->setFocus();
        break;
    // For a code of the wrong length the cursor does not move, and the focus stays on the code
    // edit.
    case masters::NewDishCode::WrongLength:
        break;
    }
}

// This is the second step of the entry. Pending dish edits are posted, the dish is added, the list
// is reread, and the cursor goes to the new dish.
void DishMasterScreen::nameEntered()
{
    const QString code = m_code->text();
    const QString name = m_name->text();
    // An empty name does nothing, so the focus stays on the code edit where eventFilter put it.
    if (name.isEmpty())
        return;
    if (!m_dishGrid->post())
        return;
    // Any outcome other than Added keeps the typed code and name so they can be corrected.
    if (m_recipes.addDish(code, name, *m_prompter) != masters::NewDishOutcome::Added)
        return;
    m_dishModel->select();
    m_dishGrid->jumpToNearest(kDishCode, code);
    showLinesOfCurrentDish();
    m_code->clear();
    m_name->clear();
    // The focus goes to the food search, so lines can be added to the new dish at once.
    m_foodSearch->setFocus();
}

void DishMasterScreen::foodSearchEntered()
{
    const QString text = m_foodSearch->text();
    const QString dish = currentDish();
    // A search needs both some text and a current dish to add a line to.
    if (text.isEmpty() || dish.isEmpty())
        return;
    const widgets::Choice choice = widgets::SelectionDialogs::current().findFood(text);
    // A name that no food has shows nothing and keeps the text to correct.
    if (!choice.shown)
        return;
    // A dialog that was shown but returned no code only clears the search text.
    if (choice.code)
        m_lines->appendFood(*choice.code);
    m_foodSearch->clear();
}

void DishMasterScreen::focusChanged(QWidget* old, QWidget* now)
{
    // The check on m_open means focus moves before the tables open, or after they close, post
    // nothing.
    if (!m_open)
        return;
    const bool wasIn = within(old, lineGrid());
    const bool isIn = within(now, lineGrid());
    if (!wasIn && isIn) {
        // The dish being worked on is stored and stands marked by its code.
        m_dishGrid->post();
        // The dish cursor moves to the code column of its own row.
        const QModelIndex dish = m_dishGrid->currentIndex();
        if (dish.isValid())
            m_dishGrid->setCurrentIndex(
                m_dishModel->index(dish.row(), m_dishModel->column(kDishCode)));
    } else if (wasIn && !isIn) {
        // Leaving the line grid posts its pending line.
        m_lines->post();
    }
}

void DishMasterScreen::showLinesOfCurrentDish()
{
    m_lines->showDish(currentDish());
}

void DishMasterScreen::deleteDish()
{
    const QModelIndex current = m_dishGrid->currentIndex();
    // Both grids must post before the dish is deleted. A refused delete leaves the list untouched.
    if (!current.isValid() || !m_dishGrid->post() || !m_lines->post())
        return;
    if (!m_recipes.deleteDish(currentDish(), *m_prompter))
        return;
    m_dishModel->select();
    // All rows are fetched, so rowCount is the full count and the clamp below finds the true last
    // row.
    while (m_dishModel->canFetchMore())
        m_dishModel->fetchMore();
    if (m_dishModel->rowCount() > 0)
        m_dishGrid->setCurrentIndex(m_dishModel->index(
            std::min(current.row(), m_dishModel->rowCount() - 1), current.column()));
    // With no rows left, currentDish is empty and the lines panel receives an empty code.
    showLinesOfCurrentDish();
}

void DishMasterScreen::openRangeDelete()
{
    // Everything pending is posted before the range screen can delete rows underneath the grids.
    if (!m_dishGrid->post() || !m_lines->post())
        return;
    // The code is remembered so the cursor can return to the nearest remaining code afterwards.
    const QString dish = currentDish();
    {
        // A screen that was given no prompter passes none either, so the range screen builds its
        // own message boxes; otherwise it shares the given prompter. The range screen is destroyed
        // when the block ends, before the list is reread.
        DishRangeDeleteScreen screen(m_ownPrompter ? nullptr : m_prompter, this);
        screen.exec();
    }
    m_dishModel->select();
    m_dishGrid->jumpToNearest(kDishCode, dish);
    m_lines->showDish(currentDish(), true);
}

} // namespace masterscreens
