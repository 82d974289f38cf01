/*
 * Gathers what a report heading prints and lays it into a band. read collects five seal captions
 * from the settings row, a title of the report name and the target group's name, the formatted
 * period and the institution name. titleBand puts a seal grid at the left and the texts to its
 * right, while headingBand gives the texts the full width; both place them through addTexts.
 */
#include "reports/totals/ReportHeading.h"

#include "components/ReportFonts.h"
#include "masters/NameLists.h"
#include "masters/SettingsRow.h"
#include "store/DisplayFormat.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

using components::CellText;
using components::ReportFonts;

constexpr int kSealWidth = 54;

CellText placed(CellText text, const QRect& bounds, Qt::Alignment alignment)
{
    text.bounds = bounds;
    text.alignment = alignment | Qt::AlignVCenter;
    return text;
}

} // namespace

ReportHeading ReportHeading::read(const QSqlDatabase& aaa, const QSqlDatabase& ahm,
                                  const QString& reportName, const TotalsRequest& request)
{
    const masters::SettingsRow row(ahm);
    ReportHeading h;
    static const QStringList sealFields{u"職印１"_s, u"職印２"_s, u"職印３"_s, u"職印４"_s,
                                        u"職印５"_s};
    // Seal captions are taken in field order 職印１ … 職印５, one per column of the seal grid.
    for (int i = 0; i < 5; ++i)
        h.seals[i] = row.value(sealFields[i]).toString();
    h.title =
        reportName + u' ' +
        masters::NameLists::load(aaa, masters::NameList::TargetGroups).value(request.targetGroup);
    h.periodText = formatPeriod(request.from, request.to);
    h.institutionName = row.institutionName();
    return h;
}

QString ReportHeading::formatPeriod(const QDate& from, const QDate& to)
{
    const QString pattern = u"yyyy'年'mm'月'dd'日'"_s;
    // Both dates use the same pattern, joined by "～".
    return store::DisplayFormat::formatDate(pattern, from) + u"～"_s +
           store::DisplayFormat::formatDate(pattern, to);
}

components::Band ReportHeading::titleBand(double width) const
{
    components::Band band(kTitleBandHeight);
    const QFont sealFont = ReportFonts::font(ReportFonts::Face::Gothic, 7.5);
    const int seals =
        band.addGrid(QRect(0, 4, 5 * kSealWidth, 66), QList<double>(5, kSealWidth), {18, 48});
    for (int i = 0; i < 5; ++i) {
        CellText seal = CellText::label(this->seals[i], sealFont);
        seal.alignment = Qt::AlignCenter;
        band.addCellText(seal, seals, i, 0, {1, 1, 1, 1});
    }
    // The texts start 12 to the right of the grid, at 282, and end at the report width.
    addTexts(band, 5 * kSealWidth + 12, int(width));
    return band;
}

components::Band ReportHeading::headingBand(double width) const
{
    components::Band band(kTitleBandHeight);
    addTexts(band, 0, int(width));
    return band;
}

void ReportHeading::addTexts(components::Band& band, int left, int right) const
{
    // The title sits from 2 to 30, the period from 32 to 50 and the institution name from 54 to
    // 72, aligned right.
    band.addText(
        placed(CellText::label(title, ReportFonts::font(ReportFonts::Face::Gothic, 15, true)),
               QRect(left, 2, right - left, 28), Qt::AlignHCenter));
    band.addText(
        placed(CellText::label(periodText, ReportFonts::font(ReportFonts::Face::Mincho, 10)),
               QRect(left, 32, right - left, 18), Qt::AlignHCenter));
    band.addText(
        placed(CellText::label(institutionName, ReportFonts::font(ReportFonts::Face::Mincho, 10)),
               QRect(left, 54, right - left, 18), Qt::AlignRight));
}

} // namespace reports
