/*
 * Builds the standards screen: the two table models WG and SyokuGunM, each shown in a grid made by
 * standardsGrid, on two tabs with notes, and a navigator in the top bar that follows the tab
 * shown. Only S1 and S2 can be edited; keys and names are read-only, and rows are never inserted
 * or deleted. openTables selects both tables, titles S1 and S2 from the data module's TargetNames
 * and puts the cursor on S1 of the first row. closeTables posts both grids and clears the models,
 * returning false when a post is refused.
 */
#include "ui/masters/StandardsScreen.h"

#include "masters/DataModule.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"
#include "ui/widgets/TopBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace masterscreens {

namespace {

// The designed captions of the standard columns, shown until the target
// group names are read when the screen opens.
const QString kFirstTarget = u"３歳以上"_s;
const QString kSecondTarget = u"３歳未満"_s;

} // namespace

// Both models must exist before standardsGrid is called for them; the member order (m_nutrients
// and m_groups before the grids) ensures that.
StandardsScreen::StandardsScreen(QWidget* parent)
    : TableScreen(parent),
      m_nutrients(new widgets::SqlGridModel(masters::dataModule().session().aaa(), u"WG"_s, this)),
      m_groups(
          new widgets::SqlGridModel(masters::dataModule().session().aaa(), u"SyokuGunM"_s, this)),
      m_nutrientGrid(standardsGrid(m_nutrients, u"WG_ID"_s, u"Meisyo"_s, u"名称"_s)),
      m_groupGrid(standardsGrid(m_groups, u"SyokuGun_ID"_s, u"SyokuGunmei"_s, u"食群名"_s)),
      m_navigator(new widgets::RecordNavigator(this)), m_pages(new QTabWidget(this))
{
    setObjectName(u"seibunAve"_s);
    setWindowTitle(u"成分基準値"_s);
    // The designed captions are set now, so the headers have titles before openTables reads the
    // names.
    setTargetTitles(kFirstTarget, kSecondTarget);

    auto* bar = new widgets::TopBar(u"成分基準量及び食品群の基準量"_s, this);
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);
    using Button = widgets::RecordNavigator::Button;
    // Only the four moving buttons show, since adding and deleting rows are refused anyway.
    m_navigator->setVisibleButtons(Button::First | Button::Prior | Button::Next | Button::Last);
    // Starts on the nutrient grid because the first tab is the one shown first.
    m_navigator->setGrid(m_nutrientGrid);
    bar->layout()->addWidget(m_navigator);

    m_pages->addTab(page(u"この成分基準量は、園が園児に給与する一日の基準量です。従って、"
                         u"持参ご飯の有無などで、基準量は変りますので、必要に応じて変更して"
                         u"ください。\nまた、都道府県により異なる場合がありますので、修正して"
                         u"ください。"_s,
                         m_nutrientGrid),
                    u"成分基準量"_s);
    m_pages->addTab(page(u"持参ご飯の有無などで、基準量は変りますので、必要に応じて変更して"
                         u"ください。"_s,
                         m_groupGrid),
                    u"食品群の基準量"_s);
    // The navigator moves in the grid of the page shown.
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int index) { m_navigator->setGrid(index == 0 ? m_nutrientGrid : m_groupGrid); });

    layOut(bar, m_pages);
    resize(820, 660);
}

widgets::DataGrid* StandardsScreen::standardsGrid(widgets::SqlGridModel* model,
                                                  const QString& keyField, const QString& nameField,
                                                  const QString& nameTitle)
{
    model->setColumnTitle(keyField, u"ID"_s);
    model->setColumnTitle(nameField, nameTitle);
    // Key and name only identify the row; the user types into S1 and S2 alone.
    model->setReadOnly(keyField);
    model->setReadOnly(nameField);
    // Values only: the rows are the nutrient set and the food groups, which
    // are kept elsewhere; a row added here could not even get its key.
    model->setInsertRule([](int) { return false; });
    model->setDeleteRule([](int) { return false; });

    auto* grid = new widgets::DataGrid(this);
    grid->setGridModel(model);
    grid->setColumnInput(u"S1"_s, widgets::InputMode::Off);
    grid->setColumnInput(u"S2"_s, widgets::InputMode::Off);
    // S1 and S2 are numbers: the input method is off and they show two decimals, so 12.5 appears
    // as 12.50.
    model->setColumnFormat(u"S1"_s, u"0.00"_s);
    model->setColumnFormat(u"S2"_s, u"0.00"_s);
    grid->setColumnHidden(model->column(u"D"_s), true);
    grid->setFixedColumnCount(1);
    // Enter moves as Tab does.
    grid->setEnterMove([grid](const QModelIndex& from) { return grid->nextCellAsTab(from); });
    grid->setColumnWidth(model->column(keyField), 56);
    grid->setColumnWidth(model->column(nameField), 190);
    grid->setColumnWidth(model->column(u"S1"_s), 110);
    grid->setColumnWidth(model->column(u"S2"_s), 110);
    grid->horizontalHeader()->setStretchLastSection(false);
    reportRefusals(grid);
    return grid;
}

QWidget* StandardsScreen::page(const QString& note, widgets::DataGrid* grid)
{
    auto* page = new QWidget(this);
    auto* label = new QLabel(note, page);
    label->setObjectName(u"Note"_s);
    // Plain text, so the note is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The fixed width keeps the note column the same on both pages, with the text wrapping inside
    // it.
    label->setFixedWidth(250);
    label->setFrameShape(QFrame::StyledPanel);
    label->setStyleSheet(u"QLabel { background: #fffff4; padding: 8px; }"_s);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addWidget(label);
    layout->addWidget(grid, 1);
    return page;
}

void StandardsScreen::setTargetTitles(const QString& first, const QString& second)
{
    for (widgets::SqlGridModel* model : {m_nutrients, m_groups}) {
        model->setColumnTitle(u"S1"_s, first);
        model->setColumnTitle(u"S2"_s, second);
    }
}

void StandardsScreen::openTables()
{
    m_nutrients->select();
    m_groups->select();
    // A list without its second target group keeps the designed caption
    // rather than an empty title.
    const QStringList& names = masters::dataModule().TargetNames;
    // Uses the name at index i when it exists and is not empty, else the designed caption. With
    // one TargetNames entry, S2 keeps 「３歳未満」.
    const auto name = [&names](int i, const QString& designed) {
        return i < names.size() && !names[i].isEmpty() ? names[i] : designed;
    };
    setTargetTitles(name(0, kFirstTarget), name(1, kSecondTarget));
    // The cursor starts where the typing is done.
    for (widgets::DataGrid* grid : {m_nutrientGrid, m_groupGrid})
        grid->setCurrentIndex(grid->gridModel()->index(0, grid->gridModel()->column(u"S1"_s)));
}

bool StandardsScreen::closeTables()
{
    // Short-circuits: if the nutrient grid refuses, the group grid is not posted and false is
    // returned.
    if (!m_nutrientGrid->post() || !m_groupGrid->post())
        return false;
    // Both models are cleared only after both posts succeed, so every pending edit stays in place
    // when either fails.
    m_nutrients->clear();
    m_groups->clear();
    return true;
}

} // namespace masterscreens
