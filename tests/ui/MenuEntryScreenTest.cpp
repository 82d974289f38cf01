#include "ui/ModalDriver.h"
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "menu/FoodLines.h"
#include "menu/MenuDays.h"
#include "menu/MenuDishes.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "ui/masters/DishMasterScreen.h"
#include "ui/masters/FoodMasterScreen.h"
#include "ui/menu/MenuCopyDialog.h"
#include "ui/menu/MenuEntryScreen.h"
#include "ui/menu/PrintMenuScreen.h"
#include "ui/menu/SlotDishesPanel.h"
#include "ui/widgets/CodeSelectionDialog.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/NameSelectionDialog.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SelectionDialogs.h"
#include "ui/widgets/SqlGridModel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using menu::MenuDays;
using menuscreens::MenuEntryScreen;
using store::Answer;

namespace {

// Foods, three dishes with their recipes, three meal types and the two
// target groups, with the selection dialogs start-up creates.
//   1101 ご飯    10 コメ 50 / 42.5
//   2101 味噌汁  10 トウフ 30 / 25, 20 ミソ 8 / (none)
//   3201 おひたし 10 ホウレンソウ 40 / 34
class MenuEntry : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        folder.setMealTypes({u"昼食"_s, u"おやつ"_s, u"夕食"_s});
        folder.setTargetGroups({u"３歳以上児"_s, u"３歳未満児"_s});
        openData();
        sql("INSERT INTO SyokuM (Syoku_ID, SyokuMei) VALUES ('01083', 'コメ　精白米'), "
            "('04032', 'トウフ　木綿'), ('17045', 'ミソ　淡色辛'), ('09045', 'ワカメ　乾'), "
            "('06267', 'ホウレンソウ　葉　生')");
        sql("INSERT INTO RyoriM VALUES ('1101', 'ご飯'), ('2101', '味噌汁'), ('3201', 'おひたし')");
        sql("INSERT INTO RyoriD VALUES ('1101', 10, '01083', 50, 42.5), "
            "('2101', 10, '04032', 30, 25), ('2101', 20, '17045', 8, NULL), "
            "('3201', 10, '06267', 40, 34)");
    }

    QSqlDatabase db() const { return dm.session().aaa(); }
    void sql(const char* text, const QVariantList& args = {}) const
    {
        store::Sql::exec(db(), QString::fromUtf8(text), args);
    }
    // Every row of a query, its values joined by "|" (NULL as "-").
    QStringList rows(const char* text, const QVariantList& args = {}) const
    {
        QStringList out;
        QSqlQuery q = store::Sql::exec(db(), QString::fromUtf8(text), args);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? u"-"_s : q.value(i).toString());
            out << fields.join(u'|');
        }
        return out;
    }
    int day(const QDate& date) const { return MenuDays::createDay(db(), date); }

    // The screen as the user has it: shown and active, so that the focus
    // moves as it does at the desk.
    void open(MenuEntryScreen& screen) const
    {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // The keyboard: keys go where the focus is.
    static QWidget* focus() { return QApplication::focusWidget(); }
    // After a dialog the screen is active again (the offscreen platform
    // has no window manager to do it), with the focus where it was left.
    static bool focusReturnsTo(QWidget* widget)
    {
        QWidget* screen = widget->window();
        screen->activateWindow();
        return QTest::qWaitForWindowActive(screen) &&
               QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
    }
    static void press(Qt::Key key) { QTest::keyClick(focus(), key); }
    // Each key to the focus of its moment: the first key into a cell opens
    // the cell's editor, which takes the rest.
    static void typeKeys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(focus(), QString(c));
    }
    static void typeJapanese(const QString& text) { commitText(focus(), text); }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static QString cell(const widgets::SqlGridModel* model, int row, int column)
    {
        return model->index(row, column).data().toString();
    }

    store::ScriptedPrompter prompter{{Answer::Yes}};
    widgets::SelectionDialogs dialogs;
    ModalDriver driver;
};

} // namespace

// A day typed from the keyboard alone: the date and Enter, Yes to the
// registration, the head counts with Enter, a dish by code and one by name,
// a food by name, and the quantities typed into the grid.
TEST_F(MenuEntry, ADayIsEnteredWithTheKeyboardAlone)
{
    MenuEntryScreen screen(&prompter);
    open(screen);
    EXPECT_EQ(screen.windowTitle(), u"献立入力"_s);
    EXPECT_EQ(screen.tabs()->tabText(0), u"献立作成"_s);
    EXPECT_EQ(screen.tabs()->tabText(1), u"栄養価の試算"_s);
    EXPECT_FALSE(screen.entryPage()->isEnabled()); // no menu day yet
    EXPECT_FALSE(screen.copyButton()->isVisible());
    EXPECT_TRUE(screen.printPanel()->isVisible());
    EXPECT_EQ(screen.weekdayBox()->text(), u"  "_s);
    EXPECT_EQ(screen.mealChoice()->button(1)->text(), u"おやつ"_s);
    EXPECT_EQ(screen.targetChoice()->button(1)->text(), u"３歳未満児"_s);

    screen.dateField()->edit()->setFocus();
    EXPECT_TRUE(screen.refreshButton()->isEnabled());
    typeKeys(u"2025/06/10"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(prompter.shown(), QStringList{MenuDays::registerQuestion()});
    EXPECT_TRUE(screen.isNewRegistration());
    EXPECT_TRUE(screen.copyButton()->isVisible());
    EXPECT_FALSE(screen.printPanel()->isVisible());
    EXPECT_TRUE(screen.writePanel()->isVisible());
    EXPECT_TRUE(screen.entryPage()->isEnabled());
    EXPECT_EQ(screen.weekdayBox()->text(), u"(火)"_s);
    EXPECT_EQ(focus(), screen.countEdit(0));

    for (const char* count : {"20", "19", "3", "1"}) {
        typeKeys(QString::fromLatin1(count));
        press(Qt::Key_Return);
    }
    menuscreens::SlotDishesPanel* dishes = screen.dishes();
    EXPECT_EQ(focus(), dishes->dishEdit());

    QStringList offered;
    driver.expect<widgets::CodeSelectionDialog>([&](widgets::CodeSelectionDialog* d) {
        offered << d->currentCode();
        enter(d->list());
    });
    typeKeys(u"1101"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(focusReturnsTo(dishes->dishEdit()));
    driver.expect<widgets::NameSelectionDialog>([&](widgets::NameSelectionDialog* d) {
        offered << d->currentCode();
        enter(d->list());
    });
    typeJapanese(u"味噌"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(focusReturnsTo(dishes->dishEdit()));
    EXPECT_TRUE(dishes->dishEdit()->text().isEmpty());
    EXPECT_EQ(dishes->currentDish(), u"2101"_s);
    EXPECT_EQ(screen.menuNameEdit()->text(), u"ご飯,味噌汁,"_s);

    press(Qt::Key_Right);
    EXPECT_EQ(focus(), dishes->foodEdit());
    driver.expect<widgets::NameSelectionDialog>([&](widgets::NameSelectionDialog* d) {
        offered << d->currentCode();
        enter(d->list());
    });
    typeJapanese(u"わかめ"_s); // found as ワカメ
    press(Qt::Key_Return);
    ASSERT_TRUE(focusReturnsTo(dishes->foodEdit()));
    EXPECT_EQ(offered, (QStringList{u"1101"_s, u"2101"_s, u"09045"_s}));

    // Enter on the empty field goes to the grid, on the new line's quantity.
    press(Qt::Key_Return);
    widgets::DataGrid* grid = dishes->lineGrid();
    const int quantity = dishes->lineColumn(u"Suryo"_s);
    EXPECT_EQ(focus(), grid);
    EXPECT_EQ(grid->currentIndex(), dishes->lineModel()->index(2, quantity));
    typeKeys(u"1.5"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    typeKeys(u"28.5"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), dishes->lineModel()->index(1, quantity));
    typeKeys(u"7.3"_s);
    press(Qt::Key_Return);
    // Left walks back over the name, the code and SNo, and from SNo to the dishes.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Left);
    EXPECT_EQ(focus(), dishes->dishGrid());
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());

    QTest::mouseClick(screen.writeButton(), Qt::LeftButton);
    EXPECT_FALSE(screen.isNewRegistration());
    EXPECT_TRUE(screen.printPanel()->isVisible());
    EXPECT_FALSE(screen.copyButton()->isVisible());

    EXPECT_EQ(rows("SELECT K1, K2, kondateMei, Ninzu, Ninzu2, Ninzu3, Ninzu4 FROM kondateM2 "
                   "ORDER BY K1, K2"),
              (QStringList{u"0|0|ご飯,味噌汁,|20|19|3|1"_s, u"0|1|-|-|-|-|-"_s, u"1|0|-|-|-|-|-"_s,
                           u"1|1|-|-|-|-|-"_s, u"2|0|-|-|-|-|-"_s, u"2|1|-|-|-|-|-"_s}));
    EXPECT_EQ(rows("SELECT K1, K2, Ryori_ID FROM kondateM3 ORDER BY 3"),
              (QStringList{u"0|0|1101"_s, u"0|0|2101"_s}));
    EXPECT_EQ(rows("SELECT Ryori_ID, SubNo, Syoku_ID, Suryo FROM kondateD ORDER BY 1, 2"),
              (QStringList{u"1101|10|01083|50"_s, u"2101|10|04032|28.5"_s, u"2101|20|17045|7.3"_s,
                           u"2101|30|09045|1.5"_s}));
    EXPECT_EQ(rows("SELECT kijitu FROM kondateM"), QStringList{u"2025-06-10"_s});
}

// Head counts typed once go to the day's other meals where those are still
// empty, and for the over-threes only the staff and inspection counts too;
// changing the target group carries nothing over.
TEST_F(MenuEntry, HeadCountsCarryOverWhenTheMealTypeChanges)
{
    const int d = day(QDate(2025, 6, 10));
    sql("UPDATE kondateM2 SET Ninzu=15 WHERE kondate_ID=? AND K1=1 AND K2=0", {d});
    MenuEntryScreen screen(&prompter);
    open(screen);
    ASSERT_EQ(screen.currentSlot(), (menu::MealSlot{d, 0, 0}));
    const QStringList typed{u"20"_s, u"19"_s, u"3"_s, u"1"_s};
    for (int i = 0; i < 4; ++i)
        screen.countEdit(i)->setText(typed[i]);

    screen.mealChoice()->button(1)->click();
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{d, 1, 0}));
    QStringList shown;
    for (int i = 0; i < 4; ++i)
        shown << screen.countEdit(i)->text();
    EXPECT_EQ(shown, (QStringList{u"15"_s, u"19"_s, u"3"_s, u"1"_s}));

    screen.targetChoice()->button(1)->click();
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{d, 1, 1}));
    EXPECT_TRUE(screen.countEdit(0)->text().isEmpty());
    EXPECT_FALSE(screen.staffPanel()->isVisible());
    EXPECT_TRUE(screen.underThreePanel()->isVisible());
    screen.countEdit(0)->setText(u"12"_s);
    screen.countEdit(1)->setText(u"11"_s);
    screen.mealChoice()->button(2)->click();

    EXPECT_EQ(rows("SELECT K1, K2, Ninzu, Ninzu2, Ninzu3, Ninzu4 FROM kondateM2 ORDER BY K1, K2"),
              (QStringList{u"0|0|20|19|3|1"_s, u"0|1|-|-|-|-"_s, u"1|0|15|19|3|1"_s,
                           u"1|1|12|11|-|-"_s, u"2|0|-|-|-|-"_s, u"2|1|12|11|-|-"_s}));
}

// Enter and the arrows between the fields and grids of the entry tab.
TEST_F(MenuEntry, EnterAndArrowPaths)
{
    const int d = day(QDate(2025, 6, 10));
    menu::MenuDishes::addDish(db(), {d, 0, 0}, u"2101"_s);
    MenuEntryScreen screen(&prompter);
    open(screen);
    menuscreens::SlotDishesPanel* dishes = screen.dishes();
    EXPECT_FALSE(dishes->dishButtons()->isVisible());
    EXPECT_FALSE(dishes->foodButtons()->isVisible());

    const struct {
        int target;
        int from;
        QWidget* to;
    } counts[] = {{0, 0, screen.countEdit(1)},
                  {0, 1, screen.countEdit(2)},
                  {0, 2, screen.countEdit(3)},
                  {0, 3, dishes->dishEdit()},
                  {1, 1, dishes->dishEdit()}}; // no staff counts for the under-threes
    for (const auto& c : counts) {
        screen.targetChoice()->button(c.target)->click();
        screen.countEdit(c.from)->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(focus(), c.to) << c.target << ' ' << c.from;
    }
    screen.targetChoice()->button(0)->click();

    dishes->dishEdit()->setFocus();
    press(Qt::Key_Right);
    EXPECT_EQ(focus(), dishes->foodEdit());
    press(Qt::Key_Left);
    EXPECT_EQ(focus(), dishes->dishEdit());
    typeKeys(u"2101"_s);
    driver.expect<widgets::CodeSelectionDialog>(
        [&](widgets::CodeSelectionDialog* d) { enter(d->list()); });
    press(Qt::Key_Return);
    EXPECT_EQ(prompter.shown().last(), menu::MenuDishes::duplicateMessage());
    ASSERT_TRUE(focusReturnsTo(dishes->dishEdit()));

    dishes->foodEdit()->setFocus();
    press(Qt::Key_Return);
    widgets::DataGrid* grid = dishes->lineGrid();
    widgets::SqlGridModel* model = dishes->lineModel();
    const int quantity = dishes->lineColumn(u"Suryo"_s);
    EXPECT_EQ(focus(), grid);
    EXPECT_EQ(grid->currentIndex(), model->index(0, quantity));
    EXPECT_TRUE(dishes->foodButtons()->isVisible());
    EXPECT_FALSE(dishes->dishButtons()->isVisible());
    typeKeys(u"-1e2.345"_s); // grams with one decimal: no sign, exponent or second decimal
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), model->index(1, quantity));
    EXPECT_EQ(rows("SELECT Suryo FROM kondateD WHERE SubNo=10"), QStringList{u"12.3"_s});
    press(Qt::Key_Return); // the last line: Enter stays
    press(Qt::Key_Down);   // and Down starts no new line
    EXPECT_EQ(grid->currentIndex(), model->index(1, quantity));
    EXPECT_EQ(model->rowCount(), 2);
    grid->setCurrentIndex(model->index(1, dishes->lineColumn(u"SubNo"_s)));
    press(Qt::Key_Left);
    EXPECT_EQ(focus(), dishes->dishGrid());
    EXPECT_EQ(dishes->dishGrid()->currentIndex().column(),
              dishes->dishModel()->column(u"Ryori_ID"_s));
    EXPECT_TRUE(dishes->dishButtons()->isVisible());
    EXPECT_FALSE(dishes->foodButtons()->isVisible());
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// Choosing a date: an existing one shows the slot the choices select; a new
// one answered No creates nothing and the screen stays on its day.
TEST_F(MenuEntry, TypedDatesShowOrRegisterADay)
{
    const int first = day(QDate(2025, 6, 9));
    const int last = day(QDate(2025, 6, 10));
    MenuEntryScreen screen(&prompter);
    open(screen);
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{last, 0, 0}));
    screen.mealChoice()->button(2)->click();
    screen.targetChoice()->button(1)->click();

    screen.dateField()->setDate(QDate(2025, 6, 9));
    enter(screen.dateField()->edit());
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{first, 2, 1}));
    EXPECT_EQ(screen.weekdayBox()->text(), u"(月)"_s);
    EXPECT_EQ(focus(), screen.countEdit(0));
    EXPECT_TRUE(prompter.shown().isEmpty());

    prompter = store::ScriptedPrompter({Answer::No});
    screen.dateField()->setDate(QDate(2025, 7, 1));
    enter(screen.dateField()->edit());
    EXPECT_EQ(prompter.shown(), QStringList{MenuDays::registerQuestion()});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM kondateM"), QStringList{u"2"_s});
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{first, 2, 1}));
    EXPECT_EQ(screen.dateField()->date(), QDate(2025, 6, 9));
    EXPECT_FALSE(screen.isNewRegistration());

    // A date from the calendar, and "画面更新" on the date typed.
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            if (auto* calendar = popup->findChild<QCalendarWidget*>())
                emit calendar->clicked(QDate(2025, 6, 10));
    });
    screen.dateField()->calendarButton()->click();
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{last, 2, 1}));
    screen.dateField()->edit()->setFocus();
    screen.dateField()->setDate(QDate(2025, 6, 9));
    ASSERT_TRUE(screen.refreshButton()->isEnabled());
    screen.refreshButton()->click();
    EXPECT_FALSE(screen.refreshButton()->isEnabled());
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{first, 2, 1}));

    // The navigator walks the days in date order.
    screen.navigator()->button(widgets::RecordNavigator::Button::Next)->click();
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{last, 2, 1}));
    screen.navigator()->button(widgets::RecordNavigator::Button::First)->click();
    EXPECT_EQ(screen.dateField()->date(), QDate(2025, 6, 9));
}

// 献立書込 is refused while the current dish has no food lines; otherwise it
// tidies the whole day: lines without a food or without their dish go, in
// every slot.
TEST_F(MenuEntry, WriteMenuRefusesAnEmptyDishAndTidiesTheDay)
{
    MenuEntryScreen screen(&prompter);
    open(screen);
    screen.dateField()->setDate(QDate(2025, 6, 10));
    enter(screen.dateField()->edit());
    ASSERT_TRUE(screen.isNewRegistration());
    const int d = screen.currentSlot()->kondateId;

    screen.writeButton()->click();
    EXPECT_EQ(prompter.shown().last(), MenuDays::incompleteMessage());
    EXPECT_TRUE(screen.isNewRegistration());
    EXPECT_FALSE(screen.printPanel()->isVisible());

    // A dish whose only line is removed leaves the grid empty: refused too.
    menuscreens::SlotDishesPanel* dishes = screen.dishes();
    driver.expect<widgets::CodeSelectionDialog>(
        [&](widgets::CodeSelectionDialog* dlg) { enter(dlg->list()); });
    dishes->dishEdit()->setText(u"3201"_s);
    enter(dishes->dishEdit());
    ASSERT_EQ(dishes->lineModel()->rowCount(), 1);
    dishes->foodMenu()->actions().at(1)->trigger(); // 食品の削除
    EXPECT_EQ(prompter.shown().last(), menu::FoodLines::deleteQuestion());
    EXPECT_EQ(dishes->lineModel()->rowCount(), 0);
    screen.writeButton()->click();
    EXPECT_EQ(prompter.shown().last(), MenuDays::incompleteMessage());

    // Lines left behind in other slots of the day.
    sql("INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo) VALUES "
        "(?, 1, 1, '9999', 10, '01083', 5), (?, 2, 0, '3201', 10, NULL, 5)",
        {d, d});
    sql("INSERT INTO kondateM3 VALUES (?, 2, 0, '3201')", {d});
    dishes->dishMenu()->actions().at(2)->trigger(); // 料理の削除
    EXPECT_EQ(prompter.shown().last(), menu::MenuDishes::deleteQuestion());
    driver.expect<widgets::CodeSelectionDialog>(
        [&](widgets::CodeSelectionDialog* dlg) { enter(dlg->list()); });
    dishes->dishEdit()->setText(u"1101"_s);
    enter(dishes->dishEdit());
    screen.writeButton()->click();
    EXPECT_FALSE(screen.isNewRegistration());
    EXPECT_TRUE(screen.printPanel()->isVisible());
    EXPECT_EQ(rows("SELECT K1, K2, Ryori_ID, SubNo FROM kondateD ORDER BY 1, 2"),
              QStringList{u"0|0|1101|10"_s});
    EXPECT_EQ(rows("SELECT kondateMei FROM kondateM2 WHERE K1=0 AND K2=0"),
              QStringList{u"ご飯,"_s});
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// 献立削除 asks first; Yes takes the day with everything on it and shows the
// last day left; with none left the entry tab is disabled.
TEST_F(MenuEntry, DeleteMenuRemovesTheDayWithItsSlotsDishesAndLines)
{
    const int kept = day(QDate(2025, 6, 9));
    const int gone = day(QDate(2025, 6, 10));
    for (int d : {kept, gone})
        menu::MenuDishes::addDish(db(), {d, 0, 0}, u"2101"_s);
    MenuEntryScreen screen(&prompter);
    open(screen);

    prompter = store::ScriptedPrompter({Answer::No});
    screen.deleteButton()->click();
    EXPECT_EQ(prompter.shown(), QStringList{MenuDays::deleteQuestion()});
    EXPECT_EQ(screen.currentSlot()->kondateId, gone);

    prompter = store::ScriptedPrompter({Answer::Yes});
    screen.deleteButton()->click();
    const char* counts = "SELECT (SELECT COUNT(*) FROM kondateM WHERE Kondate_ID=?) || '/' || "
                         "(SELECT COUNT(*) FROM kondateM2 WHERE kondate_ID=?) || '/' || "
                         "(SELECT COUNT(*) FROM kondateM3 WHERE kondate_ID=?) || '/' || "
                         "(SELECT COUNT(*) FROM kondateD WHERE kondate_ID=?)";
    EXPECT_EQ(rows(counts, {gone, gone, gone, gone}), QStringList{u"0/0/0/0"_s});
    EXPECT_EQ(rows(counts, {kept, kept, kept, kept}), QStringList{u"1/6/1/2"_s});
    EXPECT_EQ(screen.currentSlot()->kondateId, kept);
    EXPECT_EQ(screen.dateField()->date(), QDate(2025, 6, 9));
    EXPECT_TRUE(screen.entryPage()->isEnabled());

    screen.deleteButton()->click();
    EXPECT_FALSE(screen.currentSlot());
    EXPECT_TRUE(screen.dateField()->isEmpty());
    EXPECT_FALSE(screen.entryPage()->isEnabled());
}

// The under-three panel: "複写" scales the over-three slot by the
// percentage; the choice goes back to HeadM.PM8 on closing, and rows of no
// menu day are removed then.
TEST_F(MenuEntry, UnderThreeCopyAndClosing)
{
    const int d = day(QDate(2025, 6, 10));
    menu::MenuDishes::addDish(db(), {d, 0, 0}, u"2101"_s);
    sql("UPDATE kondateD SET Suryo=33 WHERE kondate_ID=? AND K2=0 AND SubNo=10", {d});
    sql("INSERT INTO kondateM3 VALUES (0, 0, 0, '1101')");
    MenuEntryScreen screen(&prompter);
    open(screen);
    EXPECT_EQ(screen.percentEdit()->text(), u"85"_s); // PM7 was empty
    EXPECT_EQ(screen.quantityChoice()->checkedId(), 1);
    EXPECT_FALSE(screen.underThreePanel()->isVisible());

    screen.targetChoice()->button(1)->click();
    EXPECT_TRUE(screen.percentEdit()->isVisible());
    screen.underThreeCopyButton()->click();
    EXPECT_EQ(rows("SELECT Ryori_ID, SubNo, Suryo FROM kondateD WHERE K2=1 ORDER BY 1, 2"),
              (QStringList{u"2101|10|28.1"_s, u"2101|20|6.8"_s}));
    EXPECT_EQ(screen.menuNameEdit()->text(), u"味噌汁,"_s);
    EXPECT_EQ(screen.dishes()->lineModel()->rowCount(), 2);

    screen.quantityChoice()->button(0)->click();
    EXPECT_FALSE(screen.percentEdit()->isVisible());
    screen.closeButton()->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(folder.settingsValue(u"SELECT PM8 || '/' || PM7 FROM HeadM"_s).toString(), u"0/85"_s);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM kondateM3 WHERE kondate_ID=0"), QStringList{u"0"_s});
}

// "印　刷" hands the date, the day and the percentage to the reports and
// opens the print menu; the trial calculation tab hides both button panels.
TEST_F(MenuEntry, PrintHandsTheDayToThePrintMenu)
{
    const int d = day(QDate(2025, 6, 10));
    MenuEntryScreen screen(&prompter);
    open(screen);
    screen.targetChoice()->button(1)->click();
    screen.percentEdit()->setText(u"80"_s);

    bool opened = false;
    driver.expect<menuscreens::PrintMenuScreen>([&](menuscreens::PrintMenuScreen* p) {
        opened = true;
        EXPECT_FALSE(screen.printButton()->isEnabled());
        p->accept();
    });
    screen.printButton()->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(screen.printButton()->isEnabled());
    EXPECT_EQ(dm.CurKijitu, QDate(2025, 6, 10));
    EXPECT_EQ(dm.CurKondate_ID, d);
    EXPECT_EQ(dm.CurPM7, 80);

    screen.tabs()->setCurrentIndex(1);
    EXPECT_FALSE(screen.printPanel()->isVisible());
    EXPECT_FALSE(screen.writePanel()->isVisible());
    screen.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(screen.printPanel()->isVisible());
    EXPECT_TRUE(screen.writePanel()->isVisible());
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// "複  写" of new-registration mode copies an earlier day onto the new one
// and shows its first slot.
TEST_F(MenuEntry, CopyFillsTheNewDayFromAnEarlierOne)
{
    const int earlier = day(QDate(2025, 6, 9));
    menu::MenuDishes::addDish(db(), {earlier, 0, 0}, u"2101"_s);
    MenuEntryScreen screen(&prompter);
    open(screen);
    screen.mealChoice()->button(1)->click();
    screen.dateField()->setDate(QDate(2025, 6, 10));
    enter(screen.dateField()->edit());
    ASSERT_TRUE(screen.copyButton()->isVisible());
    const int added = screen.currentSlot()->kondateId;

    driver.expect<menuscreens::MenuCopyDialog>([&](menuscreens::MenuCopyDialog* d) {
        for (int row = 0; row < d->list()->rowCount(); ++row)
            if (d->list()->item(row, 0)->data(Qt::UserRole).toInt() == earlier)
                d->list()->selectRow(row);
        d->selectButton()->click();
    });
    screen.copyButton()->click();
    EXPECT_EQ(screen.currentSlot(), (menu::MealSlot{added, 0, 0}));
    EXPECT_EQ(screen.menuNameEdit()->text(), u"味噌汁,"_s);
    EXPECT_EQ(screen.dishes()->lineModel()->rowCount(), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM kondateD WHERE kondate_ID=?", {added}),
              QStringList{u"2"_s});
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// The dish and food masters open at the codes the cursor stands on;
// "料理マスタの書換" puts the slot's lines into the recipe after Yes.
TEST_F(MenuEntry, DishAndFoodMastersFromTheCurrentLines)
{
    const int d = day(QDate(2025, 6, 10));
    menu::MenuDishes::addDish(db(), {d, 0, 1}, u"2101"_s);
    menu::FoodLines::setQuantity(db(), {d, 0, 1}, u"2101"_s, 20, 6.5);
    MenuEntryScreen screen(&prompter);
    open(screen);
    screen.targetChoice()->button(1)->click();
    menuscreens::SlotDishesPanel* dishes = screen.dishes();
    dishes->lineGrid()->setCurrentIndex(
        dishes->lineModel()->index(1, dishes->lineColumn(u"Suryo"_s)));

    QStringList at;
    driver.expect<masterscreens::DishMasterScreen>([&](masterscreens::DishMasterScreen* m) {
        at << m->currentDish();
        m->accept();
    });
    dishes->findChild<QPushButton*>(u"EditDishButton"_s)->click();
    driver.expect<masterscreens::FoodMasterScreen>([&](masterscreens::FoodMasterScreen* m) {
        const QModelIndex current = m->grid()->currentIndex();
        at << m->model()->index(current.row(), m->model()->column(u"Syoku_ID"_s)).data().toString();
        m->accept();
    });
    dishes->findChild<QPushButton*>(u"EditFoodButton"_s)->click();
    EXPECT_EQ(at, (QStringList{u"2101"_s, u"17045"_s}));
    EXPECT_EQ(driver.unexpected(), QStringList());

    dishes->findChild<QPushButton*>(u"RewriteDishButton"_s)->click();
    EXPECT_EQ(prompter.shown().last(), menu::MenuDishes::rewriteQuestion());
    EXPECT_EQ(rows("SELECT SubNo, Syoku_ID, Suryo1, Suryo2 FROM RyoriD WHERE Ryori_ID='2101' "
                   "ORDER BY SubNo"),
              (QStringList{u"10|04032|-|25"_s, u"20|17045|-|6.5"_s}));
}

// Foods typed by code (full-width digits too) go to the end of the current
// dish; "0" is no code and finds no name; with no dish nothing is stored.
TEST_F(MenuEntry, FoodsTypedByCodeJoinTheCurrentDish)
{
    const int d = day(QDate(2025, 6, 10));
    menu::MenuDishes::addDish(db(), {d, 0, 0}, u"2101"_s);
    MenuEntryScreen screen(&prompter);
    open(screen);
    menuscreens::SlotDishesPanel* dishes = screen.dishes();
    QLineEdit* food = dishes->foodEdit();
    QStringList offered;
    driver.expect<widgets::CodeSelectionDialog>([&](widgets::CodeSelectionDialog* dlg) {
        offered << dlg->currentCode();
        enter(dlg->list());
    });
    commitText(food, u"０９０４５"_s);
    enter(food);
    food->setText(u"0"_s);
    enter(food);
    EXPECT_TRUE(food->text().isEmpty());
    EXPECT_EQ(offered, QStringList{u"09045"_s});
    EXPECT_EQ(rows("SELECT SubNo, Syoku_ID, Suryo FROM kondateD ORDER BY SubNo"),
              (QStringList{u"10|04032|30"_s, u"20|17045|8"_s, u"30|09045|-"_s}));
    EXPECT_EQ(dishes->currentLine(), 30);

    screen.mealChoice()->button(1)->click(); // a slot without dishes
    driver.expect<widgets::CodeSelectionDialog>(
        [&](widgets::CodeSelectionDialog* dlg) { enter(dlg->list()); });
    food->setText(u"06267"_s);
    enter(food);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM kondateD"), QStringList{u"3"_s});
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
}
