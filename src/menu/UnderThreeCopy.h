#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace store {
class Prompter;
}

namespace menu {

// "複写" of the under-three panel: the under-three slot of a meal is made
// from the over-three slot of the same meal, dish for dish and line for
// line, with quantities either scaled by the percentage (HeadM.PM7) or
// taken from the recipe's under-three quantity (Suryo2).
class UnderThreeCopy {
public:
    enum class Quantities {
        Scaled,     // "数量の自動計算" する: percentage × over-three quantity
        FromRecipe, // しない: the recipe's Suryo2, else the over-three quantity
    };

    static QString replaceQuestion()
    {
        return QStringLiteral("現在のデータを削除して、複写してもいいですか。");
    }

    // The percentage edit's text as a whole number from 0 to 999 (the edit
    // holds three digits); 0 for anything else.
    static int percentFromText(const QString& text);
    // percent × quantity / 100 rounded half up to 0.1 g on its decimal
    // value, so 85 % of 33 g is 28.1 g. An empty quantity stays empty.
    static std::optional<double> scaled(int percent, std::optional<double> quantity);

    // Copies slot (kondateId, k1, 0) onto (kondateId, k1, 1). When the
    // target has dishes, "現在のデータを削除して、複写してもいいですか。" is
    // asked first; No changes nothing, Yes removes them with their lines.
    // Every source dish is put into the target without recipe expansion and
    // every source line copied onto the line of the same key (replacing
    // one already there), its quantity set as `quantities` says; the
    // target's menu name is rebuilt. One transaction. Returns whether the
    // copy was made (never when the day has no under-three slot of the meal).
    static bool run(const QSqlDatabase& aaa, int kondateId, int k1, int percent,
                    Quantities quantities, store::Prompter& prompter);
};

} // namespace menu
