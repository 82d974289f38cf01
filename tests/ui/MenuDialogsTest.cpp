/*
 * Tests the menu-day dialogs (copying a day, deleting a date range) and the print menu screen
 * against a database seeded with three filled days and one empty target day. ScriptedPrompter
 * supplies the scripted answers and records each message shown. ModalDriver handles any modal
 * window a test expects and records any it does not. Helpers run SQL on the session's connection,
 * aaa, and days() summarises which days remain.
 */
#include "ui/ModalDriver.h"
#include "ui/UiFixture.h"

#include "menu/MenuDays.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "store/Transaction.h"
#include "ui/app/MainWindow.h"
#include "ui/menu/MenuCopyDialog.h"
#include "ui/menu/MenuRangeDeleteDialog.h"
#include "ui/menu/PrintMenuScreen.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/TopBar.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Three menu days of June 2025 with a named breakfast slot and a food line
// each, and a newly registered 2025-06-20 with its six empty slots.
class MenuDialogs : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        openData();
        // All helpers and dialogs share this session connection.
        aaa = dm.session().aaa();
        int n = 0;
        // The days are created out of date order, and n runs from 1 to 3. So 06-09 gets 献立1, Ninzu
        // 11 and Suryo 41; 06-02 gets 献立2, 12 and 42; 06-16 gets 献立3, 13 and 43. The days()
        // strings the tests expect follow this creation order.
        for (const QDate& date : {QDate(2025, 6, 9), QDate(2025, 6, 2), QDate(2025, 6, 16)}) {
            const int id = menu::MenuDays::createDay(aaa, date);
            exec("UPDATE kondateM2 SET kondateMei=?, Ninzu=? WHERE kondate_ID=? AND K1=0 AND K2=0",
                 {u"献立%1,"_s.arg(++n), 10 + n, id});
            exec("INSERT INTO kondateM3 VALUES (?, 0, 0, '1101')", {id});
            exec("INSERT INTO kondateD VALUES (?, 0, 0, '1101', 10, '01083', NULL, ?)",
                 {id, 40 + n});
        }
        // The target day is left empty; the copy tests expect its six slots to have null names.
        target = menu::MenuDays::createDay(aaa, QDate(2025, 6, 20));
    }
    void exec(const char* sql, const QVariantList& args = {})
    {
        store::Sql::exec(aaa, QString::fromUtf8(sql), args);
    }
    QString value(const char* sql, const QVariantList& args = {})
    {
        return store::Sql::scalar(aaa, QString::fromUtf8(sql), args).toString();
    }
    // Lists every remaining day's kijitu joined by spaces, so a test can compare what is left
    // after a delete.
    QString days() { return value("SELECT group_concat(kijitu, ' ') FROM kondateM"); }

    QSqlDatabase aaa;
    int target = 0;
};

// Collects the text of one column in row order. Every cell must have an item, or item() returns
// null.
QStringList column(QTableWidget* list, int col)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->item(row, col)->text();
    return out;
}

} // namespace

TEST_F(MenuDialogs, CopyDialogListsTheDaysAndEnterCopiesTheChosenOne)
{
    store::ScriptedPrompter prompter;
    menuscreens::MenuCopyDialog dialog(aaa, target, &prompter);
    EXPECT_EQ(dialog.windowTitle(), u"献立複写"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"Instruction"_s)->text(),
              u"複写したい献立を選んで、「選択」ボタンを押してください。"_s);
    QTableWidget* list = dialog.list();
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), u"期日"_s);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), u"献立名"_s);
    // The list is in date order with the weekday shown, and includes the empty target day with no
    // name.
    EXPECT_EQ(column(list, 0), (QStringList{u"2025年06月02日（月）"_s, u"2025年06月09日（月）"_s,
                                            u"2025年06月16日（月）"_s, u"2025年06月20日（金）"_s}));
    EXPECT_EQ(column(list, 1), (QStringList{u"献立2,"_s, u"献立1,"_s, u"献立3,"_s, QString()}));
    EXPECT_EQ(dialog.selectButton()->text(), u"選　択"_s);
    EXPECT_TRUE(dialog.selectButton()->isDefault());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    list->setFocus();
    // Down moves from 06-02 to 06-09. Return fires the default select button, which copies that
    // day's name and Ninzu (献立1,|11) and its line (Suryo 41) into the target without any prompt.
    QTest::keyClick(list, Qt::Key_Down); // 06-09
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const int source = value("SELECT Kondate_ID FROM kondateM WHERE kijitu='2025-06-09'").toInt();
    EXPECT_EQ(dialog.sourceDay(), source);
    EXPECT_EQ(value("SELECT kondateMei || '|' || Ninzu FROM kondateM2 WHERE kondate_ID=? AND "
                    "K1=0 AND K2=0",
                    {target}),
              u"献立1,|11"_s);
    EXPECT_EQ(value("SELECT Suryo FROM kondateD WHERE kondate_ID=?", {target}), u"41"_s);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MenuDialogs, CopyDialogCancelledOrOnItselfCopiesNothing)
{
    const struct {
        const char* name;
        bool cancel;
    } cases[] = {{"cancel", true}, {"the new day itself", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menuscreens::MenuCopyDialog dialog(aaa, target);
        dialog.show();
        if (c.cancel) {
            dialog.cancelButton()->click();
        } else {
            // Row 3 is the target day itself. Choosing it rejects the dialog and leaves sourceDay
            // empty, just like a cancel.
            dialog.list()->selectRow(3);
            dialog.selectButton()->click();
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.sourceDay(), std::nullopt);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kondateD WHERE kondate_ID=?", {target}), u"0"_s);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kondateM2 WHERE kondate_ID=? AND kondateMei IS NULL",
                        {target}),
                  u"6"_s);
    }
}

TEST_F(MenuDialogs, RangeDeleteAsksAndDeletesTheTypedRangeBothEndsIncluded)
{
    // The first run is answered Cancel and the second Yes, so one dialog covers both paths.
    store::ScriptedPrompter prompter({store::Answer::Cancel, store::Answer::Yes});
    menuscreens::MenuRangeDeleteDialog dialog(aaa, &prompter);
    EXPECT_EQ(dialog.windowTitle(), u"kondate_DEL"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"TitleBand"_s)->text(), u"献立データの削除"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"RangeLabel"_s)->text(), u"削除範囲の指定"_s);
    EXPECT_EQ(dialog.runButton()->text(), u"実　　行"_s);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QTest::keyClicks(dialog.fromField()->edit(), u"2025/6/9"_s);
    QTest::keyClick(dialog.fromField()->edit(), Qt::Key_Tab);
    // The to date is typed into whichever widget has focus after Tab, in hyphen form, while the
    // from date uses slashes.
    QTest::keyClicks(QApplication::focusWidget(), u"2025-06-16"_s);
    dialog.runButton()->click();
    // The Cancel answer leaves the dialog open and all four days in place.
    EXPECT_TRUE(dialog.isVisible()); // cancelled: nothing happens
    EXPECT_EQ(days(), u"2025-06-09 2025-06-02 2025-06-16 2025-06-20"_s);

    // With Yes, 06-09 and 06-16 are both deleted, because both ends are included, and the dialog
    // closes. 06-02 and 06-20 lie outside the range and remain.
    dialog.runButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(prompter.shown(), (QStringList{u"指定した範囲のデータを削除します。"_s,
                                             u"指定した範囲のデータを削除します。"_s}));
    EXPECT_EQ(days(), u"2025-06-02 2025-06-20"_s);
    // No slot, food or line rows are left pointing at a deleted day.
    for (const char* table : {"kondateM2", "kondateM3", "kondateD"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE kondate_ID NOT IN (SELECT "
                                       "Kondate_ID FROM kondateM)")
                            .arg(QString::fromUtf8(table))
                            .toUtf8()
                            .constData()),
                  u"0"_s)
            << table;
}

TEST_F(MenuDialogs, RangeDeleteDateCases)
{
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* shown; // what the user is told first
        const char* left;
    } cases[] = {
        {"no from date: every day up to the to date", "", "2025/06/09",
         "指定した範囲のデータを削除します。", "2025-06-16 2025-06-20"},
        {"from after to", "2025/06/16", "2025/06/02", "指定した範囲のデータを削除します。",
         "2025-06-09 2025-06-02 2025-06-16 2025-06-20"},
        {"a mistyped from date is refused, not taken as empty", "2025/02/30", "2025/06/16",
         "日付が正しくありません。", "2025-06-09 2025-06-02 2025-06-16 2025-06-20"},
    };
    // Later cases expect all four days again after the first case deleted two, so each case relies
    // on undo discarding its changes when it leaves scope.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::Transaction undo(aaa);
        store::ScriptedPrompter prompter({store::Answer::Yes});
        menuscreens::MenuRangeDeleteDialog dialog(aaa, &prompter);
        dialog.fromField()->edit()->setText(QString::fromUtf8(c.from));
        dialog.toField()->edit()->setText(QString::fromUtf8(c.to));
        dialog.runButton()->click();
        // Every case shows some message first. A confirmation is shown even when from is after to
        // and nothing is deleted, while an impossible date gets an error instead.
        ASSERT_FALSE(prompter.shown().isEmpty());
        EXPECT_EQ(prompter.shown().first(), QString::fromUtf8(c.shown));
        EXPECT_EQ(days(), QString::fromUtf8(c.left));
    }
}

TEST_F(MenuDialogs, RangeDeleteOpensFromTheSupportMenu)
{
    store::ScriptedPrompter prompter({store::Answer::Yes});
    // The window opens a session of its own, so the fixture's connection is dropped here.
    // Reopening the data directory and clearing FirstActivation stand in for a finished start-up,
    // and aaa is then taken from the new session.
    aaa = QSqlDatabase(); // the window opens a session of its own
    app::MainWindow main(&prompter);
    ASSERT_TRUE(dm.OpenDataDir()); // as start-up leaves it: a new session
    dm.FirstActivation = false;
    aaa = dm.session().aaa();
    ModalDriver driver;
    // The range covers all of June, so every day is deleted. Rejecting a dialog that is still open
    // ends the modal loop if the run left it open.
    driver.expect<menuscreens::MenuRangeDeleteDialog>(
        [](menuscreens::MenuRangeDeleteDialog* dialog) {
            dialog->fromField()->setDate(QDate(2025, 6, 1));
            dialog->toField()->setDate(QDate(2025, 6, 30));
            dialog->runButton()->click();
            if (dialog->isVisible())
                dialog->reject();
        });
    main.button(u"献立データの削除"_s)->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u", "_s).toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kondateM"), u"0"_s);
}

TEST_F(MenuDialogs, PrintMenuHasTwelveDisabledReportButtonsInThreeColumnsOutOfTabsReach)
{
    menuscreens::PrintMenuScreen screen;
    EXPECT_EQ(screen.windowTitle(), u"kondate_Print"_s);
    EXPECT_EQ(screen.size(), QSize(800, 400));
    EXPECT_EQ(screen.topBar()->heading()->text(), u"印刷メニュー"_s);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

    // Each column has six slots, and unused slots are zero-initialised, so a null form ends the
    // column early. That gives columns of 2, 6 and 4 buttons, 12 in all.
    const struct {
        const char* form;
        const char* caption;
    } columns[3][6] = {
        {{"kondateP02", "予定･実施献立表(1)"}, {"kondateP02B", "予定･実施献立表(2)"}},
        {{"kondateP21C", "10日間給与･栄養計算"},
         {"kondateP21D", "一日給与･栄養計算"},
         {"kondateP21A", "月間給与･栄養計算"},
         {"kondateP21B", "年間給与・栄養計算"},
         {"kondateP01", "献立メニュー覧表"},
         {"kondateP23", "赤・黄・緑群別献立表"}},
        {{"kondateP22", "食品注文量(１日)"},
         {"kondateP22A", "食品注文量(１週間)"},
         {"kondateP24", "年間購入金額一覧"},
         {"kondateP26", "所要金額日計表"}},
    };
    QList<QPushButton*> all;
    int previousX = -1;
    for (const auto& col : columns) {
        QPushButton* above = nullptr;
        for (const auto& entry : col) {
            if (!entry.form)
                break;
            QPushButton* b = screen.reportButton(QString::fromUtf8(entry.form));
            ASSERT_TRUE(b) << entry.form;
            EXPECT_EQ(b->text(), QString::fromUtf8(entry.caption));
            // Only the reports built so far are enabled.
            EXPECT_EQ(b->isEnabled(), QByteArray(entry.form) == "kondateP21A") << entry.form;
            // Within a column, each button keeps the x of the one above it and sits lower. Each
            // new column starts further right than the previous one.
            if (above) {
                EXPECT_EQ(b->x(), above->x()) << entry.form;
                EXPECT_GT(b->y(), above->y()) << entry.form;
            } else {
                EXPECT_GT(b->x(), previousX) << entry.form;
                previousX = b->x();
            }
            above = b;
            all << b;
        }
    }
    // The count matching reports() means the screen has no buttons besides these twelve.
    EXPECT_EQ(all.size(), menuscreens::PrintMenuScreen::reports().size());
    EXPECT_EQ(screen.reportButton(u"kondateP02"_s)->toolTip(), u"料理別の栄養計算"_s);

    // Enabled or not, Tab never lands on a report button.
    QList<menuscreens::PrintMenuScreen::Report> enabled = menuscreens::PrintMenuScreen::reports();
    // Every report is given a create function, so this second screen is built with all reports
    // able to open.
    for (auto& report : enabled)
        report.create = [](QWidget* parent) { return std::make_unique<QDialog>(parent); };
    screen.hide();
    menuscreens::PrintMenuScreen live(nullptr, enabled);
    live.show();
    live.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&live));
    live.topBar()->closeButton()->setFocus();
    // Twenty alternating Tab and Backtab presses all leave focus on the close button, so no report
    // button is in the tab chain.
    for (int i = 0; i < 20; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused, live.topBar()->closeButton()) << focused->objectName().toStdString();
        QTest::keyClick(focused, i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
    }
}

TEST_F(MenuDialogs, AReportButtonOpensItsScreenModallyAndTheCloseButtonCloses)
{
    int created = 0;
    QPointer<QDialog> opened;
    QList<menuscreens::PrintMenuScreen::Report> shown = menuscreens::PrintMenuScreen::reports();
    // Index 4 is the report the monthly button opens, as the creation count of 1 after its click
    // shows.
    shown[4].create = [&](QWidget* parent) {
        ++created;
        auto screen = std::make_unique<QDialog>(parent);
        opened = screen.get();
        return screen;
    };
    menuscreens::PrintMenuScreen screen(nullptr, shown);
    screen.show();
    ModalDriver driver;
    // The driver checks that the report dialog is parented to the screen, then rejects it so
    // click() returns.
    driver.expect<QDialog>([&](QDialog* report) {
        EXPECT_EQ(report->parentWidget(), &screen);
        report->reject();
    });
    QPushButton* monthly = screen.reportButton(u"kondateP21A"_s);
    ASSERT_TRUE(monthly->isEnabled());
    EXPECT_FALSE(screen.reportButton(u"kondateP21B"_s)->isEnabled());
    monthly->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(created, 1);
    // The guarded pointer is null after the dialog closes, which shows the dialog was deleted
    // rather than kept.
    EXPECT_TRUE(opened.isNull()); // released when it closed
    EXPECT_TRUE(screen.isVisible());
    screen.topBar()->closeButton()->click();
    EXPECT_FALSE(screen.isVisible());
}
