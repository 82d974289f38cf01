/*
 * Runs the menu entry dialog: a header for picking a menu day by date or by navigator, and a page
 * showing one meal slot of that day with its name, four head counts, the under-three panel and the
 * dish lines, beside a nutrient trial tab. State flows from m_day to m_slot through showDay,
 * showChosenSlot and showSlot. Before leaving a slot the dish panel must post and the typed counts
 * are stored. openTables runs on showing a closed screen; done stores and tidies before closing.
 */
#include "ui/menu/MenuEntryScreen.h"

#include "masters/DataModule.h"
#include "masters/SettingsRow.h"
#include "menu/MenuDays.h"
#include "ui/menu/MenuCodeLegend.h"
#include "ui/menu/MenuCopyDialog.h"
#include "ui/menu/MenuEntryParts.h"
#include "ui/menu/PrintMenuScreen.h"
#include "ui/menu/SlotDishesPanel.h"
#include "ui/menu/TrialCalculationTab.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/InputMode.h"
#include "ui/widgets/MessageBoxPrompter.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/TopBar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using menu::MealSlot;
using menu::MealSlots;
using menu::MenuDays;
using Nav = widgets::RecordNavigator::Button;

namespace menuscreens {

namespace {

QSqlDatabase menuTables()
{
    return masters::dataModule().session().aaa();
}

QSqlDatabase settings()
{
    return masters::dataModule().session().ahm();
}

bool isEnter(const QKeyEvent* key)
{
    // Both the main Return key and the keypad Enter count as Enter.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// m_prompter is the caller's prompter or an owned message-box one, and is never null, so it can be
// dereferenced for the panels. m_childPrompter keeps the caller's pointer, possibly null, for the
// copy dialog.
MenuEntryScreen::MenuEntryScreen(store::Prompter* prompter, QWidget* parent)
    : ModalScreen(parent),
      m_ownPrompter(prompter ? nullptr : std::make_unique<widgets::MessageBoxPrompter>(this)),
      m_prompter(prompter ? prompter : m_ownPrompter.get()), m_childPrompter(prompter),
      m_date(new widgets::DateField(this)), m_weekday(new QLineEdit(this)),
      m_navigator(new widgets::RecordNavigator(this)),
      m_refresh(parts::button(u"画面更新"_s, u"RefreshButton"_s, this)),
      m_copy(parts::button(u"複  写"_s, u"CopyButton"_s, this)),
      m_write(parts::button(u"献立書込"_s, u"WriteButton"_s, this)),
      m_delete(parts::button(u"献立削除"_s, u"DeleteButton"_s, this)),
      m_print(parts::button(u"印　刷"_s, u"PrintButton"_s, this)), m_tabs(new QTabWidget(this)),
      m_trial(new TrialCalculationTab(this)), m_menuName(new QLineEdit(this)),
      m_meals(new QButtonGroup(this)), m_targets(new QButtonGroup(this)),
      m_underThree(new UnderThreePanel(*m_prompter, this)),
      m_dishes(new SlotDishesPanel(*m_prompter, prompter, this))
{
    setObjectName(u"kondate"_s);
    setWindowTitle(u"献立入力"_s);
    // The count fields must exist before buildEntryPage, which names them and lays them out.
    for (QLineEdit*& edit : m_counts)
        edit = parts::numberEdit(5, this);

    m_tabs->setObjectName(u"Tabs"_s);
    m_tabs->addTab(buildEntryPage(), u"献立作成"_s);
    m_tabs->addTab(m_trial, u"栄養価の試算"_s);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MenuEntryScreen::tabChosen);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(m_tabs);
    layout->addLayout(body, 1);

    // Enter in the date field and in the count fields is handled in eventFilter.
    m_date->edit()->installEventFilter(this);
    for (QLineEdit* edit : m_counts) {
        edit->installEventFilter(this);
        // Leaving any count field stores all four counts of the slot shown.
        connect(edit, &QLineEdit::editingFinished, this, &MenuEntryScreen::storeCounts);
    }
    connect(m_date, &widgets::DateField::datePicked, this, &MenuEntryScreen::chooseDate);
    // Refresh re-reads the typed date, then disables itself until the date field gets focus again.
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        chooseTypedDate();
        m_refresh->setEnabled(false);
    });
    connect(m_copy, &QPushButton::clicked, this, &MenuEntryScreen::copyMenu);
    connect(m_write, &QPushButton::clicked, this, &MenuEntryScreen::writeMenu);
    connect(m_delete, &QPushButton::clicked, this, &MenuEntryScreen::deleteMenu);
    connect(m_print, &QPushButton::clicked, this, &MenuEntryScreen::print);
    connect(m_underThree->copyButton(), &QPushButton::clicked, this,
            &MenuEntryScreen::copyToUnderThree);
    connect(m_meals, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // m_settingChoices is raised while the code itself resets the choices, so only a user's
        // choice switches the slot; the toggle of the button going off is ignored.
        if (on && !m_settingChoices)
            mealTypeChosen(id);
    });
    connect(m_targets, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !m_settingChoices)
            targetGroupChosen(id);
    });
    connect(m_dishes, &SlotDishesPanel::dishesChanged, this, &MenuEntryScreen::refreshMenuName);
    connect(m_dishes, &SlotDishesPanel::lineGridLeft, this, &MenuEntryScreen::storeCounts);
    // The dish master keeps the same percentage in HeadM.PM7.
    connect(m_dishes, &SlotDishesPanel::dishMasterClosed, m_underThree,
            &UnderThreePanel::reloadPercent);
    resize(1280, 760);
    // The maximized state applies on show; un-maximizing returns to the 1280 by 760 size.
    setWindowState(windowState() | Qt::WindowMaximized);
}

MenuEntryScreen::~MenuEntryScreen()
{
    // Taking the widgets down moves the focus, and a field that loses it
    // would store into a screen that is half gone.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QWidget* MenuEntryScreen::buildHeader()
{
    auto* bar = new widgets::TopBar(u"献立入力"_s, this);
    bar->setToolTip(u"　日付を設定すると、新規入力または変更が出来ます。"_s);
    auto* barLayout = static_cast<QHBoxLayout*>(bar->layout());
    // The close button belongs to the print panel, which new-registration
    // mode hides.
    m_close = bar->closeButton();
    barLayout->removeWidget(m_close);
    // With the heading no longer stretched, the later addStretch(1) takes the spare width between
    // the commands and the print panel.
    barLayout->setStretchFactor(bar->heading(), 0);
    // Closing goes through accept and so through done, which posts and stores first.
    connect(bar, &widgets::TopBar::closeClicked, this, &QDialog::accept);

    m_date->setObjectName(u"DateEdit"_s);
    m_date->edit()->setToolTip(u"カレンダーボタンを押すして選択するか\nまたは　\n"
                               u"日付入力をしてエンターキーを押してください。"_s);
    m_weekday->setObjectName(u"WeekdayBox"_s);
    m_weekday->setReadOnly(true);
    m_weekday->setFocusPolicy(Qt::NoFocus);
    m_weekday->setAlignment(Qt::AlignCenter);
    m_weekday->setFixedWidth(m_weekday->fontMetrics().horizontalAdvance(u"(月)"_s) + 20);
    m_navigator->setVisibleButtons(Nav::First | Nav::Prior | Nav::Next | Nav::Last);
    m_navigator->setToolTip(u"日付変更が出来ます。"_s);
    for (Nav which : {Nav::First, Nav::Prior, Nav::Next, Nav::Last}) {
        m_navigator->button(which)->setToolTip(u"日付変更が出来ます。"_s);
        connect(m_navigator->button(which), &QToolButton::clicked, this,
                [this, which] { navigate(int(which)); });
    }
    for (QPushButton* b : {m_refresh, m_copy, m_write, m_delete, m_print})
        b->setMinimumWidth(96);
    m_refresh->setEnabled(false);
    m_copy->setToolTip(
        u"既に入力した献立を複写して、\n新しい献立として、新規にレコードを追加します。"_s);
    // The copy button shows only in new-registration mode.
    m_copy->hide();
    m_write->setToolTip(u"新規登録または、\n変更をしたときは、このボタンを押してください。"_s);
    // Making the two rows reparents the write, delete, print and close buttons, so each pair shows
    // and hides as one panel.
    m_writePanel = parts::row({m_write, m_delete}, bar);
    m_writePanel->setObjectName(u"WritePanel"_s);
    m_printPanel = parts::row({m_print, m_close}, bar);
    m_printPanel->setObjectName(u"PrintPanel"_s);

    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(4);
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_weekday);
    dateRow->addSpacing(8);
    dateRow->addWidget(m_navigator);
    dateRow->addStretch();
    auto* dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(2);
    dateColumn->addLayout(dateRow);
    auto* modeNote = new QLabel(u"新しい日付を入れると、新規登録のモードになります。"_s, bar);
    modeNote->setStyleSheet(u"color: #1a3a8a;"_s);
    dateColumn->addWidget(modeNote);

    barLayout->addLayout(dateColumn);
    barLayout->addWidget(m_refresh);
    barLayout->addWidget(m_copy);
    barLayout->addWidget(m_writePanel);
    barLayout->addStretch(1);
    barLayout->addWidget(m_printPanel);
    return bar;
}

QWidget* MenuEntryScreen::buildEntryPage()
{
    m_entryPage = new QWidget(this);
    m_entryPage->setObjectName(u"EntryPage"_s);
    m_menuName->setObjectName(u"MenuNameEdit"_s);
    m_menuName->setReadOnly(true);
    m_menuName->setFocusPolicy(Qt::NoFocus);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(u"献立名"_s, m_entryPage));
    nameRow->addWidget(m_menuName, 1);
    auto* slotRow = new QHBoxLayout;
    slotRow->setSpacing(12);
    slotRow->addWidget(buildChoices());
    slotRow->addWidget(m_underThree);
    // The under-three panel stays hidden until target group 1 is chosen.
    m_underThree->hide();
    slotRow->addStretch();
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addLayout(nameRow);
    left->addWidget(buildCounts());
    left->addLayout(slotRow);
    left->addWidget(m_dishes, 1);

    auto* layout = new QHBoxLayout(m_entryPage);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);
    layout->addLayout(left, 1);
    layout->addWidget(new MenuCodeLegend(m_entryPage));
    return m_entryPage;
}

QWidget* MenuEntryScreen::buildCounts()
{
    const QString captions[4] = {u"献立人数"_s, u"実食人数"_s, u"（うち職員人数）"_s, u"検食数"_s};
    const QString names[4] = {u"NinzuEdit"_s, u"Ninzu2Edit"_s, u"Ninzu3Edit"_s, u"Ninzu4Edit"_s};
    auto* box = new QWidget(m_entryPage);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QList<QWidget*> staff;
    for (int i = 0; i < 4; ++i) {
        m_counts[i]->setObjectName(names[i]);
        auto* label = new QLabel(captions[i], box);
        label->setBuddy(m_counts[i]);
        // The first two counts sit directly in the row; the other two go into m_staffPanel, which
        // hides for the under-three group.
        if (i < 2) {
            layout->addWidget(label);
            layout->addWidget(m_counts[i]);
            layout->addSpacing(10);
        } else {
            staff << label << m_counts[i];
        }
    }
    m_staffPanel = parts::row(staff, box);
    m_staffPanel->setObjectName(u"StaffPanel"_s);
    layout->addWidget(m_staffPanel);
    layout->addStretch();
    return box;
}

QWidget* MenuEntryScreen::buildChoices()
{
    auto* box = new QWidget(m_entryPage);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(parts::choiceBox(u"食事区分"_s, menu::kMealTypes, m_meals, box));
    layout->addWidget(parts::choiceBox(u"年齢区分"_s, menu::kTargetGroups, m_targets, box));
    // These buttons are checked before the idToggled connections exist, so no slot is opened here.
    m_meals->button(0)->setChecked(true);
    m_targets->button(0)->setChecked(true);
    return box;
}

void MenuEntryScreen::showEvent(QShowEvent* event)
{
    ModalScreen::showEvent(event);
    // openTables sets m_open and done clears it, so a show after a close reopens the tables while
    // a show of an open screen does not.
    if (!m_open)
        openTables();
}

void MenuEntryScreen::openTables()
{
    m_open = true;
    m_underThree->open();
    const masters::DataModule& dm = masters::dataModule();
    for (int k1 = 0; k1 < menu::kMealTypes; ++k1)
        m_meals->button(k1)->setText(dm.MealNames.value(k1));
    for (int k2 = 0; k2 < menu::kTargetGroups; ++k2)
        m_targets->button(k2)->setText(dm.TargetNames.value(k2));
    m_trial->setTargetNames(dm.TargetNames.mid(0, 2));
    m_dishes->loadNames();
    // Without any menu day the page stays disabled until a date is registered or navigation finds
    // a day.
    m_entryPage->setEnabled(MenuDays::hasDays(menuTables()));
    showTargetPanels();
    // The screen opens on the last day, or on no day when lastDay is empty, which shows empty
    // contents.
    showDay(MenuDays::lastDay(menuTables()));
}

void MenuEntryScreen::done(int result)
{
    if (m_open) {
        // A quantity the table refuses keeps the screen open (the message
        // has been shown), to be corrected or taken back with Esc.
        if (!m_dishes->post())
            return;
        // The counts are stored while m_open is still true, since storeCounts does nothing once it
        // is false.
        storeCounts();
        m_underThree->close();
        MenuDays::removeRowsOfDayZero(menuTables());
        m_open = false;
    }
    ModalScreen::done(result);
}

bool MenuEntryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the date field enables refresh; the event still goes on through the checks below.
    if (watched == m_date->edit() && event->type() == QEvent::FocusIn)
        m_refresh->setEnabled(true);
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
        return ModalScreen::eventFilter(watched, event);
    if (watched == m_date->edit()) {
        chooseTypedDate();
        // Returning true consumes the key so that no other handler sees this Enter.
        return true;
    }
    for (int i = 0; i < 4; ++i)
        if (watched == m_counts[i]) {
            countEntered(i);
            return true;
        }
    return ModalScreen::eventFilter(watched, event);
}

void MenuEntryScreen::chooseTypedDate()
{
    chooseDate(m_date->date());
}

void MenuEntryScreen::chooseDate(const QDate& date)
{
    m_weekday->setText(MenuDays::weekdayText(date));
    // A dish line that cannot be posted keeps the current day and slot.
    if (!m_dishes->post())
        return;
    storeCounts();
    // MenuDays::chooseDate is given the prompter, and its outcome tells an existing day, a newly
    // registered one and a declined date apart.
    const MenuDays::DateChoice choice = MenuDays::chooseDate(menuTables(), date, *m_prompter);
    switch (choice.outcome) {
    case MenuDays::DateOutcome::Existing:
        showDay(choice.kondateId);
        break;
    case MenuDays::DateOutcome::Registered:
        setNewRegistration(true);
        m_entryPage->setEnabled(true);
        // The choices are reset to slot (0,0) for the new day without calling mealTypeChosen or
        // targetGroupChosen.
        m_settingChoices = true;
        m_meals->button(0)->setChecked(true);
        m_targets->button(0)->setChecked(true);
        m_settingChoices = false;
        showTargetPanels();
        showDay(choice.kondateId);
        break;
    case MenuDays::DateOutcome::Declined:
        // The screen stays where it was, and says so: the date edit and the
        // weekday show the current menu day again.
        showDay(m_day);
        return;
    }
    // Focus moves to the first head count only after an existing or registered day.
    m_counts[0]->setFocus();
}

void MenuEntryScreen::navigate(int button)
{
    if (!m_dishes->post())
        return;
    storeCounts();
    std::optional<int> day;
    switch (Nav(button)) {
    case Nav::First:
        day = MenuDays::firstDay(menuTables());
        break;
    case Nav::Prior:
        // With no day shown, Prior starts from the last day and Next from the first.
        day = m_day ? MenuDays::previousDay(menuTables(), *m_day) : MenuDays::lastDay(menuTables());
        break;
    case Nav::Next:
        day = m_day ? MenuDays::nextDay(menuTables(), *m_day) : MenuDays::firstDay(menuTables());
        break;
    default:
        day = MenuDays::lastDay(menuTables());
        break;
    }
    // An empty result leaves the shown day and the page's enabled state as they were.
    if (!day)
        return;
    showDay(day);
    m_entryPage->setEnabled(true);
}

void MenuEntryScreen::showDay(std::optional<int> kondateId)
{
    m_day = kondateId;
    // With no day, a null QDate goes to the date field, the weekday and the trial tab alike.
    const QDate date = kondateId ? MenuDays::dateOf(menuTables(), *kondateId) : QDate();
    m_date->setDate(date);
    m_weekday->setText(MenuDays::weekdayText(date));
    m_trial->setDay(date);
    showChosenSlot();
}

void MenuEntryScreen::showChosenSlot()
{
    std::optional<MealSlot> slot;
    if (m_day)
        slot = MealSlot{*m_day, std::max(0, m_meals->checkedId()),
                        std::max(0, m_targets->checkedId())};
    // A slot with nothing read shows as default-constructed Contents, which empties the name and
    // counts.
    showSlot(slot, slot ? MealSlots::read(menuTables(), *slot) : std::nullopt);
}

void MenuEntryScreen::showSlot(const std::optional<MealSlot>& slot,
                               const std::optional<MealSlots::Contents>& shown)
{
    m_slot = slot;
    const MealSlots::Contents contents = shown.value_or(MealSlots::Contents{});
    m_menuName->setText(contents.kondateMei);
    parts::showNumber(m_counts[0], contents.counts.ninzu);
    parts::showNumber(m_counts[1], contents.counts.ninzu2);
    parts::showNumber(m_counts[2], contents.counts.ninzu3);
    parts::showNumber(m_counts[3], contents.counts.ninzu4);
    m_dishes->showSlot(slot);
}

void MenuEntryScreen::mealTypeChosen(int k1)
{
    // Returns before anything is read when no slot is shown or the dish lines cannot be posted.
    if (!m_slot || !m_dishes->post())
        return;
    // Head counts typed once carry over to the day's other meals while
    // those are still empty.
    const std::optional<MealSlots::Contents> contents =
        MealSlots::changeMealType(menuTables(), *m_slot, typedCounts(), k1);
    if (!contents)
        return; // a day without meal slots: nothing happens
    // The new slot keeps the day and target group of the old one and takes the chosen meal type.
    showSlot(MealSlot{m_slot->kondateId, k1, m_slot->k2}, contents);
}

void MenuEntryScreen::targetGroupChosen(int)
{
    if (!m_dishes->post())
        return;
    // A meal-type change hands the typed counts to changeMealType; a target-group change stores
    // them into the slot being left instead.
    storeCounts();
    showTargetPanels();
    showChosenSlot();
}

void MenuEntryScreen::showTargetPanels()
{
    // Button id 1 is the under-three group, which hides the staff counts and shows the under-three
    // panel.
    const bool underThree = m_targets->checkedId() == 1;
    m_staffPanel->setVisible(!underThree);
    m_underThree->setVisible(underThree);
}

void MenuEntryScreen::refreshMenuName()
{
    if (!m_slot)
        return;
    // Only the name is re-read, so counts typed but not yet stored stay in their fields.
    if (const std::optional<MealSlots::Contents> contents = MealSlots::read(menuTables(), *m_slot))
        m_menuName->setText(contents->kondateMei);
}

menu::HeadCounts MenuEntryScreen::typedCounts() const
{
    // An empty field becomes an empty count, not zero.
    return {parts::numberIn(m_counts[0]), parts::numberIn(m_counts[1]),
            parts::numberIn(m_counts[2]), parts::numberIn(m_counts[3])};
}

void MenuEntryScreen::storeCounts()
{
    // Nothing is stored before openTables or after done, when no slot is shown, or when the slot
    // has no row.
    if (m_open && m_slot && MealSlots::exists(menuTables(), *m_slot))
        MealSlots::storeHeadCounts(menuTables(), *m_slot, typedCounts());
}

void MenuEntryScreen::countEntered(int i)
{
    storeCounts();
    // Enter moves from count 0 to 1, 2, 3 and then to the dish entry. With the staff panel hidden,
    // it goes from count 1 straight to the dish entry.
    if (i == 1 && m_staffPanel->isHidden())
        m_dishes->dishEdit()->setFocus();
    else if (i == 3)
        m_dishes->dishEdit()->setFocus();
    else
        m_counts[i + 1]->setFocus();
}

void MenuEntryScreen::setNewRegistration(bool on)
{
    // Only turning the mode on forces the write panel visible; turning it off leaves that panel as
    // it is.
    m_newRegistration = on;
    m_printPanel->setVisible(!on);
    m_copy->setVisible(on);
    if (on)
        m_writePanel->show();
}

void MenuEntryScreen::tabChosen(int index)
{
    // The header's commands act on the menu, not on the calculation.
    m_writePanel->setVisible(index == 0);
    m_printPanel->setVisible(index == 0);
}

void MenuEntryScreen::copyMenu()
{
    if (!m_day || !m_dishes->post())
        return;
    storeCounts();
    // A null m_childPrompter makes the dialog use its own message boxes.
    MenuCopyDialog dialog(menuTables(), *m_day, m_childPrompter, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A copied day is shown from slot (0,0), with the reset kept from opening slots along the way.
    m_settingChoices = true;
    m_meals->button(0)->setChecked(true);
    m_targets->button(0)->setChecked(true);
    m_settingChoices = false;
    showTargetPanels();
    showDay(m_day);
}

void MenuEntryScreen::writeMenu()
{
    if (!m_dishes->post())
        return;
    storeCounts();
    const QString dish = m_dishes->currentDish();
    // When no slot is shown, a default-constructed MealSlot goes to MenuDays::writeMenu.
    if (!MenuDays::writeMenu(menuTables(), m_slot.value_or(MealSlot{}), dish, *m_prompter))
        return;
    // A successful write ends new-registration mode, which shows the print panel and hides the
    // copy button.
    setNewRegistration(false);
    // The tidy-up may have taken lines of the slot shown.
    m_dishes->reloadDishes(dish);
}

void MenuEntryScreen::deleteMenu()
{
    if (m_day && m_dishes->post()) {
        storeCounts();
        if (MenuDays::deleteMenu(menuTables(), *m_day, *m_prompter)) {
            setNewRegistration(false);
            showDay(MenuDays::lastDay(menuTables()));
        }
    }
    // This check runs whether or not a delete happened, so the page disables whenever no day is
    // left.
    if (!MenuDays::hasDays(menuTables()))
        m_entryPage->setEnabled(false);
}

void MenuEntryScreen::print()
{
    // The button stays disabled while the print screen is open.
    m_print->setEnabled(false);
    chooseTypedDate();
    masters::DataModule& dm = masters::dataModule();
    // The print screen is handed its inputs through the data module. So the percent is stored and
    // PM7 is re-read from the ahm settings row, then the pending lines, counts, date and day id (0
    // for none) are put there before it opens.
    m_underThree->storePercent();
    dm.CurPM7 = masters::SettingsRow(settings()).value(u"PM7"_s).toInt();
    m_dishes->post();
    storeCounts();
    dm.CurKijitu = m_date->date();
    dm.CurKondate_ID = m_day.value_or(0);
    {
        // The inner block destroys the print screen before the button is enabled again.
        PrintMenuScreen screen(this);
        screen.exec();
    }
    m_print->setEnabled(true);
}

void MenuEntryScreen::copyToUnderThree()
{
    if (!m_slot || !m_dishes->post())
        return;
    // When the panel's copy returns false, the name and dish lines are not reloaded.
    if (!m_underThree->copy(m_slot->kondateId, m_slot->k1))
        return;
    refreshMenuName();
    m_dishes->reloadDishes();
}

} // namespace menuscreens
