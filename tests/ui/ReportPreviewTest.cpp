// The print preview: paging, zoom, printing to the chosen printer and
// saving as PDF, on the sample report.
#include "ui/widgets/ReportPreview.h"
#include "components/ReportRenderer.h"
#include "components/SampleReport.h"
#include "store/Platform.h"
#include "store/Prompter.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using widgets::ReportPreview;

namespace {

// Runs the pdfinfo tool and reads its "Pages: N" line. Returns -1 when no such line appears, so a
// missing or broken PDF fails the comparison.
int pdfPages(const QString& path)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {path});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto match = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Where the first word of page 1 stands, in points, as poppler reads it.
QString firstWordBox(const QString& path)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, path, u"-"_s});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const auto match =
        QRegularExpression(u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\""_s).match(html);
    // Rounds the xMin and yMin attributes to whole points, e.g. 56.7 and 42.3 become "57,42".
    // Returns empty when no word is found.
    return match.hasMatch() ? QString::number(match.captured(1).toDouble(), 'f', 0) + u","_s +
                                  QString::number(match.captured(2).toDouble(), 'f', 0)
                            : QString();
}

// Builds a fresh preview for each test. dir is declared before preview, so the temporary folder
// exists for as long as the preview does.
class ReportPreviewTest : public ::testing::Test {
protected:
    store::RecordingPlatform platform;
    store::ScriptedPrompter prompter;
    QTemporaryDir dir;
    // Three pages: two of records, one for the summary.
    ReportPreview preview{components::SampleReport::build(10), u"サンプル"_s, platform, prompter};

    // Finds the button by its object name.
    QPushButton* button(const char16_t* name)
    {
        return preview.findChild<QPushButton*>(QString::fromUtf16(name));
    }
    QString pageLabel() { return preview.findChild<QLabel*>(u"PageLabel"_s)->text(); }
    // The pixmap size is in device pixels, so the zoom test divides by devicePixelRatioF.
    QSize sheetSize() { return preview.findChild<QLabel*>(u"Sheet"_s)->pixmap().size(); }
};

} // namespace

TEST_F(ReportPreviewTest, PagesThroughWithButtonsAndKeys)
{
    const int pages = int(preview.document().pageCount());
    // At least two pages are needed to test moving between pages.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pageLabel(), u"1 / %1 ページ"_s.arg(pages));
    // On the first page there is no previous page, so that button is disabled.
    EXPECT_FALSE(button(u"PreviousPageButton")->isEnabled());

    button(u"NextPageButton")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    button(u"LastPageButton")->click();
    EXPECT_EQ(pageLabel(), u"%1 / %1 ページ"_s.arg(pages));
    EXPECT_FALSE(button(u"NextPageButton")->isEnabled());
    // On the last page, PageDown stays where it is.
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), pages - 1);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), pages - 2);
    // Ctrl+Home goes back to the first page.
    QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(ReportPreviewTest, ZoomScalesTheSheetWithinItsSteps)
{
    const QSize atHundred = sheetSize();
    button(u"ZoomInButton")->click();
    // Zoom moves in steps of 25 from 100: 125, then 100 and 75 after two zoom-outs.
    EXPECT_EQ(preview.zoom(), 125);
    button(u"ZoomOutButton")->click();
    button(u"ZoomOutButton")->click();
    EXPECT_EQ(preview.zoom(), 75);
    EXPECT_NEAR(sheetSize().width(), atHundred.width() * 0.75, 2);
    // Ten more zoom-outs stop at 50, the lowest step.
    for (int i = 0; i < 10; ++i)
        button(u"ZoomOutButton")->click();
    EXPECT_EQ(preview.zoom(), 50);
    auto* box = preview.findChild<QComboBox*>(u"ZoomBox"_s);
    // The zoom box follows zoom changes made with the buttons.
    EXPECT_EQ(box->currentText(), u"50%"_s);
    // A4 portrait at 100 %: 794 × 1123 design pixels.
    preview.setZoom(100);
    EXPECT_NEAR(atHundred.width() / preview.devicePixelRatioF(), 794, 1);
    EXPECT_NEAR(atHundred.height() / preview.devicePixelRatioF(), 1123, 1);
}

TEST_F(ReportPreviewTest, PrintsThePagesOfTheChosenRange)
{
    struct Case {
        QPrinter::PrintRange range;
        int from;
        int to;
        int expectedPages;
    };
    const int pages = int(preview.document().pageCount());
    // With 3 pages, the range 2 to 9 is cut to pages 2 and 3, which is pages - 1 = 2. CurrentPage
    // prints only page 1.
    const QList<Case> cases = {{QPrinter::AllPages, 0, 0, pages},
                               {QPrinter::PageRange, 2, 9, pages - 1},
                               {QPrinter::CurrentPage, 0, 0, 1}};
    for (const Case& c : cases) {
        // One file per range value, so the cases don't overwrite each other's output.
        const QString path = dir.filePath(u"printed%1.pdf"_s.arg(int(c.range)));
        // Stands in for the printer dialog. It checks the preset full-page A4 layout, then sends
        // output to a PDF with the case's range; returning true lets printing go on.
        preview.choosePrinter = [&](QPrinter& printer, QWidget*) {
            EXPECT_TRUE(printer.fullPage());
            EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPrintRange(c.range);
            printer.setFromTo(c.from, c.to);
            return true;
        };
        button(u"PrintButton")->click();
        EXPECT_EQ(pdfPages(path), c.expectedPages) << int(c.range);
    }
    // On the sheet where the PDF file has it: printing starts at the
    // sheet's corner, not inside the printer's margins.
    const QString file = dir.filePath(u"file.pdf"_s);
    // A PDF written directly by the renderer gives the position the first word should have.
    ASSERT_TRUE(components::ReportRenderer::writePdf(preview.document(), file));
    EXPECT_FALSE(firstWordBox(file).isEmpty());
    // Equal word positions show the print starts at the sheet's corner, as the direct PDF does.
    EXPECT_EQ(firstWordBox(dir.filePath(u"printed%1.pdf"_s.arg(int(QPrinter::AllPages)))),
              firstWordBox(file));
    // Cancelled in the dialog: nothing printed.
    preview.choosePrinter = [](QPrinter&, QWidget*) { return false; };
    button(u"PrintButton")->click();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ReportPreviewTest, SavesAsPdfAddingTheExtensionAndAskingBeforeReplacing)
{
    // No extension is given; the saved file gets ".pdf" added.
    platform.chosenFile = dir.filePath(u"月報"_s);
    preview.pdfFolder = dir.path();
    button(u"PdfButton")->click();
    ASSERT_EQ(platform.calls.size(), 1);
    // The file dialog is opened once, in pdfFolder.
    EXPECT_EQ(platform.calls[0].target, dir.path());
    const QString written = dir.filePath(u"月報.pdf"_s);
    EXPECT_EQ(pdfPages(written), int(preview.document().pageCount()));

    // Existing file, the user says no: the file stays as it was.
    QFile::resize(written, 10);
    store::ScriptedPrompter no({store::Answer::No});
    // It uses the same platform and so the same chosen file; the prompter answers No.
    ReportPreview second(components::SampleReport::build(1), u"x"_s, platform, no);
    EXPECT_FALSE(second.saveAsPdf());
    EXPECT_EQ(QFileInfo(written).size(), 10);
    // The question names the existing file.
    EXPECT_EQ(no.shown(), QStringList{u"月報.pdf は既にあります。置き換えますか？"_s});

    // Cancelled file dialog, and an unwritable place.
    platform.chosenFile.clear();
    EXPECT_FALSE(preview.saveAsPdf());
    platform.chosenFile = dir.filePath(u"no/such/folder/x.pdf"_s);
    // A folder that doesn't exist makes the save fail with one message naming x.pdf.
    EXPECT_FALSE(preview.saveAsPdf());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].contains(u"x.pdf"_s));
}
