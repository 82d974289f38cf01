/*
 * Edits two food-group classifications, each on its own tab. Each tab has a grid of groups and a
 * grid of food-code ranges mapped to groups, both with record navigators. The tables are read on a
 * show while the screen is not open. On a close, every grid is posted, and only if all succeed are
 * the ranges applied to the foods, with a progress bar in the top bar, before the models are
 * cleared. The page of classification 0 also loads prefecture group files and, after a
 * double-click on a hidden spot, writes the groups to CSV; both actions post that classification
 * first and report store errors through the prompter.
 */
#include "ui/masters/FoodGroupScreen.h"

#include "masters/DataModule.h"
#include "masters/FoodGroupFiles.h"
#include "masters/FoodGroupRanges.h"
#include "store/Platform.h"
#include "store/StoreError.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/HiddenSpot.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"
#include "ui/widgets/TopBar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using widgets::RecordNavigator;

namespace masterscreens {

namespace {

// These are the group table, range table and tab title of one classification. kTables is indexed
// by classification, 0 or 1.
struct Tables {
    QString groups, ranges, title;
};
const Tables kTables[2] = {{u"SyokuGunM"_s, u"SyokuGunMb"_s, u"食品群分類１"_s},
                           {u"SyokuGunM2"_s, u"SyokuGunM2b"_s, u"食品群分類２"_s}};

const QString kLoadCaption = u"都道府県別食品群マスター読込"_s;
const QString kExportCaption = u"CSV出力"_s;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(u"font-weight: bold;"_s);
    return label;
}

} // namespace

// m_ownPrompter is built before m_prompter, and only when no prompter is passed in.
FoodGroupScreen::FoodGroupScreen(store::Platform& platform, store::Prompter* prompter,
                                 QWidget* parent)
    : ModalScreen(parent), m_platform(platform),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()), m_tabs(new QTabWidget(this)),
      m_progressLabel(new QLabel(u"食品群の分類を更新中"_s, this)),
      m_progress(new QProgressBar(this))
{
    setObjectName(u"SyokuhinGunM"_s);
    setWindowTitle(u"食品群登録"_s);

    auto* bar = new widgets::TopBar(u"食品群登録"_s, this);
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);
    // Shown only while the ranges are applied, when the screen closes.
    m_progressLabel->setObjectName(u"ProgressLabel"_s);
    m_progress->setObjectName(u"ProgressBar"_s);
    m_progress->setMinimumWidth(260);
    m_progress->setTextVisible(false);
    // Both stay hidden until applyRanges shows them.
    m_progressLabel->hide();
    m_progress->hide();
    bar->layout()->addWidget(m_progressLabel);
    bar->layout()->addWidget(m_progress);

    // buildPage fills m_classes at each index, so tab numbers and classification numbers are the
    // same.
    for (int c = 0; c < 2; ++c)
        m_tabs->addTab(buildPage(c), kTables[c].title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(m_tabs);
    layout->addLayout(body, 1);
    resize(1040, 660);
}

FoodGroupScreen::~FoodGroupScreen() = default;

widgets::DataGrid* FoodGroupScreen::groupGrid(int classification) const
{
    return m_classes.at(classification).groupGrid;
}

widgets::DataGrid* FoodGroupScreen::rangeGrid(int classification) const
{
    return m_classes.at(classification).rangeGrid;
}

RecordNavigator* FoodGroupScreen::groupNavigator(int classification) const
{
    return m_classes.at(classification).groupNavigator;
}

RecordNavigator* FoodGroupScreen::rangeNavigator(int classification) const
{
    return m_classes.at(classification).rangeNavigator;
}

// Builds a grid over model with its navigator. The navigator is returned through the reference so
// the caller can keep it in its Classification.
widgets::DataGrid* FoodGroupScreen::addGrid(widgets::SqlGridModel* model,
                                            RecordNavigator*& navigator, QWidget* page)
{
    auto* grid = new widgets::DataGrid(page);
    grid->setGridModel(model);
    navigator = new RecordNavigator(page);
    navigator->setGrid(grid);
    navigator->setVisibleButtons(RecordNavigator::Button::First | RecordNavigator::Button::Prior |
                                 RecordNavigator::Button::Next | RecordNavigator::Button::Last |
                                 RecordNavigator::Button::Insert | RecordNavigator::Button::Delete |
                                 RecordNavigator::Button::Post);
    connect(grid, &widgets::DataGrid::postFailed, this,
            [this](const QString& message) { m_prompter->warning(message); });
    return grid;
}

QWidget* FoodGroupScreen::buildPage(int classification)
{
    const QSqlDatabase db = masters::dataModule().session().aaa();
    const Tables& t = kTables[classification];
    Classification& c = m_classes.at(classification);
    auto* page = new QWidget(m_tabs);

    c.groups = new widgets::SqlGridModel(db, t.groups, this);
    c.groups->setColumnTitle(u"SyokuGun_ID"_s, u"食品群コード"_s);
    c.groups->setColumnTitle(u"SyokuGunmei"_s, u"食品群名"_s);
    c.groupGrid = addGrid(c.groups, c.groupNavigator, page);
    c.groupGrid->setColumnInput(u"SyokuGun_ID"_s, widgets::InputMode::Off);
    c.groupGrid->setColumnInput(u"SyokuGunmei"_s, widgets::InputMode::Japanese);
    // The standard amounts of classification 1 belong to the standards screen.
    for (const QString& other : {u"S1"_s, u"S2"_s, u"D"_s})
        if (c.groups->column(other) >= 0)
            c.groupGrid->setColumnHidden(c.groups->column(other), true);
    c.groupGrid->setColumnWidth(c.groups->column(u"SyokuGun_ID"_s), 110);
    c.groupGrid->horizontalHeader()->setStretchLastSection(true);

    c.ranges = new widgets::SqlGridModel(db, t.ranges, this);
    c.ranges->setColumnTitle(u"S_ID"_s, u"整列番号"_s);
    c.ranges->setColumnTitle(u"SyokuGun_ID"_s, u"食品群コード"_s);
    c.ranges->setColumnTitle(u"SyokuID1"_s, u"食品コード（自）"_s);
    c.ranges->setColumnTitle(u"SyokuID2"_s, u"食品コード（至）"_s);
    c.rangeGrid = addGrid(c.ranges, c.rangeNavigator, page);
    // The group stands second, before the codes it takes.
    QHeaderView* header = c.rangeGrid->horizontalHeader();
    // The group column is moved to visual position 1, whatever its position in the table.
    header->moveSection(header->visualIndex(c.ranges->column(u"SyokuGun_ID"_s)), 1);
    for (const QString& field : {u"S_ID"_s, u"SyokuGun_ID"_s, u"SyokuID1"_s, u"SyokuID2"_s}) {
        c.rangeGrid->setColumnInput(field, widgets::InputMode::Off);
        // The code-range columns are 130 pixels wide; the number and group columns are 105.
        c.rangeGrid->setColumnWidth(c.ranges->column(field),
                                    field.startsWith(u"SyokuID"_s) ? 130 : 105);
    }
    header->setStretchLastSection(true);
    // Room for all four columns beside the row marker and the scroll bar.
    c.rangeGrid->setMinimumWidth(540);
    // Enter walks the row and, from the last code, goes on to the next row.
    widgets::DataGrid* rangeGrid = c.rangeGrid;
    rangeGrid->setEnterMove(
        [rangeGrid](const QModelIndex& from) { return rangeGrid->nextCellAsTab(from); });

    auto* grids = new QGridLayout;
    grids->setHorizontalSpacing(18);
    grids->setVerticalSpacing(6);
    grids->addWidget(heading(t.title, page), 0, 0);
    grids->addWidget(c.groupNavigator, 1, 0, Qt::AlignLeft);
    grids->addWidget(c.groupGrid, 2, 0);
    grids->addWidget(heading(u"食品コードと食品群の対応"_s, page), 0, 1);
    grids->addWidget(c.rangeNavigator, 1, 1, Qt::AlignLeft);
    grids->addWidget(c.rangeGrid, 2, 1);
    // The range side gets three parts of the width to the group side's two.
    grids->setColumnStretch(0, 2);
    grids->setColumnStretch(1, 3);
    grids->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(grids, 1);
    // Load, export and the hidden spot are built only on the page of classification 0, and the
    // file actions work on that classification.
    if (classification == 0) {
        m_load = new QPushButton(kLoadCaption, page);
        m_load->setObjectName(u"LoadButton"_s);
        m_load->setAutoDefault(false);
        m_load->setMinimumSize(280, 34);
        connect(m_load, &QPushButton::clicked, this, &FoodGroupScreen::loadPrefectureGroups);
        m_export = new QPushButton(kExportCaption, page);
        m_export->setObjectName(u"ExportButton"_s);
        m_export->setAutoDefault(false);
        m_export->setMinimumSize(120, 34);
        // Export stays hidden until the hidden spot is double-clicked.
        m_export->hide();
        connect(m_export, &QPushButton::clicked, this, &FoodGroupScreen::writeGroups);
        m_exportSpot = new widgets::HiddenSpot(page);
        m_exportSpot->setObjectName(u"ExportSpot"_s);
        connect(m_exportSpot, &widgets::HiddenSpot::doubleClicked, m_export, &QWidget::show);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(m_load);
        buttons->addWidget(m_export);
        buttons->addStretch(1);
        buttons->addWidget(m_exportSpot, 0, Qt::AlignBottom);
        layout->addLayout(buttons);
    }
    return page;
}

void FoodGroupScreen::showEvent(QShowEvent* event)
{
    ModalScreen::showEvent(event);
    // done resets m_open, so a later show reads the tables again.
    if (m_open)
        return;
    m_open = true;
    for (const Classification& c : m_classes) {
        for (widgets::SqlGridModel* model : {c.groups, c.ranges})
            model->select();
        c.groupGrid->first();
        c.rangeGrid->first();
    }
}

bool FoodGroupScreen::post(const Classification& c)
{
    // The group grid is posted first; the range grid is posted only when that succeeds.
    return c.groupGrid->post() && c.rangeGrid->post();
}

void FoodGroupScreen::loadPrefectureGroups()
{
    const Classification& c = m_classes.at(0);
    if (!post(c))
        return;
    // The filter matches file names ending in A.CSV, in either case.
    const QString chosen = m_platform.chooseOpenFile(kLoadCaption, masters::dataModule().WorkDir,
                                                     u"CSV (*A.CSV *a.csv)"_s);
    if (chosen.isEmpty())
        return;
    // A StoreError becomes a warning. Either way, both models are then reread and both cursors
    // sent to the first row, so the grids show what the tables now hold.
    try {
        masters::FoodGroupFiles::LoadPrefectureGroups(c.groups->database(), chosen);
    } catch (const store::StoreError& e) {
        m_prompter->warning(e.message());
    }
    c.groups->select();
    c.ranges->select();
    c.groupGrid->first();
    c.rangeGrid->first();
}

void FoodGroupScreen::writeGroups()
{
    const Classification& c = m_classes.at(0);
    if (!post(c))
        return;
    const QString chosen =
        m_platform.chooseSaveFile(kExportCaption, masters::dataModule().WorkDir, u"CSV (*.CSV)"_s);
    if (chosen.isEmpty())
        return;
    try {
        // A StoreError becomes a warning; no reread of the models follows.
        masters::FoodGroupFiles::WriteGroups(c.groups->database(), chosen, *m_prompter);
    } catch (const store::StoreError& e) {
        m_prompter->warning(e.message());
    }
}

void FoodGroupScreen::applyRanges()
{
    m_progressLabel->show();
    m_progress->show();
    // A range of 0 to 0 shows a busy bar until the first progress report gives a total.
    m_progress->setRange(0, 0);
    // For example, done 30 of total 120 sets the range to 0 through 120 and the value to 30, which
    // fills a quarter of the bar.
    const auto progressed = [this](int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
        // Repaint the bar; nothing the user does is taken meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        // The ranges are applied on the database of classification 0's group model.
        masters::FoodGroupRanges::ApplyRanges(m_classes.at(0).groups->database(), progressed);
    } catch (const store::StoreError& e) {
        // The added line states that the foods' groups were not updated.
        m_prompter->warning(e.message() + u"\n食品の食品群は更新していません。"_s);
    }
}

void FoodGroupScreen::done(int result)
{
    // A close that arrives while the ranges are applied (the system box)
    // is the same close.
    if (m_closing)
        return;
    if (m_open) {
        // When a post fails, that classification's tab is shown and the screen stays open. The
        // pointer difference from data() gives the classification's index.
        for (const Classification& c : m_classes)
            if (!post(c)) {
                m_tabs->setCurrentIndex(int(&c - m_classes.data()));
                return;
            }
        // m_closing turns away a second done that could arrive through processEvents while the
        // ranges are applied.
        m_closing = true;
        applyRanges();
        // The models are emptied here; the next show selects them again.
        for (const Classification& c : m_classes) {
            c.groups->clear();
            c.ranges->clear();
        }
        m_open = false;
        m_closing = false;
    }
    ModalScreen::done(result);
}

} // namespace masterscreens
