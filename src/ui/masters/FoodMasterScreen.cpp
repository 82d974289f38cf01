/*
 * Builds and runs the food master screen: a table model over SyokuM shown in one DataGrid, with a
 * panel of controls and a top bar above it. The constructor wires everything once, and setUpGrid
 * orders, hides and sizes the columns from the columns() list. showEvent selects the table only on
 * the first show, tracked by m_open. Enter moves either down or across through nextAcross, which
 * is bounded by kLastEnterColumn and the fixed count. Maintenance runs through runMaintenance,
 * which first stores the grid and finishes fetching; done posts, clears the model and resets
 * m_open so the next show reloads.
 */
#include "ui/masters/FoodMasterScreen.h"

#include "masters/DataModule.h"
#include "masters/FoodMasterMaintenance.h"
#include "ui/app/DesktopPlatform.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DownloadProgressDialog.h"
#include "ui/widgets/GridExporter.h"
#include "ui/widgets/HiddenSpot.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"
#include "ui/widgets/TopBar.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masterscreens {

namespace {

// One grid column: the table field, the header title shown for it, and its width in pixels.
struct Column {
    QString field;
    QString title;
    int width;
};

// The grid's columns in their order. Vitamin A is titled with the unit of
// the numbers held (µg retinol activity equivalents, as the food-composition
// tables give it), not in international units.
const QList<Column>& columns()
{
    // Built once, on the first call. Its order is the visual order of the grid, so index 0 is
    // Syoku_ID and index 15 is Nacl, the column that kLastEnterColumn names.
    static const QList<Column> list = {
        {u"Syoku_ID"_s, u"Syoku_ID"_s, 80},
        {u"syokugun"_s, u"食品群１"_s, 70},
        {u"syokugun2"_s, u"食品群２"_s, 70},
        {u"SyokuMei"_s, u"食品名"_s, 300},
        {u"haiki"_s, u"廃棄率(%)"_s, 80},
        {u"neturyo"_s, u"熱量(KCal)"_s, 86},
        {u"tanpaku"_s, u"タンパク質(g)"_s, 104},
        {u"shi"_s, u"脂質(g)"_s, 70},
        {u"tou"_s, u"糖質(g)"_s, 70},
        {u"Ca"_s, u"カルシウム(mg)"_s, 112},
        {u"Fe"_s, u"鉄(mg)"_s, 70},
        {u"ViA"_s, u"ビタミンA(μgRAE)"_s, 128},
        {u"ViB1"_s, u"ビタミンB1(mg)"_s, 112},
        {u"ViB2"_s, u"ビタミンB2(mg)"_s, 112},
        {u"ViC"_s, u"ビタミンC(mg)"_s, 106},
        {u"Nacl"_s, u"食塩相当量(g)"_s, 106},
        {u"Seni"_s, u"食物繊維"_s, 76},
        {u"K"_s, u"カリウム(mg)"_s, 100},
    };
    return list;
}

} // namespace

const QStringList& FoodMasterScreen::columnFields()
{
    // Derived once from columns(), so a column added there reaches both the grid setup and this
    // list.
    static const QStringList fields = [] {
        QStringList f;
        for (const Column& c : columns())
            f << c.field;
        return f;
    }();
    return fields;
}

// Without a platform, a DesktopPlatform is created and owned. m_ownPlatform is declared before
// m_platform, so it already exists when m_platform takes its pointer. The fixed-columns edit
// starts at "0", matching m_fixedCount.
FoodMasterScreen::FoodMasterScreen(QWidget* parent, const QString& foodCode,
                                   store::Platform* platform)
    : ModalScreen(parent), m_startCode(foodCode),
      m_ownPlatform(platform ? nullptr : std::make_unique<app::DesktopPlatform>(this)),
      m_platform(platform ? platform : m_ownPlatform.get()),
      m_model(new widgets::SqlGridModel(masters::dataModule().session().aaa(), u"SyokuM"_s, this)),
      m_grid(new widgets::DataGrid(this)), m_navigator(new widgets::RecordNavigator(this)),
      m_fixedColumns(new QLineEdit(u"0"_s, this)), m_codeJump(new QLineEdit(this)),
      m_across(new QRadioButton(u"横移動"_s, this)), m_down(new QRadioButton(u"縦移動"_s, this)),
      m_exportSpot(new widgets::HiddenSpot(this)), m_maintenanceSpot(new widgets::HiddenSpot(this)),
      m_export(new QPushButton(u"エクセル出力"_s, this)),
      m_update(new QPushButton(u"成分表2020版読込"_s, this)),
      m_trim(new QPushButton(u"前方の空白を削除"_s, this))
{
    setObjectName(u"SyokuM"_s);
    setWindowTitle(u"食品マスター登録"_s);
    auto* bar = new widgets::TopBar(u"食品マスター登録"_s, this);
    // Closing from the bar goes through accept and therefore through done, where a pending row is
    // stored.
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);
    // The spot right of the close button, inside the bar.
    if (auto* barLayout = qobject_cast<QHBoxLayout*>(bar->layout()))
        barLayout->insertWidget(1, m_maintenanceSpot);

    // The grid is set up before it is placed on its page, so its column order, hidden fields and
    // widths are in place before the first show.
    setUpGrid();

    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addWidget(m_grid);
    pages->addTab(page, u"マスター登録"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(buildPanel());
    layout->addWidget(pages, 1);

    // kGridExportAvailable is true, so a double-click on this spot shows the export button that
    // buildPanel hid.
    connect(m_exportSpot, &widgets::HiddenSpot::doubleClicked, this,
            [this] { m_export->setVisible(kGridExportAvailable); });
    // The spot in the top bar reveals both maintenance buttons together; the shown code never
    // hides them again.
    connect(m_maintenanceSpot, &widgets::HiddenSpot::doubleClicked, this, [this] {
        m_update->setVisible(true);
        m_trim->setVisible(true);
    });
    connect(m_update, &QPushButton::clicked, this, &FoodMasterScreen::updateFoodData);
    connect(m_trim, &QPushButton::clicked, this, &FoodMasterScreen::trimNames);
    connect(m_export, &QPushButton::clicked, this, &FoodMasterScreen::exportGrid);

    // 1100×700 is the size the window has when it is not maximised; the screen itself opens
    // maximised.
    resize(1100, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

QWidget* FoodMasterScreen::buildPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(u"FoodPanel"_s);
    panel->setStyleSheet(u"#FoodPanel { background: #dde4ee; }"_s);

    // The navigator moves in the one grid and shows every button that RecordNavigator offers.
    m_navigator->setGrid(m_grid);
    m_navigator->setVisibleButtons(widgets::RecordNavigator::allButtons());

    m_fixedColumns->setObjectName(u"FixedColumns"_s);
    // Two digits are enough, because a valid count stays below the 18 columns.
    m_fixedColumns->setMaxLength(2);
    m_fixedColumns->setFixedWidth(40);
    widgets::applyInputMode(m_fixedColumns, widgets::InputMode::Off);
    connect(m_fixedColumns, &QLineEdit::returnPressed, this, &FoodMasterScreen::applyFixedColumns);
    // With this filter the count is also applied when the field loses focus, not only on Return.
    m_fixedColumns->installEventFilter(this);

    m_codeJump->setObjectName(u"CodeJump"_s);
    m_codeJump->setMaxLength(5);
    m_codeJump->setFixedWidth(80);
    widgets::applyInputMode(m_codeJump, widgets::InputMode::Off);
    connect(m_codeJump, &QLineEdit::returnPressed, this, &FoodMasterScreen::jumpToCode);

    auto* moves = new QGroupBox(u"カーソル移動"_s, this);
    auto* movesLayout = new QHBoxLayout(moves);
    movesLayout->setContentsMargins(8, 2, 8, 2);
    movesLayout->addWidget(m_across);
    movesLayout->addWidget(m_down);
    auto* group = new QButtonGroup(moves);
    group->addButton(m_across);
    group->addButton(m_down);
    m_across->setChecked(true);

    // These buttons start hidden until their spot is double-clicked. They are not auto-default, so
    // Enter in the edits or the grid never presses them.
    for (QPushButton* b : {m_export, m_update, m_trim}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        b->hide();
    }
    m_export->setObjectName(u"ExportButton"_s);
    m_update->setObjectName(u"UpdateButton"_s);
    m_trim->setObjectName(u"TrimButton"_s);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    layout->addWidget(m_navigator);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(u"列固定のカラム数"_s, panel));
    layout->addWidget(m_fixedColumns);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(u"コードジャンプ"_s, panel));
    layout->addWidget(m_codeJump);
    layout->addSpacing(12);
    layout->addWidget(m_exportSpot);
    layout->addWidget(moves);
    layout->addWidget(m_export);
    layout->addWidget(m_update);
    layout->addWidget(m_trim);
    layout->addStretch(1);
    return panel;
}

void FoodMasterScreen::setUpGrid()
{
    m_grid->setObjectName(u"FoodGrid"_s);
    // Titles are set on the model before it is attached, so the header shows them from the start.
    for (const Column& c : columns())
        m_model->setColumnTitle(c.field, c.title);
    m_grid->setGridModel(m_model);
    // The table keeps its stored field order; the grid shows the columns in
    // their own order, and none of the fields the screen does not keep.
    QHeaderView* header = m_grid->horizontalHeader();
    // Moves the section of each listed field to position v in turn. Because v ascends, sections
    // already placed stay where they are: Syoku_ID goes to visual 0, then syokugun to 1, whatever
    // their stored positions.
    for (int v = 0; v < columns().size(); ++v)
        header->moveSection(header->visualIndex(m_model->column(columns().at(v).field)), v);
    // Table fields missing from columnFields are hidden. Names are compared without case, so a
    // stored name that differs from its listed field only in case still shows.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnHidden(
            c, !columnFields().contains(m_model->record().fieldName(c), Qt::CaseInsensitive));
    for (const Column& c : columns()) {
        // Only SyokuMei takes Japanese input; every other listed column, codes and numbers alike,
        // has the input method off.
        m_grid->setColumnWidth(m_model->column(c.field), c.width);
        m_grid->setColumnInput(c.field, c.field == u"SyokuMei"_s ? widgets::InputMode::Japanese
                                                                 : widgets::InputMode::Off);
    }
    // The radio button is read at each Enter, so switching the direction takes effect at once
    // without rewiring.
    m_grid->setEnterMove([this](const QModelIndex& from) {
        return m_down->isChecked() ? m_grid->cellBelow(from) : nextAcross(from);
    });
    connect(m_grid, &widgets::DataGrid::postFailed, this,
            [this](const QString& message) { widgets::MessageBoxPrompter(this).warning(message); });
}

// Works in visual positions because the sections were moved. It takes the visual index of the
// column and steps one right; past kLastEnterColumn it wraps to the first unfixed column,
// m_fixedCount, on the same row. With two fixed columns, Enter on Nacl (visual 15) goes to visual
// 2, syokugun2. The result is mapped back to a logical column for the model index.
QModelIndex FoodMasterScreen::nextAcross(const QModelIndex& from) const
{
    // No current cell gives no target.
    if (!from.isValid())
        return {};
    const QHeaderView* header = m_grid->horizontalHeader();
    int next = header->visualIndex(from.column()) + 1;
    if (next > kLastEnterColumn)
        next = m_fixedCount;
    return m_model->index(from.row(), header->logicalIndex(next));
}

// Runs on Return and again on focus loss. It returns early when the text matches the current
// count: after an invalid entry the field is reset, and the focus loss that follows finds it
// unchanged.
void FoodMasterScreen::applyFixedColumns()
{
    bool ok = false;
    const int count = m_fixedColumns->text().trimmed().toInt(&ok);
    if (ok && count == m_fixedCount)
        return;
    // At least one column must stay where the cursor can go.
    if (!ok || count < 0 || count >= columns().size()) {
        // The rejected text is kept for the message before the field returns to the last accepted
        // count. With 18 columns the valid range is 0 to 17, so typing 18 restores the previous
        // value and warns.
        const QString text = m_fixedColumns->text();
        m_fixedColumns->setText(QString::number(m_fixedCount));
        widgets::MessageBoxPrompter(this).warning(
            u"「%1」は列固定のカラム数として使えません。0 から %2 までの整数を入力してください。"_s
                .arg(text)
                .arg(columns().size() - 1));
        return;
    }
    // The stored count also decides where nextAcross wraps to.
    m_fixedCount = count;
    m_grid->setFixedColumnCount(count);
}

void FoodMasterScreen::jumpToCode()
{
    // The typed code goes to the same nearest-key jump that a start code uses.
    m_grid->jumpToNearest(u"Syoku_ID"_s, m_codeJump->text());
}

bool FoodMasterScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Applies the count when focus leaves the field; the event still passes on to the base filter.
    if (watched == m_fixedColumns && event->type() == QEvent::FocusOut)
        applyFixedColumns();
    return ModalScreen::eventFilter(watched, event);
}

// Only the first show after opening selects the table. Later shows keep the grid as it is until
// done resets m_open.
void FoodMasterScreen::showEvent(QShowEvent* event)
{
    ModalScreen::showEvent(event);
    if (m_open)
        return;
    m_open = true;
    m_model->select();
    // With no start code the cursor goes to the first food; otherwise it goes to the nearest
    // Syoku_ID.
    if (m_startCode.isEmpty())
        m_grid->first();
    else
        m_grid->jumpToNearest(u"Syoku_ID"_s, m_startCode);
    m_grid->setFocus();
}

void FoodMasterScreen::runMaintenance(const std::function<bool(const Changed&)>& run)
{
    // If the grid cannot store its pending row, the maintenance does not run.
    if (!m_grid->post())
        return;
    // The grid's reading of the table ends before the foods are rewritten.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    // The callback given to run selects the table again and moves to the first row; the
    // maintenance calls it when it has changed the foods.
    run([this] {
        m_model->select();
        m_grid->first();
    });
}

void FoodMasterScreen::updateFoodData()
{
    runMaintenance([this](const Changed& changed) {
        widgets::MessageBoxPrompter prompter(this);
        // Shows the download, modal, while it runs.
        widgets::DownloadProgressDialog downloads(this);
        // The maintenance works on the model's own database connection and the data module's work
        // directory, and its prompter shows messages over this screen.
        return masters::FoodMasterMaintenance(m_model->database(), prompter,
                                              masters::dataModule().WorkDir)
            .downloadAndMerge(changed);
    });
}

void FoodMasterScreen::trimNames()
{
    runMaintenance([this](const Changed& changed) {
        widgets::MessageBoxPrompter prompter(this);
        return masters::FoodMasterMaintenance(m_model->database(), prompter,
                                              masters::dataModule().WorkDir)
            .trimNames(changed);
    });
}

void FoodMasterScreen::exportGrid()
{
    widgets::MessageBoxPrompter prompter(this);
    // Exports through the caller's platform or through the owned desktop one.
    widgets::GridExporter(*m_grid, *m_platform, prompter, masters::dataModule().WorkDir)
        .copyToSpreadsheet();
}

// Defined here, where the unique_ptr can delete a complete Platform type.
FoodMasterScreen::~FoodMasterScreen() = default;

void FoodMasterScreen::done(int result)
{
    // m_open is set only by showEvent, so a done before the first show skips the post.
    if (m_open) {
        // A row the table refuses keeps the screen open, its message shown.
        if (!m_grid->post())
            return;
        // Clearing the model drops its rows; with m_open false, the next show selects the table
        // again.
        m_model->clear();
        m_open = false;
    }
    ModalScreen::done(result);
}

} // namespace masterscreens
