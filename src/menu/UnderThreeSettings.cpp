/*
 * Reads and writes PM7 and PM8 of the HeadM settings row through masters::SettingsRow, using a
 * short-lived row object per call.
 */
#include "menu/UnderThreeSettings.h"

#include "masters/SettingsRow.h"

using namespace Qt::StringLiterals;

namespace menu {

UnderThreeSettings UnderThreeSettings::open(const QSqlDatabase& ahm)
{
    masters::SettingsRow row(ahm);
    const QVariant percent = row.value(u"PM7"_s);
    // A PM7 set to NULL by an emptied percentage edit also lands here, so the next open resets
    // both settings to 85 and 1.
    if (percent.isNull()) {
        row.setValues({u"PM7"_s, u"PM8"_s}, {kDefaultPercent, 1});
        return {kDefaultPercent, true};
    }
    // A PM8 other than 1, NULL included, reads as しない.
    return {percent.toInt(), row.value(u"PM8"_s).toInt() == 1};
}

void UnderThreeSettings::storePercent(const QSqlDatabase& ahm, std::optional<int> percent)
{
    masters::SettingsRow(ahm).setValues(
        {u"PM7"_s}, {percent ? QVariant(*percent) : QVariant(QMetaType::fromType<int>())});
}

void UnderThreeSettings::storeAutomatic(const QSqlDatabase& ahm, bool automatic)
{
    masters::SettingsRow(ahm).setValues({u"PM8"_s}, {automatic ? 1 : 0});
}

} // namespace menu
