#include "support/HeldServer.h"
#include "ui/ModalDriver.h"
#include "ui/Typing.h"
#include "ui/UiFixture.h"

#include "components/SpreadsheetExport.h"
#include "store/Cp932.h"
#include "store/CsvFile.h"
#include "store/Platform.h"
#include "store/Prompter.h"
#include "support/XlsxSheet.h"
#include "ui/app/MainWindow.h"
#include "ui/masters/FoodMasterScreen.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DownloadProgressDialog.h"
#include "ui/widgets/GridExporter.h"
#include "ui/widgets/HiddenSpot.h"
#include "ui/widgets/RecordNavigator.h"
#include "ui/widgets/SqlGridModel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using masterscreens::FoodMasterScreen;

namespace {

// An installation with five foods; the screen is opened on it.
class FoodMaster : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        openData();
        folder.dataSql(u"INSERT INTO SyokuM (Syoku_ID, syokugun, syokugun2, SyokuMei, neturyo, "
                       u"Nacl) VALUES ('01001', 1, 2, '　アマランサス', 343, 0), "
                       u"('01002', 1, 2, 'アワ', 346, 0), ('01004', 1, 2, 'エンバク', 350, 0), "
                       u"('02001', 2, 2, 'キクイモ', 66, 0), ('06001', 6, 3, 'アサツキ', 34, 0)"_s);
    }

    static QString codeAt(const FoodMasterScreen& screen, int row)
    {
        widgets::SqlGridModel* m = screen.model();
        return m->index(row, m->column(u"Syoku_ID"_s)).data().toString();
    }
    static QString currentCode(const FoodMasterScreen& screen)
    {
        return codeAt(screen, screen.grid()->currentIndex().row());
    }
    // The field of the current cell, by the grid's column.
    static QString currentField(const FoodMasterScreen& screen)
    {
        return screen.model()->record().fieldName(screen.grid()->currentIndex().column());
    }
    static void goTo(FoodMasterScreen& screen, int row, const QString& field)
    {
        screen.grid()->setCurrentIndex(screen.model()->index(row, screen.model()->column(field)));
    }
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString names() const
    {
        return folder
            .dataValue(u"SELECT group_concat(SyokuMei, ',') FROM "
                       u"(SELECT SyokuMei FROM SyokuM ORDER BY Syoku_ID)"_s)
            .toString();
    }
};

} // namespace

// "食品登録" opens the screen maximised on the first food, with the
// columns in their order and titles and the hidden buttons hidden.
TEST_F(FoodMaster, OpensFromTheMainMenuMaximisedOnTheFirstFood)
{
    store::ScriptedPrompter prompter;
    app::MainWindow main(&prompter);
    // As start-up leaves it: both databases open, the first activation done.
    dm.session().openSettings();
    ASSERT_TRUE(dm.OpenDataDir());
    dm.FirstActivation = false;
    ModalDriver driver;
    bool maximised = false;
    QString code, page;
    QStringList titles;
    QList<bool> hiddenButtons;
    driver.expect<FoodMasterScreen>([&](FoodMasterScreen* s) {
        maximised = s->isMaximized();
        code = currentCode(*s);
        page = s->findChild<QTabWidget*>()->tabText(0);
        const QHeaderView* header = s->grid()->horizontalHeader();
        for (int v = 0; v < header->count(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                titles
                    << s->model()->headerData(header->logicalIndex(v), Qt::Horizontal).toString();
        for (QPushButton* b : {s->exportButton(), s->updateButton(), s->trimButton()})
            hiddenButtons << b->isHidden();
        QTest::mouseClick(s->findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    });
    ASSERT_TRUE(main.button(u"食品登録"_s)->isEnabled());
    main.button(u"食品登録"_s)->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_TRUE(maximised);
    EXPECT_EQ(code, u"01001"_s);
    EXPECT_EQ(page, u"マスター登録"_s);
    EXPECT_EQ(titles,
              (QStringList{u"Syoku_ID"_s, u"食品群１"_s, u"食品群２"_s, u"食品名"_s, u"廃棄率(%)"_s,
                           u"熱量(KCal)"_s, u"タンパク質(g)"_s, u"脂質(g)"_s, u"糖質(g)"_s,
                           u"カルシウム(mg)"_s, u"鉄(mg)"_s, u"ビタミンA(μgRAE)"_s,
                           u"ビタミンB1(mg)"_s, u"ビタミンB2(mg)"_s, u"ビタミンC(mg)"_s,
                           u"食塩相当量(g)"_s, u"食物繊維"_s, u"カリウム(mg)"_s}));
    EXPECT_EQ(hiddenButtons, (QList<bool>{true, true, true}));
}

// Opening at a caller's food code and "コードジャンプ" both place the
// cursor by nearest key: the food with that code, else the first after it.
TEST_F(FoodMaster, OpeningAtACodeAndCodeJumpFindTheNearestFood)
{
    const struct {
        QString typed, lands;
    } cases[] = {
        {u"01002"_s, u"01002"_s}, {u"0100"_s, u"01001"_s}, {u"01003"_s, u"01004"_s},
        {u"05"_s, u"06001"_s},    {u"99"_s, u"06001"_s},
    };
    for (const auto& c : cases) {
        FoodMasterScreen opened(nullptr, c.typed);
        opened.show();
        EXPECT_EQ(currentCode(opened), c.lands) << "opened at " << c.typed.toStdString();
        opened.reject();

        FoodMasterScreen screen;
        screen.show();
        typeInto(screen.codeJumpEdit(), c.typed);
        EXPECT_EQ(currentCode(screen), c.lands) << "jump to " << c.typed.toStdString();
        screen.reject();
    }
}

// Enter with "横移動" goes to the next column and from past 食塩相当量
// back to the first column after the fixed ones; with "縦移動" one row down.
TEST_F(FoodMaster, EnterMovesAcrossUpToSaltOrDown)
{
    const struct {
        bool down;
        QString fixed;
        int row;
        QString from;
        int toRow;
        QString to;
    } cases[] = {
        {false, u"0"_s, 1, u"Nacl"_s, 1, u"Syoku_ID"_s},
        {false, u"0"_s, 1, u"SyokuMei"_s, 1, u"haiki"_s},
        {false, u"0"_s, 1, u"syokugun"_s, 1, u"syokugun2"_s}, // the grid's order, not the table's
        {false, u"0"_s, 1, u"K"_s, 1, u"Syoku_ID"_s},
        {false, u"2"_s, 1, u"Nacl"_s, 1, u"syokugun2"_s},
        {true, u"0"_s, 1, u"SyokuMei"_s, 2, u"SyokuMei"_s},
        {true, u"0"_s, 4, u"neturyo"_s, 4, u"neturyo"_s}, // the last row: it stays
    };
    for (const auto& c : cases) {
        FoodMasterScreen screen;
        screen.show();
        typeInto(screen.fixedColumnsEdit(), c.fixed);
        (c.down ? screen.downButton() : screen.acrossButton())->setChecked(true);
        goTo(screen, c.row, c.from);
        screen.grid()->setFocus();
        QTest::keyClick(screen.grid(), Qt::Key_Return);
        QCoreApplication::processEvents();
        const std::string what = c.from.toStdString() + (c.down ? " down" : " across") +
                                 ", fixed " + c.fixed.toStdString();
        EXPECT_EQ(screen.grid()->currentIndex().row(), c.toRow) << what;
        EXPECT_EQ(currentField(screen), c.to) << what;
        screen.reject();
    }
}

// A name typed into the cell editor: Enter stores it and moves on.
TEST_F(FoodMaster, EnterFromTheCellEditorStoresTheNameAndMovesOn)
{
    FoodMasterScreen screen;
    screen.show();
    goTo(screen, 1, u"SyokuMei"_s);
    QTest::keyClick(screen.grid(), Qt::Key_F2);
    auto* editor = screen.grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    commitText(editor, u"アワ　精白粒"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(currentField(screen), u"haiki"_s);
    QTest::mouseClick(screen.findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(folder.dataValue(u"SELECT SyokuMei FROM SyokuM WHERE Syoku_ID='01002'"_s).toString(),
              u"アワ　精白粒"_s);
}

// "列固定のカラム数" takes a whole number of columns; other text is refused
// with a message and the grid keeps its fixed columns.
TEST_F(FoodMaster, FixedColumnsTakeOnlyAWholeNumber)
{
    FoodMasterScreen screen;
    screen.show();
    typeInto(screen.fixedColumnsEdit(), u"3"_s);
    ModalDriver driver;
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        driver.expect<QMessageBox>([&](QMessageBox* box) {
            shown << box->text();
            box->accept();
        });
    for (const QString& bad : {u"x"_s, u"-1"_s, u"18"_s})
        typeInto(screen.fixedColumnsEdit(), bad);
    EXPECT_EQ(driver.pending(), 0);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(u"「x」は列固定のカラム数として使えません。"_s))
        << shown[0].toStdString();
    EXPECT_EQ(screen.fixedColumnsEdit()->text(), u"3"_s);
    // The fixed columns are the first three as shown (code and both groups):
    // the cursor put on one goes to 食品名.
    goTo(screen, 0, u"syokugun2"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(currentField(screen), u"SyokuMei"_s);
    // Still three: Enter from 食塩相当量 comes back to 食品名.
    goTo(screen, 0, u"Nacl"_s);
    screen.grid()->setFocus();
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    EXPECT_EQ(currentField(screen), u"SyokuMei"_s);
    // Leaving the edit applies it too.
    screen.fixedColumnsEdit()->setText(u"1"_s);
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(screen.fixedColumnsEdit(), &leave);
    goTo(screen, 0, u"Nacl"_s);
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    EXPECT_EQ(currentField(screen), u"syokugun"_s);
    EXPECT_EQ(driver.unexpected(), QStringList());
}

// Each unmarked spot reveals its own buttons: the one left of
// "カーソル移動" the spreadsheet export, the one right of the close button
// the maintenance functions.
TEST_F(FoodMaster, HiddenSpotsRevealTheirButtons)
{
    FoodMasterScreen screen;
    screen.show();
    QTest::mouseDClick(screen.exportSpot(), Qt::LeftButton);
    EXPECT_TRUE(screen.exportButton()->isVisible());
    EXPECT_EQ(screen.exportButton()->text(), u"エクセル出力"_s);
    EXPECT_FALSE(screen.updateButton()->isVisible());
    QTest::mouseDClick(screen.maintenanceSpot(), Qt::LeftButton);
    EXPECT_TRUE(screen.updateButton()->isVisible());
    EXPECT_TRUE(screen.trimButton()->isVisible());
    EXPECT_EQ(screen.updateButton()->text(), u"成分表2020版読込"_s);
    EXPECT_EQ(screen.trimButton()->text(), u"前方の空白を削除"_s);
}

// "エクセル出力" from the main menu's screen: the grid's shown columns in
// their order and titles, every food, to the sheet that the platform is
// asked to open; the cursor goes back to the first food.
TEST_F(FoodMaster, ExportOpensTheGridAsASheet)
{
    store::ScriptedPrompter prompter;
    store::RecordingPlatform platform;
    app::MainWindow main(&prompter);
    main.setPlatform(platform);
    dm.session().openSettings();
    ASSERT_TRUE(dm.OpenDataDir());
    dm.FirstActivation = false;
    ModalDriver driver;
    QString codeAfter;
    driver.expect<FoodMasterScreen>([&](FoodMasterScreen* s) {
        QTest::mouseDClick(s->exportSpot(), Qt::LeftButton);
        s->grid()->setCurrentIndex(s->model()->index(3, s->model()->column(u"SyokuMei"_s)));
        QTest::mouseClick(s->exportButton(), Qt::LeftButton);
        codeAfter = currentCode(*s);
        QTest::mouseClick(s->findChild<QPushButton*>(u"CloseButton"_s), Qt::LeftButton);
    });
    main.button(u"食品登録"_s)->click();
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(codeAfter, u"01001"_s);
    const QString sheetFile = QDir(folder.path()).filePath(u"TMP$$$.xlsx"_s);
    ASSERT_EQ(platform.calls.size(), 1);
    EXPECT_EQ(platform.calls.first().what, u"openDocument"_s);
    EXPECT_EQ(platform.calls.first().target, sheetFile);

    const XlsxSheet sheet(sheetFile);
    EXPECT_EQ(sheet.rows, 6);
    QStringList titles, first;
    for (char c = 'A'; c <= 'R'; ++c) {
        titles << sheet.text(QChar::fromLatin1(c) + u"1"_s);
        first << sheet.text(QChar::fromLatin1(c) + u"2"_s);
    }
    EXPECT_EQ(sheet.text(u"S1"_s), QString()); // no column the grid hides
    EXPECT_EQ(titles.first(), u"Syoku_ID"_s);
    EXPECT_EQ(titles.at(3), u"食品名"_s);
    EXPECT_EQ(titles.last(), u"カリウム(mg)"_s);
    EXPECT_EQ(first.mid(0, 6),
              (QStringList{u"01001"_s, u"1"_s, u"2"_s, u"　アマランサス"_s, QString(), u"343"_s}));
    EXPECT_EQ(sheet.text(u"D6"_s), u"アサツキ"_s);
    EXPECT_GT(sheet.width(4), sheet.width(2));
    // The CSV file beside it holds the same six lines.
    EXPECT_EQ(store::CsvFile::lines(QDir(folder.path()).filePath(u"TMP$$$.CSV"_s)).size(), 6);
}

// The grid's exporter: before the screen has read its table there is
// nothing to export; a display pattern set on a number field shows in the
// file, while one asked for a text field changes nothing.
TEST_F(FoodMaster, ExporterWritesWhatTheGridShows)
{
    FoodMasterScreen screen;
    store::RecordingPlatform platform;
    store::ScriptedPrompter prompter;
    widgets::GridExporter exporter(*screen.grid(), platform, prompter, folder.path());
    EXPECT_EQ(exporter.copyCsvFile(), 0);
    EXPECT_EQ(prompter.shown(), QStringList{components::SpreadsheetExport::noDataMessage()});

    screen.show();
    exporter.usingSet(u"neturyo"_s, u"0.00"_s);
    exporter.usingSet(u"SyokuMei"_s, u"0.00"_s);
    EXPECT_EQ(exporter.copyCsvFile(), 6);
    const QStringList lines = store::CsvFile::lines(exporter.csvFile());
    EXPECT_TRUE(lines.at(2).startsWith(u"\"01002\",\"1\",\"2\",\"アワ\",\"\",\"346.00\""_s))
        << lines.at(2).toStdString();
    EXPECT_EQ(platform.calls.size(), 0);
}

// "成分表2020版読込" with the row being edited: the row is stored, the file
// comes from the server under a modal window, and the grid shows the merged
// foods from the first row when the closing message comes.
TEST_F(FoodMaster, UpdateDownloadsMergesAndShowsTheFoodsAgain)
{
    HeldServer server;
    const QByteArray previousServer = qgetenv("ZORAVIN_SERVER");
    qputenv("ZORAVIN_SERVER", server.base());
    FoodMasterScreen screen;
    screen.show();
    QTest::mouseDClick(screen.maintenanceSpot(), Qt::LeftButton);
    goTo(screen, 3, u"neturyo"_s);
    ASSERT_TRUE(screen.model()->setData(screen.grid()->currentIndex(), 70));

    ModalDriver driver;
    QStringList shown;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        box->button(QMessageBox::Yes)->click();
    });
    driver.expect<widgets::DownloadProgressDialog>([&](widgets::DownloadProgressDialog*) {
        server.release(*store::Cp932::encode(
            u"番号,名前,群,廃棄率,熱量\r\n1001,＜穀類＞あまらんさす（玄穀）,01,0,343\r\n"
            u"3001,くろざとう,03,0,352\r\n"_s));
    });
    QString firstName;
    int rowAtMessage = -1;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        firstName =
            screen.model()->index(0, screen.model()->column(u"SyokuMei"_s)).data().toString();
        rowAtMessage = screen.grid()->currentIndex().row();
        box->accept();
    });
    QTest::mouseClick(screen.updateButton(), Qt::LeftButton);
    qputenv("ZORAVIN_SERVER", previousServer);
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(shown, (QStringList{u"日本食品標準成分表2020版に変更します。"_s,
                                  u"改訂八版へのデータ変換が完了しました。"_s}));
    EXPECT_EQ(firstName, u"アマランサス"_s);
    EXPECT_EQ(rowAtMessage, 0);
    EXPECT_EQ(screen.model()->rowCount(), 6);
    EXPECT_EQ(folder.dataValue(u"SELECT neturyo FROM SyokuM WHERE Syoku_ID='02001'"_s).toInt(), 70);
    EXPECT_EQ(folder.dataValue(u"SELECT SyokuMei || syokugun FROM SyokuM WHERE Syoku_ID='03001'"_s)
                  .toString(),
              u"クロザトウ3"_s);
}

// A download that fails says so and changes nothing.
TEST_F(FoodMaster, FailedDownloadStopsWithItsMessage)
{
    const QByteArray previousServer = qgetenv("ZORAVIN_SERVER");
    qputenv("ZORAVIN_SERVER", "http://127.0.0.1:9"); // nothing listens there
    const QString before = names();
    FoodMasterScreen screen;
    screen.show();
    QTest::mouseDClick(screen.maintenanceSpot(), Qt::LeftButton);
    QStringList shown;
    ModalDriver driver;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        box->button(QMessageBox::Yes)->click();
    });
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        box->accept();
    });
    QTest::mouseClick(screen.updateButton(), Qt::LeftButton);
    qputenv("ZORAVIN_SERVER", previousServer);
    EXPECT_EQ(shown, (QStringList{u"日本食品標準成分表2020版に変更します。"_s,
                                  u"正常に出来なかったので、処理を中断します。"_s}));
    EXPECT_EQ(names(), before);
    // The progress window may flash by while the connection is refused.
    for (const QString& other : driver.unexpected())
        EXPECT_EQ(other, u"widgets::DownloadProgressDialog"_s);
}

// "前方の空白を削除": the names lose their outer blanks, and the grid shows
// them from the first row.
TEST_F(FoodMaster, TrimmingShowsTheTrimmedNames)
{
    FoodMasterScreen screen;
    screen.show();
    QTest::mouseDClick(screen.maintenanceSpot(), Qt::LeftButton);
    goTo(screen, 4, u"SyokuMei"_s);
    ModalDriver driver;
    QStringList shown;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        box->accept();
    });
    QTest::mouseClick(screen.trimButton(), Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{u"前方の空白を削除しました。"_s});
    EXPECT_EQ(names(), u"アマランサス,アワ,エンバク,キクイモ,アサツキ"_s);
    EXPECT_EQ(screen.grid()->currentIndex().row(), 0);
    EXPECT_EQ(screen.model()->index(0, screen.model()->column(u"SyokuMei"_s)).data().toString(),
              u"アマランサス"_s);
}

// A new food under a code already held: 閉じる reports it in Japanese and
// keeps the screen open on the row as typed; Esc takes it back.
TEST_F(FoodMaster, NewFoodWithATakenCodeIsKeptForCorrection)
{
    FoodMasterScreen screen;
    screen.show();
    screen.navigator()->button(widgets::RecordNavigator::Button::Insert)->click();
    widgets::SqlGridModel* model = screen.model();
    ASSERT_EQ(model->rowCount(), 6);
    ASSERT_TRUE(model->setData(model->index(5, model->column(u"Syoku_ID"_s)), u"01002"_s));
    ASSERT_TRUE(model->setData(model->index(5, model->column(u"SyokuMei"_s)), u"アワ２"_s));
    ModalDriver driver;
    QStringList shown;
    driver.expect<QMessageBox>([&](QMessageBox* box) {
        shown << box->text();
        box->accept();
    });
    QPushButton* close = screen.findChild<QPushButton*>(u"CloseButton"_s);
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.isVisible());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].remove(u'\n'),
              u"Syoku_ID「01002」は既に登録されていますので、追加できません。"_s);
    EXPECT_EQ(screen.grid()->rowMarker(5), u"＊"_s);
    EXPECT_EQ(model->index(5, model->column(u"SyokuMei"_s)).data().toString(), u"アワ２"_s);

    screen.grid()->setFocus();
    QTest::keyClick(screen.grid(), Qt::Key_Escape);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(driver.unexpected(), QStringList());
    EXPECT_EQ(names(), u"　アマランサス,アワ,エンバク,キクイモ,アサツキ"_s);
}
