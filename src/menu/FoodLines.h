#pragma once

#include "menu/MealSlot.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace store {
class Prompter;
}

namespace menu {

// The food lines of a menu dish (kondateD): the food-line grid of the menu
// screen. A line is keyed by its slot, its dish (Ryori_ID) and its SubNo.
class FoodLines {
public:
    struct Line {
        int subNo = 0;
        QString syokuId;
        QString syokuMei; // looked up in SyokuM; empty when the food is not there
        std::optional<double> suryo;
        bool operator==(const Line&) const = default;
    };

    static QString deleteQuestion() { return QStringLiteral("この食品を削除します。"); }

    // The lines of the dish in SubNo order.
    static QList<Line> lines(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId);
    // The SubNo a line added by hand gets: the dish's highest SubNo + 10,
    // or 10 when the dish has no lines.
    static int nextSubNo(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId);

    // A food chosen in the food entry field: a line with the next SubNo,
    // the food and an empty quantity (typed in the grid afterwards).
    // Returns its SubNo. When the dish is not in the slot (no dish was
    // current), nothing is stored and the result is empty.
    static std::optional<int> addFood(const QSqlDatabase& aaa, const MealSlot& slot,
                                      const QString& ryoriId, const QString& syokuId);

    // The quantity typed into the grid; empty stores NULL.
    static void setQuantity(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                            int subNo, std::optional<double> suryo);

    // "食品の削除": a line without a food goes at once; any other after
    // "この食品を削除します。" is answered Yes. Returns whether it went.
    static bool removeFood(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                           int subNo, store::Prompter& prompter);
};

} // namespace menu
