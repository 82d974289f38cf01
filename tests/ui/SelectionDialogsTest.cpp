/*
 * Checks the food and dish selection dialogs owned by SelectionDialogs, with a ModalDriver playing
 * the user. Each test queues driver steps, then calls a SelectionDialogs method that shows a
 * dialog modally. The driver acts inside that modal run and usually ends it with the key or click
 * that closes the dialog. Tests then compare the returned Choice and what the steps recorded in
 * seen. pending() at 0 shows every step ran, and an empty unexpected() shows no other modal window
 * came up.
 */
#include "ui/ModalDriver.h"
#include "ui/SampleFoods.h"
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "ui/widgets/CodeSelectionDialog.h"
#include "ui/widgets/NameSelectionDialog.h"
#include "ui/widgets/SelectionDialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using widgets::CodeSelectionDialog;
using widgets::NameSelectionDialog;
using widgets::SelectionDialog;

namespace {

// A few foods and dishes, and the dialogs as start-up creates them.
class SelectionDialogs : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        openData();
        // Six foods; among them three pork cuts, two of them ロース.
        addSampleFoods(folder);
        const char* dishes[][2] = {{"1101", "カレーライス"},
                                   {"1102", "ハヤシライス"},
                                   {"2101", "ミソシル"},
                                   {"3301", "かぼちゃの煮物"}};
        for (const auto& d : dishes)
            folder.dataSql(u"INSERT INTO RyoriM VALUES (?, ?)"_s,
                           {QString::fromUtf8(d[0]), QString::fromUtf8(d[1])});
    }
    static void type(QWidget* w, const char* keys)
    {
        // Types the Latin-1 text one key at a time, so each digit is handled on its own.
        QTest::keyClicks(w, QString::fromLatin1(keys));
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // The single click makes the row current, then the double-click at the centre of column 1
    // chooses it.
    static void doubleClickRow(SelectionDialog* d, int row)
    {
        QTableView* list = d->list();
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // A fresh set of dialogs per test, built the way start-up builds them.
    widgets::SelectionDialogs dialogs;
    // Its timer starts at construction and checks for a new modal window every 5 ms.
    ModalDriver driver;
};

} // namespace

TEST_F(SelectionDialogs, CaptionsNotesAndTitles)
{
    const struct {
        SelectionDialog* dialog;
        const char* caption;
        const char* code;
        const char* name;
    } cases[] = {
        {&dialogs.foodCodeDialog(), "食品選択", "Syoku_ID", "食品名"},
        {&dialogs.foodNameDialog(), "食品選択", "Syoku_ID", "SyokuMei"},
        {&dialogs.dishCodeDialog(), "料理選択", "料理コード", "料理名"},
        {&dialogs.dishNameDialog(), "料理選択", "Ryori_ID", "Ryoriemei"},
    };
    // All four dialogs have no close button and use the same two button captions.
    for (const auto& c : cases) {
        EXPECT_EQ(c.dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_FALSE(c.dialog->windowFlags() & Qt::WindowCloseButtonHint) << c.caption;
        EXPECT_EQ(c.dialog->list()->model()->headerData(0, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.code));
        EXPECT_EQ(c.dialog->list()->model()->headerData(1, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(c.dialog->selectButton()->text(), u"選　択"_s);
        EXPECT_EQ(c.dialog->cancelButton()->text(), u"キャンセル"_s);
    }
    EXPECT_EQ(dialogs.foodCodeDialog().findChild<QLabel*>(u"Note"_s)->text(),
              u"食品ｺｰﾄﾞの一部を入れてエンターキーを押すと直近の食品にジャンプできます。"_s);
    EXPECT_EQ(dialogs.dishCodeDialog().findChild<QLabel*>(u"Note"_s)->text(),
              u"科目ｺｰﾄﾞの一部を入れてエンターキーを押すと直近の科目にジャンプできます。"_s);
}

// Opened on 0101 the list stands on the first code at or after it in text
// order; digits and Enter jump, and Enter without digits chooses.
TEST_F(SelectionDialogs, FoodCodeDialogJumpsByDigitsAndChoosesOnEnter)
{
    QStringList seen;
    driver.expect<CodeSelectionDialog>([&](CodeSelectionDialog* d) {
        // In text order, "0101" sorts after "01002", so the list opens on 06061. SelectKey is
        // empty at that point.
        seen << d->currentCode() << dialogs.SelectKey;
        type(d->list(), "01002");
        // After typing, SelectKey holds "01002", but the cursor has not moved yet.
        seen << dialogs.SelectKey;
        enter(d->list());
        // Enter jumps to 01002 and clears SelectKey.
        seen << d->currentCode() << dialogs.SelectKey;
        type(d->list(), "6");
        enter(d->list()); // 6 sorts after every code: the last one
        seen << d->currentCode();
        QTest::keyClick(d->list(), Qt::Key_Up);
        QTest::keyClick(d->list(), Qt::Key_Space); // foods: other keys do nothing
        enter(d->list());
    });
    // Returns after the step's last Enter has chosen a row and closed the dialog.
    const widgets::Choice choice = dialogs.chooseFoodByCode(u"0101"_s);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(seen,
              (QStringList{u"06061"_s, QString(), u"01002"_s, u"01002"_s, QString(), u"11140"_s}));
    EXPECT_TRUE(choice.shown);
    // Up goes from 11140 to 11124, Space is ignored, and Enter with no digits chooses 11124.
    EXPECT_EQ(choice.code, u"11124"_s);
}

TEST_F(SelectionDialogs, DishCodeDialogMovesDownOnOtherKeysWithoutDigits)
{
    QStringList seen;
    driver.expect<CodeSelectionDialog>([&](CodeSelectionDialog* d) {
        seen << d->currentCode();
        // In the dish list, Space and "a" each move down one row: 1101, then 1102, then 2101.
        QTest::keyClick(d->list(), Qt::Key_Space);
        seen << d->currentCode();
        type(d->list(), "a");
        seen << d->currentCode();
        type(d->list(), "1 ");
        seen << d->currentCode() << dialogs.SelectKey; // digits pending: no move
        enter(d->list());
        // Enter with "1" pending jumps to 1101, the first code at or after "1".
        seen << d->currentCode();
        d->cancelButton()->click();
    });
    const widgets::Choice choice = dialogs.findDish(u"１１"_s); // full width: the code 11
    EXPECT_EQ(seen, (QStringList{u"1101"_s, u"1102"_s, u"2101"_s, u"2101"_s, u"1"_s, u"1101"_s}));
    EXPECT_TRUE(choice.shown);
    // Cancel: the dialog was shown but no code comes back.
    EXPECT_FALSE(choice.code.has_value());
}

TEST_F(SelectionDialogs, FoodNameDialogShowsTheTypedTextAndSearchesAgainOnEnter)
{
    QStringList seen;
    driver.expect<NameSelectionDialog>([&](NameSelectionDialog* d) {
        // Opens with the search text already in the edit and two rows, the two pork ロース cuts, with
        // focus on the list.
        seen << d->searchEdit()->text() << QString::number(d->rows().size());
        EXPECT_EQ(d->focusWidget(), d->list());
        d->searchEdit()->setFocus();
        d->searchEdit()->clear();
        // Each hiragana word matches the katakana name; only ヒレ is pork as well, so one row is
        // left.
        commitText(d->searchEdit(), u"ひれ　ぶた"_s);
        enter(d->searchEdit());
        seen << QString::number(d->rows().size());
        EXPECT_EQ(d->focusWidget(), d->list());
        enter(d->list());
    });
    // SelectKey is set beforehand and is empty again once the dialog returns.
    dialogs.SelectKey = u"ぶた　ろーす"_s;
    const widgets::Choice choice = dialogs.findFood(u"ぶた　ろーす"_s);
    EXPECT_EQ(seen, (QStringList{u"ぶた　ろーす"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(choice.code, u"11140"_s);
    EXPECT_TRUE(dialogs.SelectKey.isEmpty());
}

// A name nobody has, or a hiragana word for a dish stored in katakana
// (dish names are searched as typed), shows no dialog.
TEST_F(SelectionDialogs, NameSearchWithoutResultShowsNothing)
{
    for (const QString& typed : {u"にんじん"_s, u"0"_s, u"123456"_s})
        EXPECT_FALSE(dialogs.findFood(typed).shown) << typed.toStdString();
    // Only the food searches above match hiragana; dish names are matched as typed.
    EXPECT_FALSE(dialogs.findDish(u"みそしる"_s).shown);
    EXPECT_EQ(driver.unexpected(), QStringList());
}

TEST_F(SelectionDialogs, DoubleClickChoosesTheRowUnderTheCursorInEveryList)
{
    // Expected as the base SelectionDialog, so both the code and the name dialogs satisfy each
    // step.
    for (int i = 0; i < 4; ++i)
        driver.expect<SelectionDialog>([&](SelectionDialog* d) { doubleClickRow(d, 1); });
    // Each call chooses row 1 of its list, and these are the codes expected there.
    EXPECT_EQ(dialogs.chooseFoodByCode(u"01001"_s).code, u"01002"_s);
    EXPECT_EQ(dialogs.chooseFoodByName(u"ぶた"_s).code, u"11124"_s);
    EXPECT_EQ(dialogs.chooseDishByCode(u"1101"_s).code, u"1102"_s);
    EXPECT_EQ(dialogs.chooseDishByName(u"ライス"_s).code, u"1102"_s);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// The dish name dialog empties its search edit when it opens; Enter in the
// edit searches the text as typed.
TEST_F(SelectionDialogs, DishNameDialogSearchesTheEditTextAsTyped)
{
    QStringList seen;
    driver.expect<NameSelectionDialog>([&](NameSelectionDialog* d) {
        // The dialog opens with an empty edit but two rows, the two ライス dishes.
        seen << d->searchEdit()->text() << QString::number(d->rows().size());
        commitText(d->searchEdit(), u"ミソ"_s);
        enter(d->searchEdit());
        seen << QString::number(d->rows().size());
        enter(d->list());
    });
    // "ミソ" leaves only ミソシル, and Enter in the list chooses 2101.
    EXPECT_EQ(dialogs.findDish(u"ライス"_s).code, u"2101"_s);
    EXPECT_EQ(seen, (QStringList{QString(), u"2"_s, u"1"_s}));
}
