/*
 * Builds a demonstration band report and generated records for it. design assembles the title,
 * column header, week and day group levels, detail row, page-total column footer, summary and page
 * footer. Every ruled row uses one five-column grid 710 design pixels wide. records produces four
 * dishes per day, with values derived from the day and dish index. build lays those records out
 * with design's bands, so the field names the bands read must match the keys records writes.
 */
#include "components/SampleReport.h"

#include "components/AchievementChart.h"
#include "components/ReportFonts.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace components {

namespace {

using Face = ReportFonts::Face;

// The widths add up to 710, the grid width ruledRow uses, so refitting leaves the last column at
// 110.
const QList<double> kWidths = {120, 260, 110, 110, 110};

QString number(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// A row of five cells across the content width with the texts given.
Band ruledRow(double height, const QList<CellText>& cells)
{
    Band band(height);
    // The grid is one row of int(height). Columns beyond the given cells stay without text.
    const int grid = band.addGrid(QRect(0, 0, 710, int(height)), kWidths, {height});
    for (int col = 0; col < cells.size(); ++col)
        band.addCellText(cells[col], grid, col, 0);
    return band;
}

CellText aligned(CellText t, Qt::Alignment a)
{
    // Vertical centring is always added, so callers pass only the horizontal part.
    t.alignment = a | Qt::AlignVCenter;
    return t;
}

// A row that sums the energy and protein of the records it stands for.
Band sumRow(double height, const CellText& first, const CellText& second, const QFont& font)
{
    // Each sum cell is an expression evaluated against the BandContext at layout time. It formats
    // c.sum(field) with fixed decimals: energy shows none and protein one, so 12.34 prints as
    // 12.3.
    auto sum = [&font](const QString& field, int decimals) {
        return aligned(
            CellText::expression(
                [field, decimals](const BandContext& c) { return number(c.sum(field), decimals); },
                font),
            Qt::AlignRight);
    };
    return ruledRow(height, {first, second, sum(u"energy"_s, 0), sum(u"protein"_s, 1),
                             CellText::label(QString(), font)});
}

} // namespace

BandReport SampleReport::design()
{
    const QFont body = ReportFonts::font(Face::Mincho, 9);
    const QFont heading = ReportFonts::font(Face::Gothic, 9, true);
    BandReport report;
    report.marginsMm = QMarginsF(15, 12, 15, 12);

    Band title(60);
    CellText name = CellText::label(u"給食日誌（サンプル）"_s, ReportFonts::font(Face::Gothic, 16));
    // The title spans the full 710 width and is centred over the row.
    name.bounds = QRect(0, 4, 710, 30);
    name.alignment = Qt::AlignCenter;
    title.addText(name);
    CellText where = CellText::label(u"ラベンダー保育園"_s, body);
    where.bounds = QRect(510, 36, 200, 18);
    where.alignment = Qt::AlignRight | Qt::AlignVCenter;
    title.addText(where);
    // A rule from x 200 to 510 at y 34, where the title's box ends.
    title.addLine(QLineF(200, 34, 510, 34));
    report.title = title;

    report.columnHeader =
        ruledRow(24, {aligned(CellText::label(u"日付"_s, heading), Qt::AlignHCenter),
                      aligned(CellText::label(u"料理名"_s, heading), Qt::AlignHCenter),
                      aligned(CellText::label(u"エネルギー"_s, heading), Qt::AlignHCenter),
                      aligned(CellText::label(u"たんぱく質"_s, heading), Qt::AlignHCenter),
                      aligned(CellText::label(u"米・水"_s, heading), Qt::AlignHCenter)});

    GroupLevel week;
    // A new week group starts when the week value changes. With five days per week in records,
    // nine days give weeks 1 and 2.
    week.key = [](const Record& r) { return r.value(u"week"_s); };
    Band weekHeader(20);
    CellText weekName = CellText::dataText(u"week"_s, heading);
    // A week value of 2 prints as 第2週.
    weekName.format = [](const Record& r) { return u"第%1週"_s.arg(r.value(u"week"_s).toInt()); };
    weekName.bounds = QRect(4, 2, 200, 16);
    weekHeader.addText(weekName);
    // A pen-less tinted box covering the whole 710 × 20 header.
    weekHeader.addBox(ReportBox{QRectF(0, 0, 710, 20), QPen(Qt::NoPen), QColor(235, 240, 250)});
    week.header = weekHeader;
    week.repeatHeaderOnNewPage = true;
    week.footer = sumRow(22, aligned(CellText::label(u"週計"_s, heading), Qt::AlignHCenter),
                         CellText::label(QString(), body), heading);

    GroupLevel day;
    // Each day has its own date string, so each day's four dishes form one group. Its footer shows
    // the date and the daily sums.
    day.key = [](const Record& r) { return r.value(u"date"_s); };
    day.footer = sumRow(20, aligned(CellText::dataText(u"date"_s, body), Qt::AlignHCenter),
                        aligned(CellText::label(u"日計"_s, body), Qt::AlignRight), body);
    report.groups = {week, day};

    CellText protein = CellText::dataText(u"protein"_s, body);
    // One decimal, matching the protein sums in the footers.
    protein.format = [](const Record& r) { return number(r.value(u"protein"_s).toDouble(), 1); };
    Band detail =
        ruledRow(20, {CellText::label(QString(), body), CellText::dataText(u"dish"_s, body),
                      aligned(CellText::dataText(u"energy"_s, body), Qt::AlignRight),
                      aligned(protein, Qt::AlignRight), CellText::label(QString(), body)});
    report.detail = detail;

    report.columnFooter = sumRow(22, aligned(CellText::label(u"頁計"_s, heading), Qt::AlignHCenter),
                                 CellText::label(QString(), body), heading);

    Band summary(76);
    CellText total = CellText::expression(
        [](const BandContext& c) {
            // rows.size() / 4 counts days, because records writes four rows per day: nine days
            // give 36 rows and 9.
            return u"合計 %1 kcal（%2 日分）"_s.arg(number(c.sum(u"energy"_s), 0))
                .arg(c.rows.size() / 4);
        },
        heading);
    total.bounds = QRect(0, 12, 400, 20);
    summary.addText(total);
    // The inspector's seal box: a caption cell over an empty one.
    const int seal = summary.addGrid(QRect(620, 6, 90, 64), {90}, {18, 46});
    summary.addCellText(aligned(CellText::label(u"検食"_s, body), Qt::AlignHCenter), seal, 0, 0);

    // Each day's energy against 450 kcal, as the nutrition reports chart
    // their achievement ratios.
    Band chart(220);
    chart.drawing = [body](ReportPage& page, QPointF offset, const BandContext& c) {
        QList<AchievementChart::Bar> bars;
        // Consecutive rows of one date add up to one bar. Day 0's energies of 60, 91, 122 and 153
        // sum to 426, a bar of about 94.7 percent.
        for (const Record& r : c.rows) {
            const QString day = r.value(u"date"_s).toString();
            if (bars.isEmpty() || bars.last().label != day)
                bars.append({day, 0});
            bars.last().percent += r.value(u"energy"_s).toDouble() / 450 * 100;
        }
        // The chart starts 10 below the band's offset; 10 plus its 200 height leaves 10 of the
        // 220-high band spare.
        AchievementChart::print(page, QRectF(offset + QPointF(0, 10), QSizeF(500, 200)), bars,
                                body);
    };
    summary.children.push_back(chart);
    report.summary = summary;

    Band footer(20);
    CellText page = CellText::expression(
        [](const BandContext& c) { return u"%1 / %2"_s.arg(c.pageNumber).arg(c.pageCount); }, body);
    // The box spans x 305 to 405, centred on 355, half of the 710 width.
    page.bounds = QRect(305, 2, 100, 16);
    page.alignment = Qt::AlignCenter;
    footer.addText(page);
    report.pageFooter = footer;
    return report;
}

QList<Record> SampleReport::records(int days)
{
    static const QStringList dishes = {u"ご飯（米）"_s, u"鶏肉と大根の煮物"_s,
                                       u"小松菜のおひたし"_s, u"みそ汁（豆腐・わかめ）"_s};
    QList<Record> out;
    const QDate start(2024, 4, 1);
    for (int d = 0; d < days; ++d) {
        const QDate date = start.addDays(d);
        for (int i = 0; i < dishes.size(); ++i) {
            // Days 0 to 4 are week 1 and days 5 to 9 week 2. Energy stays within 60 to 179.
            // Protein is 1.5 plus 0 to 4 steps of 1.1, so day 0 gives 1.5, 2.6, 3.7 and 4.8.
            out.append(Record{{u"week"_s, d / 5 + 1},
                              {u"date"_s, date.toString(u"M月d日"_s)},
                              {u"dish"_s, dishes[i]},
                              {u"energy"_s, 60 + (d * 7 + i * 31) % 120},
                              {u"protein"_s, 1.5 + ((d + i) % 5) * 1.1}});
        }
    }
    return out;
}

} // namespace components
