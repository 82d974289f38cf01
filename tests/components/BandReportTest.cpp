// Pagination by the band engine: headers on every page, group sums, the
// column footer per page, the summary at the end.
#include "components/BandReport.h"

#include <gtest/gtest.h>

using namespace components;
using namespace Qt::StringLiterals;

namespace {

// A band of the given height that prints one text.
Band textBand(double height, std::function<QString(const BandContext&)> text)
{
    // The text is computed from the context each time the band prints. Its bounds are 300 wide and
    // as tall as the band, truncated to whole pixels.
    Band band(height);
    CellText t = CellText::expression(std::move(text), QFont());
    t.bounds = QRect(0, 0, 300, int(height));
    band.addText(t);
    return band;
}

Band fixed(double height, const QString& caption)
{
    // The caption is captured by value, so the band prints the same string on every page.
    return textBand(height, [caption](const BandContext&) { return caption; });
}

QList<Record> records(const QList<std::pair<QString, int>>& groupAndValue)
{
    QList<Record> out;
    for (const auto& [group, value] : groupAndValue)
        out.append(Record{{u"g"_s, group}, {u"v"_s, value}});
    return out;
}

// A4 portrait with 10 mm margins leaves about 1047 design pixels of height.
BandReport report()
{
    // The column footer sums "v" over the current page, while the summary sums it over the whole
    // report. The page footer prints "page/count", so the total page count must be known before
    // any footer text is produced.
    BandReport r;
    r.pageHeader = fixed(30, u"PH"_s);
    r.title = fixed(50, u"TITLE"_s);
    r.columnHeader = fixed(20, u"CH"_s);
    r.detail = textBand(
        100, [](const BandContext& c) { return u"D%1"_s.arg(c.record.value(u"v"_s).toInt()); });
    r.columnFooter =
        textBand(20, [](const BandContext& c) { return u"CF%1"_s.arg(c.sum(u"v"_s)); });
    r.summary = textBand(20, [](const BandContext& c) { return u"SUM%1"_s.arg(c.sum(u"v"_s)); });
    r.pageFooter = textBand(
        20, [](const BandContext& c) { return u"P%1/%2"_s.arg(c.pageNumber).arg(c.pageCount); });
    return r;
}

} // namespace

TEST(BandReportTest, PageBreaksRepeatHeadersAndPrintAColumnFooterPerPage)
{
    QList<std::pair<QString, int>> rows;
    for (int i = 1; i <= 12; ++i)
        rows.append({u"a"_s, i});
    const ReportDocument doc = report().layout(records(rows));

    // Page 1: 1047 − 30 − 50 − 20 = 947 for the body, less 40 of footers:
    // nine details of 100. Page 2 has no title: three more.
    ASSERT_EQ(doc.pageCount(), 2);
    // Page one ends with CF45 (1 + 2 + … + 9). Page two's column footer shows only 10 + 11 + 12 =
    // 33, and the summary shows the total of 78.
    EXPECT_EQ(doc.texts(0),
              (QStringList{u"PH"_s, u"TITLE"_s, u"CH"_s, u"D1"_s, u"D2"_s, u"D3"_s, u"D4"_s,
                           u"D5"_s, u"D6"_s, u"D7"_s, u"D8"_s, u"D9"_s, u"CF45"_s, u"P1/2"_s}));
    EXPECT_EQ(doc.texts(1), (QStringList{u"PH"_s, u"CH"_s, u"D10"_s, u"D11"_s, u"D12"_s, u"CF33"_s,
                                         u"SUM78"_s, u"P2/2"_s}));
}

TEST(BandReportTest, NestedGroupsSumTheirOwnRecords)
{
    // Without a title and with details 10 high, everything fits on one page.
    BandReport r = report();
    r.title.reset();
    r.detail = fixed(10, u"."_s);
    GroupLevel outer;
    // The outer level groups by the first letter of "g", and the inner level groups by the whole
    // of "g".
    outer.key = [](const Record& rec) { return rec.value(u"g"_s).toString().left(1); };
    outer.header = textBand(10, [](const BandContext& c) {
        return u"H"_s + c.record.value(u"g"_s).toString().left(1);
    });
    outer.footer = textBand(10, [](const BandContext& c) { return u"T%1"_s.arg(c.sum(u"v"_s)); });
    GroupLevel inner;
    inner.key = [](const Record& rec) { return rec.value(u"g"_s); };
    inner.footer = textBand(10, [](const BandContext& c) {
        return c.record.value(u"g"_s).toString() + u"=%1"_s.arg(c.sum(u"v"_s));
    });
    r.groups = {outer, inner};

    const ReportDocument doc =
        r.layout(records({{u"a1"_s, 1}, {u"a1"_s, 2}, {u"a2"_s, 4}, {u"b1"_s, 8}}));
    ASSERT_EQ(doc.pageCount(), 1);
    // Inner footers sum only their own run: a1 = 1 + 2 = 3 and a2 = 4. The outer footer for "a"
    // sums both runs (T7), and "b" gives T8. The inner level has no header, so only Ha and Hb
    // appear.
    EXPECT_EQ(doc.texts(0), (QStringList{u"PH"_s, u"CH"_s, u"Ha"_s, u"."_s, u"."_s, u"a1=3"_s,
                                         u"."_s, u"a2=4"_s, u"T7"_s, u"Hb"_s, u"."_s, u"b1=8"_s,
                                         u"T8"_s, u"CF15"_s, u"SUM15"_s, u"P1/1"_s}));
}

TEST(BandReportTest, GroupHeaderRepeatsAtopANewPageWhenAsked)
{
    // Page one has 1047 − 30 − 20 − 40 = 957 for the body. Less the 30 of the group header, that
    // leaves room for nine details, so D10 opens page two.
    BandReport r = report();
    r.title.reset();
    GroupLevel group;
    group.key = [](const Record& rec) { return rec.value(u"g"_s); };
    group.header = textBand(
        30, [](const BandContext& c) { return u"G"_s + c.record.value(u"g"_s).toString(); });
    group.repeatHeaderOnNewPage = true;
    r.groups = {group};
    QList<std::pair<QString, int>> rows;
    for (int i = 1; i <= 11; ++i)
        rows.append({u"x"_s, i});

    const ReportDocument doc = r.layout(records(rows));
    ASSERT_EQ(doc.pageCount(), 2);
    // On the new page the group header comes back below the column header and before the next
    // detail.
    EXPECT_EQ(doc.texts(1).mid(0, 4), (QStringList{u"PH"_s, u"CH"_s, u"Gx"_s, u"D10"_s}));
}

TEST(BandReportTest, NoRecordsGiveOnePageWithHeadersAndAnEmptySummary)
{
    // With no records there are no details, but every other band still prints once, and both sums
    // come out as 0.
    const ReportDocument doc = report().layout({});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.texts(0),
              (QStringList{u"PH"_s, u"TITLE"_s, u"CH"_s, u"CF0"_s, u"SUM0"_s, u"P1/1"_s}));
}

TEST(BandReportTest, ABandTallerThanAPagePrintsOnceWithoutEndlessPages)
{
    // Only the detail band is set. Each 5000-high record gets a page of its own, which gives
    // exactly two pages rather than an endless run of page breaks.
    BandReport r;
    r.detail = fixed(5000, u"huge"_s);
    const ReportDocument doc = r.layout(records({{u"a"_s, 1}, {u"a"_s, 2}}));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(0), QStringList{u"huge"_s});
}

TEST(BandReportTest, ChildBandsFollowTheirParentAndMoveWithIt)
{
    BandReport r;
    // A record with its child is 1000 high, which fits one page. The second record cannot fit
    // after the first, so the parent and its child move to page two together.
    Band detail = fixed(500, u"parent"_s);
    detail.children.push_back(fixed(500, u"child"_s));
    r.detail = detail;
    const ReportDocument doc = r.layout(records({{u"a"_s, 1}, {u"a"_s, 2}}));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(1), (QStringList{u"parent"_s, u"child"_s}));
}

TEST(BandReportTest, SummaryThatDoesNotFitGoesOnANewPage)
{
    BandReport r = report();
    // Nine details of 100 leave less than 200 on page one, so the summary starts page two. That
    // page repeats the page and column headers, and its expected texts hold no column footer.
    r.summary = fixed(200, u"SUMMARY"_s);
    QList<std::pair<QString, int>> rows;
    for (int i = 1; i <= 9; ++i)
        rows.append({u"a"_s, i});
    const ReportDocument doc = r.layout(records(rows));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(0).last(), u"P1/2"_s);
    EXPECT_EQ(doc.texts(1), (QStringList{u"PH"_s, u"CH"_s, u"SUMMARY"_s, u"P2/2"_s}));
}
