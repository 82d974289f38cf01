#pragma once

#include <QString>

namespace masters {

class SettingsRow;

// HeadM.PM7: the percentage of a recipe's quantity for target group 0 that
// target group 1 (under three) gets when the dish master derives it.
class UnderThreePercent {
public:
    static constexpr int kDefault = 85;

    // The percentage as the dish master opens it: 85 is stored first when
    // the field is empty.
    static int open(SettingsRow& settings);
    // Stores the text of the percentage edit: its number, or empty.
    static void store(SettingsRow& settings, const QString& text);
    // The percentage a text stands for: its integer, 0 when it is none.
    static int of(const QString& text);
};

} // namespace masters
