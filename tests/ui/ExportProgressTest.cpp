#include "store/CsvFile.h"
#include "store/Platform.h"
#include "store/Prompter.h"
#include "ui/widgets/ExportProgressDialog.h"
#include "ui/widgets/GridExporter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A grid of 30 records on a screen, its second column hidden: "キャンセル"
// pressed on the dialog while the 21st record is read stops the export at
// −21; the dialog is the small modal box over the screen while it runs,
// and the grid stands on its first row afterwards.
TEST(ExportProgress, CancelButtonStopsTheExport)
{
    QTemporaryDir folder;
    QDialog screen;
    auto* grid = new QTableView(&screen);
    (new QVBoxLayout(&screen))->addWidget(grid);
    QStandardItemModel model(30, 3);
    model.setHorizontalHeaderLabels({u"番号"_s, u"内部"_s, u"品目"_s});
    for (int r = 0; r < 30; ++r) {
        model.setData(model.index(r, 0), r + 1);
        model.setData(model.index(r, 1), u"x"_s);
        model.setData(model.index(r, 2), u"品目%1"_s.arg(r + 1));
    }
    grid->setModel(&model);
    grid->setColumnHidden(1, true);
    screen.show();
    grid->setCurrentIndex(model.index(7, 2));

    struct Seen {
        QString title, button, text;
        QSize size;
        bool modal = false, onTop = false;
    } seen;
    // The first thing the running export lets through: the dialog is up.
    QTimer::singleShot(0, [&] {
        auto* dialog = screen.findChild<widgets::ExportProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        QObject::connect(dialog, &widgets::ExportProgressDialog::advanced, dialog,
                         [&, dialog](int at) {
                             if (at != 21)
                                 return;
                             seen = {dialog->windowTitle(),
                                     dialog->cancelButton()->text(),
                                     dialog->label()->text(),
                                     dialog->size(),
                                     QApplication::activeModalWidget() == dialog,
                                     dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
                             QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                         });
    });
    store::RecordingPlatform platform;
    store::ScriptedPrompter prompter;
    widgets::GridExporter exporter(*grid, platform, prompter, folder.path());
    EXPECT_EQ(exporter.copyCsvFile(), -21);

    EXPECT_EQ(seen.title, u"データ出力中"_s);
    EXPECT_EQ(seen.button, u"キャンセル"_s);
    EXPECT_EQ(seen.text, u"20 / 30"_s);
    EXPECT_EQ(seen.size, QSize(200, 110));
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.onTop);
    const QStringList lines = store::CsvFile::lines(exporter.csvFile());
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.first(), u"\"番号\",\"品目\""_s);
    EXPECT_EQ(lines.last(), u"\"20\",\"品目20\""_s);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(prompter.shown(), QStringList());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
