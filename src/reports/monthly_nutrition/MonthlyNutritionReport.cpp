/*
 * Computes and lays out the monthly average nutrition report. compute rebuilds W1TBL through
 * NutrientExpansion before counting menu days and computing the totals, the energy ratios and the
 * heading. layout turns that result into a portrait band report with a title, a two-line column
 * header and one detail row per food group. The detail rows come from records whose fields
 * SyokuGunMei and A01…A13 match the detail band. A summary follows with four nutrient rows, the
 * energy ratio boxes and the achievement chart. The free helpers build those bands and format the
 * values.
 */
#include "reports/monthly_nutrition/MonthlyNutritionReport.h"

#include "components/AchievementChart.h"
#include "components/BandReport.h"
#include "components/ReportFonts.h"
#include "menu/NutrientExpansion.h"
#include "store/DisplayFormat.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

using components::Band;
using components::CellMargin;
using components::CellText;
using components::ReportFonts;

constexpr double kWidth = 680; // A4 portrait less 15 mm on each side
constexpr double kNameWidth = 108;
constexpr double kRowHeight = 17;

// The name column of 108 is followed by thirteen equal shares of the remaining 572, which is 44
// each.
const QList<double>& columnWidths()
{
    static const QList<double> widths = [] {
        QList<double> w{kNameWidth};
        for (int n = 0; n < kNutrientCount; ++n)
            w << (kWidth - kNameWidth) / kNutrientCount;
        return w;
    }();
    return widths;
}

QFont bodyFont()
{
    return ReportFonts::font(ReportFonts::Face::Mincho, 8);
}

QFont headingFont()
{
    return ReportFonts::font(ReportFonts::Face::Gothic, 8);
}

CellText text(const QString& caption, Qt::Alignment alignment, const QFont& font = bodyFont())
{
    CellText t = CellText::label(caption, font);
    t.alignment = alignment | Qt::AlignVCenter;
    return t;
}

// field(1) is "A01" and field(13) is "A13": the detail fields are numbered from 1, unlike W2TBL's
// A00.
QString field(int n)
{
    return u"A%1"_s.arg(n, 2, 10, QChar(u'0'));
}

// One ruled row: the caption, then the thirteen nutrients.
Band nutrientRow(const QString& caption, const std::array<QString, kNutrientCount>& values,
                 bool dataFields = false)
{
    Band band(kRowHeight);
    const int grid =
        band.addGrid(QRect(0, 0, int(kWidth), int(kRowHeight)), columnWidths(), {kRowHeight});
    // With dataFields set, the band is the detail template: its cells name record fields rather
    // than fixed texts, and caption and values are ignored.
    if (dataFields) {
        CellText name = CellText::dataText(u"SyokuGunMei"_s, bodyFont());
        band.addCellText(name, grid, 0, 0, {2, 2, 3, 2});
    } else {
        band.addCellText(text(caption, Qt::AlignHCenter, headingFont()), grid, 0, 0);
    }
    for (int n = 0; n < kNutrientCount; ++n) {
        CellText value = dataFields ? CellText::dataText(field(n + 1), bodyFont())
                                    : CellText::label(values[n], bodyFont());
        value.alignment = Qt::AlignRight | Qt::AlignVCenter;
        band.addCellText(value, grid, n + 1, 0, {2, 2, 2, 3});
    }
    return band;
}

Band columnHeader()
{
    // Each caption is split over the header's two lines, the second usually carrying the unit; the
    // order must follow the nutrient set.
    static const std::array<std::pair<const char16_t*, const char16_t*>, kNutrientCount> captions{
        {{u"熱量", u"Kcal"},
         {u"たんぱ", u"く質 g"},
         {u"脂質", u"g"},
         {u"糖質", u"g"},
         {u"Ca", u"mg"},
         {u"Fe", u"mg"},
         {u"Vi A", u"μg"},
         {u"Vi B1", u"mg"},
         {u"Vi B2", u"mg"},
         {u"Vi C", u"mg"},
         {u"NaCl", u"g"},
         {u"食物", u"繊維 g"},
         {u"K", u"mg"}}};
    Band band(52);
    // The name column is an empty box over the full 52 height. To its right sit an 18-high banner
    // and a 34-high grid of two caption lines.
    band.addGrid(QRect(0, 0, int(kNameWidth), 52), {kNameWidth}, {52});
    const int across = band.addGrid(QRect(int(kNameWidth), 0, int(kWidth - kNameWidth), 18),
                                    {kWidth - kNameWidth}, {18});
    band.addCellText(text(u"給与栄養量（一人１日平均）"_s, Qt::AlignHCenter, headingFont()), across,
                     0, 0);
    const int names = band.addGrid(QRect(int(kNameWidth), 18, int(kWidth - kNameWidth), 34),
                                   columnWidths().mid(1), {17, 17});
    // Horizontal rules are turned off so that the two caption lines of a column read as one cell.
    band.changeGrid(names, [](components::RuledGrid& g) { g.lineHorz = QPen(Qt::NoPen); });
    for (int n = 0; n < kNutrientCount; ++n) {
        band.addCellText(
            text(QString::fromUtf16(captions[n].first), Qt::AlignHCenter, headingFont()), names, n,
            0, {3, 0, 0, 0});
        band.addCellText(
            text(QString::fromUtf16(captions[n].second), Qt::AlignHCenter, headingFont()), names, n,
            1, {0, 3, 0, 0});
    }
    return band;
}

// A box of the energy ratios: the caption (and the proper range under it)
// beside the ratio.
Band& ratioBox(Band& band, QPoint at, const QString& caption, const QString& range,
               const QString& value)
{
    const int grid = band.addGrid(QRect(at, QSize(320, 34)), {220, 100}, {34});
    // With a range, the caption sits high in the 34-high cell (bottom margin 17) and the range low
    // (top margin 17).
    if (range.isEmpty()) {
        band.addCellText(text(caption, Qt::AlignLeft, headingFont()), grid, 0, 0, {2, 2, 6, 2});
    } else {
        band.addCellText(text(caption, Qt::AlignLeft, headingFont()), grid, 0, 0, {2, 17, 6, 2});
        band.addCellText(text(range, Qt::AlignLeft), grid, 0, 0, {17, 2, 6, 2});
    }
    band.addCellText(text(value, Qt::AlignRight, headingFont()), grid, 1, 0, {2, 2, 2, 8});
    return band;
}

Band ratioBand(const EnergyRatios& r)
{
    // Boxes stand at x 0 and x 360, in rows 40 apart from y 12; the last row ends at 12 + 80 + 34
    // = 126, inside the 130 height.
    Band band(130);
    const int top = 12;
    const auto ratio = &MonthlyNutritionReport::ratioText;
    ratioBox(band, QPoint(0, top), u"炭水化物エネルギー比"_s, u"　（適正範囲 50-65%）"_s,
             ratio(r.carbohydrate));
    ratioBox(band, QPoint(0, top + 40), u"動物性たんぱく質比"_s, {}, ratio(r.animalProtein));
    // The rice line has no value column, so it gets a single 320-wide cell.
    const int rice = band.addGrid(QRect(0, top + 80, 320, 34), {320}, {34});
    band.addCellText(
        text(QString::asprintf("　　持参米  %d g", r.riceGrams), Qt::AlignLeft, headingFont()),
        rice, 0, 0, {2, 2, 6, 2});
    ratioBox(band, QPoint(360, top), u"脂肪エネルギー比"_s, u"　（適正範囲 20-30%）"_s,
             ratio(r.fat));
    ratioBox(band, QPoint(360, top + 40), u"穀類エネルギー比"_s, {}, ratio(r.cereal));
    ratioBox(band, QPoint(360, top + 80), u"たんぱく質エネルギー比"_s, u"　（適正範囲 13-20%）"_s,
             ratio(r.protein));
    return band;
}

Band chartBand(const NutrientTotals& totals)
{
    Band band(270);
    QList<components::AchievementChart::Bar> bars;
    for (const AchievementBar& bar : totals.chart)
        bars.append({bar.label, bar.percent.value_or(0)});
    // The bars are captured by value, so the drawing does not depend on totals staying alive.
    band.drawing = [bars](components::ReportPage& page, QPointF offset,
                          const components::BandContext&) {
        components::AchievementChart::print(page,
                                            QRectF(offset + QPointF(0, 14), QSizeF(kWidth, 250)),
                                            bars, ReportFonts::font(ReportFonts::Face::Gothic, 6));
    };
    return band;
}

QString formatted(const QString& pattern, double value)
{
    // A pattern starting with % is printf style, such as "%2.1f"; any other is a picture pattern,
    // such as "0.0".
    return pattern.startsWith(u'%') ? store::DisplayFormat::formatPrintf(pattern, value)
                                    : store::DisplayFormat::formatFloat(pattern, value);
}

std::array<QString, kNutrientCount> row(const NutrientValues& values,
                                        const QString& pattern = QString())
{
    std::array<QString, kNutrientCount> out;
    // An empty pattern means each nutrient's own format, one decimal for the first four and two
    // for the rest.
    for (int n = 0; n < kNutrientCount; ++n)
        out[n] = formatted(pattern.isEmpty() ? MonthlyNutritionReport::nutrientFormat(n) : pattern,
                           values[n]);
    return out;
}

} // namespace

MonthlyNutrition MonthlyNutritionReport::compute(const QSqlDatabase& aaa, const QSqlDatabase& ahm,
                                                 const TotalsRequest& request,
                                                 store::Prompter& prompter)
{
    menu::NutrientExpansion::expandMenus(aaa, ahm, request.targetGroup, request.from, request.to,
                                         prompter);
    // The same range's count of menu days is passed to both the totals and the ratios.
    const int days = countMenuDays(aaa, request.from, request.to);
    MonthlyNutrition m;
    m.totals = computeNutrientTotals(aaa, ahm, request.targetGroup, days);
    // The carried-rice grams count only for target group 0; any other group passes 0.
    m.ratios = computeEnergyRatios(ahm, days, request.targetGroup == 0 ? request.riceGrams : 0);
    m.heading = ReportHeading::read(aaa, ahm, u"月間平均栄養計算"_s, request);
    return m;
}

components::ReportDocument MonthlyNutritionReport::layout(const MonthlyNutrition& report)
{
    components::BandReport design;
    design.orientation = QPageLayout::Portrait;
    design.marginsMm = QMarginsF(15, 10, 15, 10);
    design.title = report.heading.titleBand(kWidth);
    design.columnHeader = columnHeader();
    // The detail band is the record template, so it gets no caption or values.
    design.detail = nutrientRow(QString(), {}, true);

    const NutrientTotals& t = report.totals;
    // A zero-height band serving only as the container of the summary's children.
    Band summary(0);
    std::array<QString, kNutrientCount> ratios;
    for (int n = 0; n < kNutrientCount; ++n)
        ratios[n] = t.ratios[n] ? formatted(nutrientFormat(n), *t.ratios[n]) : QString();
    // The totals row uses the fixed "%2.1f" rather than each nutrient's format.
    summary.children = {nutrientRow(u"計"_s, row(t.totals, u"%2.1f"_s)),
                        nutrientRow(u"基準量"_s, row(t.standards)),
                        nutrientRow(u"差異"_s, row(t.differences)),
                        nutrientRow(u"達成率(%)"_s, ratios),
                        ratioBand(report.ratios),
                        chartBand(t)};
    design.summary = summary;

    QList<components::Record> records;
    // One record per food group, in t.groups order, with its values already formatted as text.
    for (const FoodGroupNutrients& g : t.groups) {
        components::Record r{{u"SyokuGunMei"_s, g.name}};
        for (int n = 0; n < kNutrientCount; ++n)
            r.insert(field(n + 1), formatted(nutrientFormat(n), g.perDay[n]));
        records << r;
    }
    return design.layout(records);
}

QString MonthlyNutritionReport::nutrientFormat(int n)
{
    // Nutrients 0 to 3 get one decimal; every later one gets two.
    return n < 4 ? u"0.0"_s : u"0.00"_s;
}

QString MonthlyNutritionReport::ratioText(double percent)
{
    // For example, 57.34 becomes "57.3 %".
    return store::DisplayFormat::formatPrintf(u"%.1f"_s, percent) + u" %"_s;
}

} // namespace reports
