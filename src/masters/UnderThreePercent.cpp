/*
 * Reads, stores and parses the PM7 percentage through SettingsRow, and seeds 85 when the field is
 * empty.
 */
#include "masters/UnderThreePercent.h"

#include "masters/SettingsRow.h"

using namespace Qt::StringLiterals;

namespace masters {

namespace {

const QString kField = u"PM7"_s;

} // namespace

int UnderThreePercent::open(SettingsRow& settings)
{
    const QVariant stored = settings.value(kField);
    // No row (an invalid value) and a NULL field both count as empty; setValue then creates the
    // row when needed.
    if (stored.isValid() && !stored.isNull())
        return stored.toInt();
    settings.setValue(kField, kDefault);
    return kDefault;
}

void UnderThreePercent::store(SettingsRow& settings, const QString& text)
{
    bool number = false;
    // " 90 " stores 90; an empty or non-numeric text stores NULL.
    const int percent = text.trimmed().toInt(&number);
    settings.setValue(kField, number ? QVariant(percent) : QVariant(QMetaType::fromType<int>()));
}

int UnderThreePercent::of(const QString& text)
{
    bool number = false;
    const int percent = text.trimmed().toInt(&number);
    return number ? percent : 0;
}

} // namespace masters
