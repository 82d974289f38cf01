#pragma once

#include "menu/MealSlot.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace store {
class Prompter;
}

namespace menu {

// The dishes of a meal slot (kondateM3) and the food lines they expand into
// (kondateD): what the menu screen does when a dish is typed into a slot,
// removed from it, or written back into the dish master. K2 0 goes with the
// recipe's Suryo1, K2 1 with its Suryo2.
class MenuDishes {
public:
    struct Dish {
        QString ryoriId;
        QString ryoriemei; // from RyoriM; empty when the dish is not there
        bool operator==(const Dish&) const = default;
    };

    enum class Added {
        Added,
        AlreadyInSlot, // the slot has the dish: nothing changed
        NoMealSlot,    // the slot is not in kondateM2: nothing changed
    };

    static QString duplicateMessage()
    {
        return QStringLiteral("コードが重複していますので、追加できません。");
    }
    static QString deleteQuestion() { return QStringLiteral("このデータを削除します。"); }
    static QString rewriteQuestion()
    {
        return QStringLiteral("料理マスターを上書きして修正しますか？");
    }

    // The slot's dishes in dish-code order, for the dish grid.
    static QList<Dish> dishes(const QSqlDatabase& aaa, const MealSlot& slot);
    static bool hasDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId);

    // Puts the dish into the slot and expands its recipe: every RyoriD line,
    // in SubNo order, becomes a food line with the recipe's SubNo, Syoku_ID
    // and the quantity of the slot's target group, unless the slot already
    // has a line with that SubNo under the dish. The slot's kondateMei is
    // rebuilt. One transaction: the dish comes with all its lines or not at
    // all.
    static Added addDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId);
    // The same from the dish entry field: a dish already in the slot is
    // refused with "コードが重複していますので、追加できません。". Returns
    // whether the dish was added.
    static bool addDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                        store::Prompter& prompter);

    // "料理の削除": after "このデータを削除します。" is answered Yes, the
    // dish goes with its food lines and the menu name is rebuilt.
    static bool removeDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                           store::Prompter& prompter);
    // The same without the question. One transaction.
    static void deleteDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId);

    // "料理マスタの書換": after "料理マスターを上書きして修正しますか？" is
    // answered Yes, the dish's recipe (RyoriD) is replaced by the food lines
    // of the menu dish: SubNo and Syoku_ID as they are, Suryo into Suryo1
    // for target group 0 or into Suryo2 for group 1, the other quantity left
    // empty. One transaction. Returns whether the recipe was rewritten;
    // a dish that is not in the slot is not asked about and not rewritten.
    static bool rewriteDishMaster(const QSqlDatabase& aaa, const MealSlot& slot,
                                  const QString& ryoriId, store::Prompter& prompter);

    // The slot's menu name: the names of its dishes in dish-code order, each
    // followed by ",", cut to the byte size of kondateMei. A dish missing
    // from RyoriM contributes an empty name.
    static QString menuName(const QSqlDatabase& aaa, const MealSlot& slot);
    static void rebuildMenuName(const QSqlDatabase& aaa, const MealSlot& slot);
    // The menu name of every slot of every menu day, days in kijitu order:
    // one read, then one prepared update bound for each slot whose stored
    // name differs. Slots of a day that no longer exists are left alone.
    // Returns how many slots were read and how many changed. Runs inside
    // the caller's transaction, if any.
    struct Rebuilt {
        int mealSlots = 0;
        int changed = 0;
    };
    static Rebuilt rebuildAllMenuNames(const QSqlDatabase& aaa);
};

} // namespace menu
