#pragma once

#include <QSqlDatabase>
#include <optional>

namespace menu {

// The two settings of the menu screen's under-three panel, kept in the
// settings row HeadM: PM7, the under-three portion as a percentage of the
// over-three one, and PM8, whether the under-three copy scales quantities
// ("数量の自動計算" 1 する, 0 しない).
class UnderThreeSettings {
public:
    static constexpr int kDefaultPercent = 85;

    int percent = kDefaultPercent;
    bool automatic = true;

    // Opening the menu screen: the choice shows PM8 (only 1 is する). A
    // settings row without PM7 (or without the row) gets PM7 85 and PM8 1,
    // stored at once, and する.
    static UnderThreeSettings open(const QSqlDatabase& ahm);
    // The percentage edit, bound to PM7; empty stores NULL.
    static void storePercent(const QSqlDatabase& ahm, std::optional<int> percent);
    // Closing the menu screen: the choice goes back to PM8.
    static void storeAutomatic(const QSqlDatabase& ahm, bool automatic);
};

} // namespace menu
