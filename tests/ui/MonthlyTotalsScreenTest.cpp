/*
 * Checks the monthly-totals screen against a data folder with two target groups, one food group,
 * one food and two April 2024 menu days. SetUp seeds the settings and data, opens them, adds the
 * menu rows through the open session, then builds the screen with a scripted prompter and a
 * recording platform. It also replaces showPreview, so a report is never shown: each preview is
 * counted and the texts of its first page are kept. The tests then compare labels, field values,
 * those kept texts and the prompter's messages.
 */
#include "ui/UiFixture.h"

#include "store/Platform.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "ui/reports/MonthlyTotalsScreen.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/ReportPreview.h"
#include "ui/widgets/TopBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using reportscreens::MonthlyTotalsScreen;

namespace {

// Two menu days of April 2024, one food line of rice each for the
// over-threes, and the rice weight of an earlier run in PM6.
class MonthlyTotalsScreenTest : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        // The stored rice weight: the rice edit must show 45 when the screen opens.
        folder.settingsSql(u"UPDATE HeadM SET PM6=45"_s);
        // TaisyoM rows 0 and 1 become target buttons 0 and 1, with these names as their captions.
        folder.dataSql(u"INSERT INTO TaisyoM VALUES (0, '年長組'), (1, '乳児組')"_s);
        openData();
        // These rows go in after openData, through the open session's aaa database rather than
        // through the folder.
        const QSqlDatabase aaa = dm.session().aaa();
        // Both kondateD rows use K1 = 0 and rice 01088 (50 and then 30). The nutrition report
        // finds 米類 for 年長組 (ID 0) but not for 乳児組 (ID 1).
        for (const char* sql :
             {"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1, S2) VALUES (1, '米類', 20, 30)",
              "INSERT INTO SyokuM (Syoku_ID, SyokuMei, syokugun, neturyo, tanpaku, tou) VALUES "
              "('01088', 'コメ', 1, 300, 10, 60)",
              "INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (1, '2024-04-01'), (2, "
              "'2024-04-02')",
              "INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo) VALUES "
              "(1, 0, 0, '1101', 10, '01088', 50), (2, 0, 0, '1101', 10, '01088', 30)"})
            store::Sql::exec(aaa, QString::fromUtf8(sql));
        // screen is declared after prompter and platform, so it is destroyed before the objects it
        // points to.
        screen = std::make_unique<MonthlyTotalsScreen>(nullptr, &prompter, &platform);
        // Each call overwrites texts, so a test sees only the texts of the latest preview.
        screen->showPreview = [this](widgets::ReportPreview& p) {
            ++previews;
            texts = p.document().texts(0);
        };
    }

    // Gathers every QLabel's text, so captions can be found whatever the layout.
    QStringList labels() const
    {
        QStringList out;
        for (const QLabel* l : screen->findChildren<QLabel*>())
            out << l->text();
        return out;
    }

    store::ScriptedPrompter prompter;
    store::RecordingPlatform platform;
    std::unique_ptr<MonthlyTotalsScreen> screen;
    int previews = 0;
    QStringList texts;
};

} // namespace

TEST_F(MonthlyTotalsScreenTest, OpensOnTheCurrentMonthWithTheStoredRiceAndTargetNames)
{
    screen->show();
    EXPECT_EQ(screen->windowTitle(), u"月間集計"_s);
    for (const QString& caption :
         {u"期日"_s, u"～"_s, u"持参米飯がある場合は　ｇ数を入力"_s, u"ｇ"_s})
        EXPECT_TRUE(labels().contains(caption)) << caption.toStdString();
    EXPECT_EQ(screen->quantitiesButton()->text(), u"月間食量集計"_s);
    EXPECT_EQ(screen->nutritionButton()->text(), u"月間栄養計算"_s);
    EXPECT_EQ(screen->topBar()->closeButton()->text(), u"閉じる(&C)"_s);

    const QDate today = QDate::currentDate();
    // From the first to the last day of the current month; daysInMonth gives 30 for April and 29
    // for a leap February.
    EXPECT_EQ(screen->fromField()->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(screen->toField()->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(screen->riceEdit()->text(), u"45"_s);
    EXPECT_EQ(screen->targetButton(0)->text(), u"年長組"_s);
    EXPECT_EQ(screen->targetButton(1)->text(), u"乳児組"_s);
    EXPECT_TRUE(screen->targetButton(0)->isChecked());

    // A new start date takes the end date to the end of its month.
    screen->fromField()->setDate(QDate(2024, 2, 10));
    // 2024 is a leap year, so the end of February is the 29th.
    EXPECT_EQ(screen->toField()->date(), QDate(2024, 2, 29));
}

TEST_F(MonthlyTotalsScreenTest, EachButtonShowsItsReportForTheChosenGroupAndPeriod)
{
    screen->show();
    screen->fromField()->setDate(QDate(2024, 4, 1));
    screen->riceEdit()->setText(u"60"_s);
    // Each button click runs one report and produces one preview.
    screen->nutritionButton()->click();
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(texts.contains(u"月間平均栄養計算 年長組"_s));
    EXPECT_TRUE(texts.contains(u"2024年04月01日～2024年04月30日"_s));
    // The header carries the typed rice weight, with the spacing shown.
    EXPECT_TRUE(texts.contains(u"　　持参米  60 g"_s));
    EXPECT_TRUE(texts.contains(u"米類"_s));

    // The under-threes ignore the rice, and have no menus here.
    screen->targetButton(1)->setChecked(true);
    screen->nutritionButton()->click();
    EXPECT_TRUE(texts.contains(u"月間平均栄養計算 乳児組"_s));
    // The edit still holds 60, but group 1's report prints 0 g.
    EXPECT_TRUE(texts.contains(u"　　持参米  0 g"_s));
    EXPECT_FALSE(texts.contains(u"米類"_s));

    screen->targetButton(0)->setChecked(true);
    screen->quantitiesButton()->click();
    // Two nutrition runs plus one quantities run make three previews.
    ASSERT_EQ(previews, 3);
    EXPECT_TRUE(texts.contains(u"月間食量集計 年長組"_s));
    EXPECT_TRUE(texts.contains(u"01 月"_s));
    // None of the three runs showed a prompter message.
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.shown().join(u"\n"_s).toStdString();
}

TEST_F(MonthlyTotalsScreenTest, AWrongDateIsRefusedBeforeAnythingRuns)
{
    screen->show();
    // The impossible date is written straight into the field's edit text, which skips any date
    // picker.
    screen->toField()->edit()->setText(u"2024/02/30"_s);
    screen->quantitiesButton()->click();
    EXPECT_EQ(previews, 0);
    // The date is refused with one message and no report runs.
    EXPECT_EQ(prompter.shown(), QStringList{MonthlyTotalsScreen::invalidDateMessage()});
}

TEST_F(MonthlyTotalsScreenTest, ClosingStoresTheRiceWeight)
{
    // Reads PM6 through the ahm connection on each call, so it sees what the latest close stored.
    const auto pm6 = [this] {
        return store::Sql::scalar(dm.session().ahm(), u"SELECT PM6 FROM HeadM"_s);
    };
    screen->show();
    // The edit takes whole grams only.
    screen->riceEdit()->clear();
    // Letters, the point and the minus are rejected as they are typed, so "6a.-0" leaves "60".
    QTest::keyClicks(screen->riceEdit(), u"6a.-0"_s);
    EXPECT_EQ(screen->riceEdit()->text(), u"60"_s);
    screen->topBar()->closeButton()->click();
    EXPECT_EQ(pm6().toInt(), 60);

    // A second screen on the same data reads the stored weight back into its edit.
    MonthlyTotalsScreen again(nullptr, &prompter, &platform);
    again.show();
    EXPECT_EQ(again.riceEdit()->text(), u"60"_s);
    again.riceEdit()->clear();
    again.topBar()->closeButton()->click();
    // Closing with an empty edit stores NULL, not 0.
    EXPECT_TRUE(pm6().isNull());
}
