// Reports through the PDF renderer, read back with poppler's tools: the
// text layer holds the ideographs as printed and the fonts are embedded.
#include "components/ReportFonts.h"
#include "components/ReportRenderer.h"
#include "components/SampleReport.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace components;
using namespace Qt::StringLiterals;

namespace {

// The program gets 60 seconds, and its standard output is returned as UTF-8. The checks are
// non-fatal, so a failed run still returns whatever output there was and the test goes on.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& path)
{
    // The output file "-" makes pdftotext write to standard output.
    return run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
}

ReportDocument ideographPage()
{
    ReportDocument doc;
    ReportPage& page = doc.addPage();
    const QString text = u"給食日月米水火人口田"_s;
    const QList<QFont> fonts = {ReportFonts::font(ReportFonts::Face::Mincho, 12),
                                ReportFonts::font(ReportFonts::Face::Gothic, 12),
                                ReportFonts::font(ReportFonts::Face::Gothic, 12, true)};
    // The three fonts print the same line at y 60, 100 and 140, 40 apart, and the last line
    // follows at y 180. The rotated text sits apart, at x 500.
    double y = 60;
    for (const QFont& font : fonts) {
        page.items.append(ReportText{QRectF(60, y, 400, 30), text, font});
        y += 40;
    }
    page.items.append(
        ReportText{QRectF(500, 60, 30, 200), u"縦書き食"_s, fonts[0], Qt::AlignCenter, 90});
    page.items.append(ReportText{QRectF(60, y, 400, 30), u"4月1日～4月30日－￥"_s, fonts[1]});
    return doc;
}

} // namespace

TEST(ReportPdfTest, ReportFamiliesAreTheRadicalFreeCopies)
{
    EXPECT_EQ(ReportFonts::family(ReportFonts::Face::Gothic),
              QString::fromUtf16(ReportFonts::kGothicFamily));
    EXPECT_EQ(ReportFonts::family(ReportFonts::Face::Mincho),
              QString::fromUtf16(ReportFonts::kMinchoFamily));
}

TEST(ReportPdfTest, TextLayerHoldsTheIdeographsAsPrinted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ideographs.pdf"_s);
    ASSERT_TRUE(ReportRenderer::writePdf(ideographPage(), path));

    const QString text = pdfText(path);
    // Three matches, one for each horizontal line.
    EXPECT_EQ(text.count(u"給食日月米水火人口田"_s), 3) << text.toStdString();
    // U+2E80–U+2FDF are the CJK Radicals Supplement and Kangxi Radicals blocks. Extracted text
    // must hold the unified ideographs, never these look-alike radicals.
    for (char16_t c = 0x2E80; c <= 0x2FDF; ++c)
        ASSERT_FALSE(text.contains(QChar(c))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"縦書き食"_s)) << "rotated text keeps its characters";
    // Shift-JIS forms stay themselves, not the look-alikes that share their glyph.
    EXPECT_TRUE(text.contains(u"4月1日～4月30日－￥"_s)) << text.toStdString();

    // Every font embedded (Qt writes only the glyphs used), in the report families.
    const QStringList fonts = run(u"pdffonts"_s, {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts) {
        const QStringList cols = line.simplified().split(u' ');
        ASSERT_GE(cols.size(), 5) << line.toStdString();
        EXPECT_TRUE(cols[0].contains(u"ZoravinReport"_s)) << line.toStdString();
        EXPECT_TRUE(line.contains(QRegularExpression(u"Identity-H\\s+yes "_s)))
            << "embedded: " << line.toStdString();
    }
}

// IPAex has no bold face; Qt thickens the strokes itself, on the preview's
// raster and in the PDF alike. Ink of the regular and the bold Gothic line.
TEST(ReportPdfTest, BoldPrintsThickerThanRegular)
{
    // Counts pixels darker than mid-grey in a 400 × 30 window starting at x 60, which matches a
    // text rect of ideographPage at 96 dpi.
    auto ink = [](const QImage& page, int top) {
        int dark = 0;
        for (int y = top; y < top + 30; ++y)
            for (int x = 60; x < 460; ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"bold.pdf"_s);
    ASSERT_TRUE(ReportRenderer::writePdf(ideographPage(), pdf));
    run(u"pdftoppm"_s,
        {u"-r"_s, u"96"_s, u"-gray"_s, u"-singlefile"_s, pdf, dir.filePath(u"bold"_s)});
    // With -gray and -singlefile, pdftoppm writes the page to the given root plus ".pgm".
    const QImage printed(dir.filePath(u"bold.pgm"_s));
    ASSERT_FALSE(printed.isNull());
    const QImage preview = ReportRenderer::pageImage(ideographPage(), 0, 96);
    for (const QImage& page : {printed, preview}) {
        const int regular = ink(page, 100);
        const int bold = ink(page, 140);
        // Over 500 dark pixels shows that the line really printed. The bold line must carry at
        // least 15% more ink.
        EXPECT_GT(regular, 500);
        EXPECT_GT(bold, regular * 1.15) << regular;
    }
}

TEST(ReportPdfTest, SampleReportPrintsEveryPageWithItsSums)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sample.pdf"_s);
    const ReportDocument doc = SampleReport::build(9);
    ASSERT_TRUE(ReportRenderer::writePdf(doc, path));
    const QString info = run(u"pdfinfo"_s, {path});
    // The page count pdfinfo reads from the file must equal the document's own count.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+%1\\n"_s.arg(doc.pageCount()))))
        << info.toStdString();
    QString text = pdfText(path);
    for (const QString& expected :
         {u"給食日誌（サンプル）"_s, u"ご飯（米）"_s, u"第2週"_s, u"1/%1"_s.arg(doc.pageCount())})
        EXPECT_TRUE(text.remove(u' ').contains(expected)) << expected.toStdString();
}

TEST(ReportPdfTest, UnwritableFileIsReportedNotClaimed)
{
    QTemporaryDir dir;
    QString error;
    // The target lies in subdirectories that do not exist, so writing must fail. The error must
    // name the path.
    EXPECT_FALSE(ReportRenderer::writePdf(SampleReport::build(1),
                                          dir.filePath(u"missing/sub/x.pdf"_s), &error));
    EXPECT_TRUE(error.contains(u"missing/sub/x.pdf"_s)) << error.toStdString();
}
