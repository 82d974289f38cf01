/*
 * Builds the monthly food quantity report in two stages. compute expands the period's menus into
 * W1TBL and counts the menu days. It then sums the lunch meals and per-child cost by day of the
 * month into two DailyRow values, and the grams by food group and day into FoodGroupQuantities.
 * Each set is filed into its work table (W3TBL, WMMTBL) in its own transaction. layout builds two
 * BandReport sheets from those structures, not from the tables, both on one grid: a name column,
 * 31 day columns and a tail of four columns for the groups or two for the meals and costs. The
 * second sheet's pages are appended after the first sheet's pages.
 */
#include "reports/monthly_quantities/MonthlyQuantityReport.h"

#include "components/BandReport.h"
#include "components/ReportFonts.h"
#include "menu/NutrientExpansion.h"
#include "reports/totals/NutrientTotals.h"
#include "store/DisplayFormat.h"
#include "store/Rounding.h"
#include "store/Sql.h"
#include "store/TableCatalogue.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

using components::Band;
using components::CellText;
using components::ReportFonts;

// The columns: the name, 31 days, 合計, 平均, 基準, 比 (A4 landscape less
// 20 mm on each side). The sheet of meals and costs uses the first 34.
constexpr double kNameWidth = 92;
constexpr double kDayWidth = 23;
const QList<double> kTailWidths{46, 40, 40, 40};
constexpr double kRowHeight = 18;
constexpr double kHeaderHeight = 32;

// The name column, 31 day columns and the first tailColumns tail widths. For example,
// columnWidths(4) is 92 + 31 × 23 + 46 + 40 + 40 + 40 = 971 wide and columnWidths(2) is 891; a
// count above 4 still yields only the four tail widths.
QList<double> columnWidths(int tailColumns)
{
    QList<double> w{kNameWidth};
    for (int d = 0; d < kMonthDays; ++d)
        w << kDayWidth;
    return w + kTailWidths.mid(0, tailColumns);
}

double sum(const QList<double>& widths)
{
    double total = 0;
    for (double w : widths)
        total += w;
    return total;
}

QString dayField(int d)
{
    // Two digits with a leading zero, so 5 gives "A05" and 0 gives "A00". These names are the
    // table's field names and the record keys at once.
    return u"A%1"_s.arg(d, 2, 10, QChar(u'0'));
}

// A table of day columns: the key, "A00" … "A35" (floats; A00 and A32 …
// A35 stay empty), the period's total "kei", "C" (never filled), the
// average "Ave", then the table's own fields.
QString dayTableScript(const QString& table, const QString& key, const QString& ownFields)
{
    QString script =
        u"CREATE TABLE IF NOT EXISTS \"%1\"\n(\n   \"%2\" Integer,\n"_s.arg(table, key);
    for (int d = 0; d <= 35; ++d)
        script += u"   \"%1\" Float,\n"_s.arg(dayField(d));
    // ownFields must end each of its lines with a comma, because the PRIMARY KEY clause follows
    // straight after them.
    return script + u"   \"kei\" Float,\n   \"C\" Integer,\n   \"Ave\" Float,\n"_s + ownFields +
           u"PRIMARY KEY (\"%1\")\n);\n"_s.arg(key);
}

QString quantityTableScript()
{
    return dayTableScript(u"WMMTBL"_s, u"SyokuGun_ID"_s,
                          u"   \"kijun\" Float,\n   \"koseihi\" Float,\n"
                          u"   \"SyokuGunMei\" Character(30),\n"_s);
}

QString dailyTableScript()
{
    return dayTableScript(u"W3TBL"_s, u"ID"_s, u"   \"meisyo\" Character(20),\n"_s);
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    // One placeholder per column, so columns {"ID", "meisyo"} give "INSERT INTO W3TBL (ID, meisyo)
    // VALUES (?, ?)". The values passed to run must follow the same order.
    return u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s +
           QStringList(columns.size(), u"?"_s).join(u", "_s) + u")"_s;
}

template <typename T> QVariant optionalValue(const std::optional<T>& v)
{
    // An empty optional becomes a null of type T, so the field is stored as NULL rather than 0.
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType::fromType<T>());
}

std::array<DailyRow, 2> readDailyRows(const QSqlDatabase& aaa, const TotalsRequest& request,
                                      int dayCount)
{
    // Row 1 sums Ninzu2 and row 2 sums kin1, both over the lunch slots (K1=0) of the target group
    // (K2) in the period, ordered by date.
    std::array<DailyRow, 2> rows{DailyRow{1, u"給食延べ食数"_s, {}, 0, {}},
                                 DailyRow{2, u"一人当たり金額"_s, {}, 0, {}}};
    QSqlQuery q = store::Sql::exec(
        aaa,
        u"SELECT kM.kijitu, kM2.Ninzu2, kM2.kin1 FROM kondateM2 kM2 JOIN kondateM kM "
        u"ON kM2.kondate_ID=kM.Kondate_ID WHERE kM.kijitu BETWEEN ? AND ? AND kM2.K1=0 "
        u"AND kM2.K2=? ORDER BY kM.kijitu"_s,
        {request.from.toString(Qt::ISODate), request.to.toString(Qt::ISODate),
         request.targetGroup});
    while (q.next()) {
        const int d = QDate::fromString(q.value(0).toString(), Qt::ISODate).day();
        // An unreadable kijitu gives an invalid date, whose day() is 0, so such a row is dropped
        // from both the days and the total.
        if (d < 1)
            continue;
        // kin1 holds the cost per child in whole yen (the day cost rounds it).
        const qint64 values[2] = {q.value(1).toLongLong(), q.value(2).toLongLong()};
        for (int i = 0; i < 2; ++i) {
            // Slots on the same day of the month add up. For example, 30 and 25 meals on the 5th
            // give days[4] = 55 and add 55 to total. A day with no slot stays empty and prints
            // blank.
            rows[i].days[d - 1] = rows[i].days[d - 1].value_or(0) + values[i];
            rows[i].total += values[i];
        }
    }
    if (dayCount > 0)
        for (DailyRow& row : rows)
            row.average = double(row.total) / dayCount;
    return rows;
}

void writeDailyRows(const QSqlDatabase& ahm, const std::array<DailyRow, 2>& rows)
{
    QStringList columns{u"ID"_s, u"meisyo"_s, u"kei"_s, u"Ave"_s};
    for (int d = 1; d <= kMonthDays; ++d)
        columns << dayField(d);
    store::Transaction tx(ahm);
    // W3TBL is dropped and created again inside the transaction, so each run leaves just the two
    // rows written below.
    store::TableCatalogue::recreateWorkTables(ahm, dailyTableScript());
    store::Sql::Prepared insert(ahm, insertStatement(u"W3TBL"_s, columns));
    for (const DailyRow& row : rows) {
        // The total goes in as a double because kei is a Float field. The day values below
        // likewise store an empty day as a null double.
        QVariantList values{row.id, row.caption, double(row.total), optionalValue(row.average)};
        for (const auto& day : row.days)
            values << (day ? QVariant(double(*day)) : QVariant(QMetaType::fromType<double>()));
        insert.run(values);
    }
    tx.commit();
}

QList<FoodGroupQuantities> readGroups(const QSqlDatabase& ahm, int targetGroup, int dayCount)
{
    QList<FoodGroupQuantities> groups;
    {
        // The rows of one group arrive together, sorted by date, because of ORDER BY 1, 2. Target
        // group 1 takes the standard from S2 and every other group takes it from S1.
        QSqlQuery q = store::Sql::exec(
            ahm, u"SELECT COALESCE(syokugun, 0), kijitu, SUM(COALESCE(Suryo, 0.0)), "
                 u"MAX(syokugunMei), MAX("_s +
                     (targetGroup == 1 ? u"S2"_s : u"S1"_s) +
                     u") FROM W1TBL GROUP BY COALESCE(syokugun, 0), kijitu ORDER BY 1, 2"_s);
        while (q.next()) {
            const int group = q.value(0).toInt();
            // A new entry starts whenever the group id changes. This relies on the ordering above,
            // which keeps each group's rows adjacent.
            if (groups.isEmpty() || groups.last().groupId != group)
                groups.append(FoodGroupQuantities{group, {}, {}, 0, {}, 0, {}});
            FoodGroupQuantities& g = groups.last();
            const int d = QDate::fromString(q.value(1).toString(), Qt::ISODate).day();
            const double grams = q.value(2).toDouble();
            // A row without a readable date still adds to the group's total but to no day column.
            if (d >= 1)
                g.days[d - 1] = g.days[d - 1].value_or(0) + grams;
            g.total += grams;
            g.name = q.value(3).toString();
            // syokugunMei and the standard are read on every row, so the group's last date row
            // supplies them.
            g.standard = q.value(4).toDouble();
        }
    }
    for (FoodGroupQuantities& g : groups) {
        if (dayCount > 0)
            g.average = store::Rounding::roundHalfUp(g.total / dayCount, 1);
        if (g.standard > 0)
            g.ratio = store::Rounding::roundHalfUp(g.average.value_or(0) / g.standard * 100, 1);
    }
    return groups;
}

void writeGroups(const QSqlDatabase& ahm, const QList<FoodGroupQuantities>& groups)
{
    QStringList columns{u"SyokuGun_ID"_s, u"SyokuGunMei"_s, u"kei"_s,
                        u"Ave"_s,         u"kijun"_s,       u"koseihi"_s};
    for (int d = 1; d <= kMonthDays; ++d)
        columns << dayField(d);
    store::Transaction tx(ahm);
    // WMMTBL is rebuilt the same way as W3TBL, one row per group in group order.
    store::TableCatalogue::recreateWorkTables(ahm, quantityTableScript());
    store::Sql::Prepared insert(ahm, insertStatement(u"WMMTBL"_s, columns));
    for (const FoodGroupQuantities& g : groups) {
        QVariantList values{g.groupId,  g.name,
                            g.total,    optionalValue(g.average),
                            g.standard, optionalValue(g.ratio)};
        for (const auto& day : g.days)
            values << optionalValue(day);
        insert.run(values);
    }
    tx.commit();
}

// Three digits and a thousands separator fit a day's cell.
QFont bodyFont()
{
    return ReportFonts::font(ReportFonts::Face::Mincho, 6.5);
}

QFont headingFont()
{
    return ReportFonts::font(ReportFonts::Face::Gothic, 7);
}

CellText cell(const QString& caption, Qt::Alignment alignment, const QFont& font)
{
    CellText t = CellText::label(caption, font);
    // Callers choose the horizontal alignment; the text is always centred vertically.
    t.alignment = alignment | Qt::AlignVCenter;
    return t;
}

Band columnHeader(const std::array<QString, kMonthDays>& headings, int tailColumns)
{
    static const QStringList tails{u"合計"_s, u"平均"_s, u"基準"_s, u"比"_s};
    const QList<double> widths = columnWidths(tailColumns);
    Band band(kHeaderHeight);
    // A grid of one row, the full width of the columns. Column 0, over the names, gets no heading.
    const int grid =
        band.addGrid(QRect(0, 0, int(sum(widths)), int(kHeaderHeight)), widths, {kHeaderHeight});
    for (int d = 0; d < kMonthDays; ++d) {
        CellText heading = cell(headings[d], Qt::AlignHCenter, headingFont());
        heading.wordWrap = true;
        // Day headings such as "01 水" may wrap inside the narrow day column.
        band.addCellText(heading, grid, d + 1, 0, {2, 2, 1, 1});
    }
    for (int i = 0; i < tailColumns; ++i)
        band.addCellText(cell(tails[i], Qt::AlignHCenter, headingFont()), grid, kMonthDays + 1 + i,
                         0);
    return band;
}

// A ruled row of the fields named, the first a name, the others numbers.
Band row(const QStringList& fields)
{
    // The tail count follows from the field count: the 36 fields of the group sheet give 4 tail
    // columns, and the 34 of the meals sheet give 2.
    const QList<double> widths = columnWidths(int(fields.size()) - 1 - kMonthDays);
    Band band(kRowHeight);
    const int grid =
        band.addGrid(QRect(0, 0, int(sum(widths)), int(kRowHeight)), widths, {kRowHeight});
    for (int i = 0; i < fields.size(); ++i) {
        // Each cell names a field whose text layout supplies under the same key in each Record.
        // The name field is left-aligned in the heading font, and the numbers are right-aligned in
        // the smaller body font.
        CellText t = CellText::dataText(fields[i], i == 0 ? headingFont() : bodyFont());
        t.alignment = (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        band.addCellText(t, grid, i, 0,
                         i == 0 ? components::CellMargin{2, 2, 3, 2}
                                : components::CellMargin{2, 2, 1, 2});
    }
    return band;
}

QStringList rowFields(const QString& name, const QStringList& tail)
{
    // The name field, A01 … A31, then the tail fields, so the list's order matches the grid's
    // columns.
    QStringList fields{name};
    for (int d = 1; d <= kMonthDays; ++d)
        fields << dayField(d);
    return fields + tail;
}

} // namespace

MonthlyQuantities MonthlyQuantityReport::compute(const QSqlDatabase& aaa, const QSqlDatabase& ahm,
                                                 const TotalsRequest& request,
                                                 store::Prompter& prompter)
{
    // W1TBL must be filled first, because readGroups reads the grams from it.
    menu::NutrientExpansion::expandMenus(aaa, ahm, request.targetGroup, request.from, request.to,
                                         prompter);
    MonthlyQuantities m;
    // The count is taken once and is shared as the divisor of both the daily averages and the
    // group averages.
    m.dayCount = countMenuDays(aaa, request.from, request.to);
    m.dailyRows = readDailyRows(aaa, request, m.dayCount);
    writeDailyRows(ahm, m.dailyRows);
    m.groups = readGroups(ahm, request.targetGroup, m.dayCount);
    writeGroups(ahm, m.groups);
    m.dayHeadings = dayHeadings(request.from, request.to);
    m.heading = ReportHeading::read(aaa, ahm, u"月間食量集計"_s, request);
    return m;
}

components::ReportDocument MonthlyQuantityReport::layout(const MonthlyQuantities& report)
{
    components::BandReport groups;
    groups.orientation = QPageLayout::Landscape;
    groups.marginsMm = QMarginsF(20, 10, 20, 10);
    // The title band takes the width of the four-tail grid, so the seals and title line up over
    // the table.
    groups.title = report.heading.titleBand(sum(columnWidths(4)));
    groups.columnHeader = columnHeader(report.dayHeadings, 4);
    groups.detail =
        row(rowFields(u"SyokuGunMei"_s, {u"kei"_s, u"Ave"_s, u"kijun"_s, u"koseihi"_s}));
    QList<components::Record> groupRecords;
    for (const FoodGroupQuantities& g : report.groups) {
        components::Record r{{u"SyokuGunMei"_s, g.name},
                             {u"kei"_s, number(g.total)},
                             {u"Ave"_s, number(g.average)},
                             {u"kijun"_s, number(g.standard)},
                             {u"koseihi"_s, number(g.ratio)}};
        for (int d = 0; d < kMonthDays; ++d)
            r.insert(dayField(d + 1), number(g.days[d]));
        groupRecords << r;
    }
    components::ReportDocument doc = groups.layout(groupRecords);

    // The meals and costs: a sheet of their own with 10 mm margins.
    components::BandReport daily;
    daily.orientation = QPageLayout::Landscape;
    daily.marginsMm = QMarginsF(10, 10, 10, 10);
    // The meals sheet has no seal grid; its heading texts span the narrower two-tail grid.
    daily.title = report.heading.headingBand(sum(columnWidths(2)));
    daily.columnHeader = columnHeader(report.dayHeadings, 2);
    daily.detail = row(rowFields(u"meisyo"_s, {u"kei"_s, u"Ave"_s}));
    QList<components::Record> dailyRecords;
    for (const DailyRow& d : report.dailyRows) {
        components::Record r{{u"meisyo"_s, d.caption},
                             {u"kei"_s, number(double(d.total))},
                             {u"Ave"_s, number(d.average)}};
        for (int i = 0; i < kMonthDays; ++i)
            r.insert(dayField(i + 1), d.days[i] ? number(double(*d.days[i])) : QString());
        dailyRecords << r;
    }
    const components::ReportDocument sheet = daily.layout(dailyRecords);
    // The meals and costs pages are appended after the groups' pages, so they start on a sheet of
    // their own.
    for (const components::ReportPage& page : sheet.pages())
        doc.addPage() = page;
    return doc;
}

std::array<QString, kMonthDays> MonthlyQuantityReport::dayHeadings(const QDate& from,
                                                                   const QDate& to)
{
    std::array<QString, kMonthDays> headings;
    // The year and month come from from, and the last day comes from to, capped at 31. For
    // example, in a 30-day month with an end day of 31, QDate(year, month, 31) is invalid, so
    // heading 30 stays empty.
    for (int d = 1; d <= std::min(to.day(), kMonthDays); ++d) {
        const QDate date(from.year(), from.month(), d);
        if (date.isValid())
            headings[d - 1] = u"%1 %2"_s.arg(d, 2, 10, QChar(u'0'))
                                  .arg(store::DisplayFormat::formatDate(u"aaa"_s, date));
    }
    return headings;
}

QString MonthlyQuantityReport::number(const std::optional<double>& value)
{
    // An empty value gives an empty string.
    return value ? store::DisplayFormat::formatFloat(u"#,#"_s, *value) : QString();
}

} // namespace reports
