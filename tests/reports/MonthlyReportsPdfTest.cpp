// Both monthly reports through the PDF renderer, read back with pdftotext:
// the text layer holds what was printed, 食 and 米 as themselves.
#include "components/ReportRenderer.h"
#include "reports/monthly_nutrition/MonthlyNutritionReport.h"
#include "reports/monthly_quantities/MonthlyQuantityReport.h"
#include "reports/totals/MonthFixture.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace reports;

namespace {

// Renders the document to a PDF in a temporary folder and returns the text pdftotext reads back
// from it; the checks here are non-fatal, so the caller's own checks still run and report against
// whatever text came back.
QString pdfText(const components::ReportDocument& doc)
{
    // The folder and the PDF in it are removed when dir goes out of scope, which is only after the
    // text has been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    EXPECT_TRUE(components::ReportRenderer::writePdf(doc, path));
    QProcess p;
    // -layout keeps the physical layout of the page, -enc UTF-8 matches the fromUtf8 decoding
    // below, and "-" sends the text to standard output.
    p.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // U+2E80 to U+2FDF are the Unicode radical blocks; any of them in the text means the font
    // mapped an ideograph to a radical.
    for (char16_t c = 0x2E80; c <= 0x2FDF; ++c)
        EXPECT_FALSE(text.contains(QChar(c))) << "a radical in place of an ideograph";
    return text;
}

using MonthlyReportsPdfTest = MonthFixture;

} // namespace

TEST_F(MonthlyReportsPdfTest, NutritionReportReadsBackAsPrinted)
{
    const QString text = pdfText(MonthlyNutritionReport::layout(MonthlyNutritionReport::compute(
        session.aaa(), session.ahm(), TotalsRequest{day(4, 1), day(4, 30), 0, 60}, prompter)));
    for (const QString& s :
         {u"すみれ保育園"_s, u"月間平均栄養計算"_s, u"米類"_s, u"乳類"_s, u"基準量"_s,
          u"達成率(%)"_s, u"75.4 %"_s, u"13.3 %"_s, u"食物"_s, u"持参米"_s})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

TEST_F(MonthlyReportsPdfTest, QuantityReportReadsBackAsPrinted)
{
    const QString text = pdfText(MonthlyQuantityReport::layout(MonthlyQuantityReport::compute(
        session.aaa(), session.ahm(), TotalsRequest{day(4, 1), day(4, 30), 0, 0}, prompter)));
    for (const QString& s : {u"すみれ保育園"_s, u"月間食量集計"_s, u"米類"_s, u"給食延べ食数"_s,
                             u"一人当たり金額"_s, u"合計"_s})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(text.count(u'\f'), 2) << "two sheets";
}
