/*
 * Keeps a slot's dishes (kondateM3), its food lines (kondateD) and its kondateMei in step. Adding
 * inserts the dish, rebuilds the name, then copies the recipe lines from RyoriD, taking Suryo1 or
 * Suryo2 according to K2. Deleting removes the lines and the dish, then rebuilds the name.
 * Rewriting copies the slot's lines back over the recipe. The name is always derived from the
 * current kondateM3 rows, so every change to them is followed by a rebuild in the same
 * transaction.
 */
#include "menu/MenuDishes.h"

#include "menu/MealSlots.h"
#include "store/Cp932.h"
#include "store/FaultInjection.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "store/TableCatalogue.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace menu {

namespace {

const QString kUpdateMenuName =
    u"UPDATE kondateM2 SET kondateMei=? WHERE kondate_ID=? AND K1=? AND K2=?"_s;

int menuNameSize(const QSqlDatabase& aaa)
{
    // The size comes from the table catalogue. A size of 0 or less makes joinedMenuName skip the
    // cut.
    return store::TableCatalogue::textSize(aaa, u"kondateM2"_s, u"kondateMei"_s);
}

// The names of the slot's dishes as they are stored: each followed by ",",
// the whole cut to the field's byte size.
QString joinedMenuName(const QStringList& dishNames, int size)
{
    QString name;
    // Every name gets a trailing comma, including the last: dishes "A" and "B" give "A,B,", and no
    // dishes give an empty string, which is stored as NULL.
    for (const QString& dish : dishNames)
        name += dish + u',';
    return size > 0 ? store::Cp932::fitBytes(name, size) : name;
}

// Empty stays NULL in the table.
QVariant storedMenuName(const QString& name)
{
    // A null QVariant typed as QString binds as NULL rather than as empty text.
    return name.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(name);
}

} // namespace

QString MenuDishes::menuName(const QSqlDatabase& aaa, const MealSlot& slot)
{
    QStringList names;
    // Names come in Ryori_ID order. A dish missing from RyoriM still adds its comma.
    for (const Dish& dish : dishes(aaa, slot))
        names << dish.ryoriemei;
    return joinedMenuName(names, menuNameSize(aaa));
}

void MenuDishes::rebuildMenuName(const QSqlDatabase& aaa, const MealSlot& slot)
{
    const QString name = menuName(aaa, slot);
    // The name comes first and then the slot's three key values, matching the placeholders of
    // kUpdateMenuName.
    exec(aaa, kUpdateMenuName, QVariantList{storedMenuName(name)} + slot.key());
}

MenuDishes::Rebuilt MenuDishes::rebuildAllMenuNames(const QSqlDatabase& aaa)
{
    struct Slot {
        QVariantList key;
        QString stored;
        QStringList dishes;
    };
    QList<Slot> mealSlots;
    {
        // Every slot once, with its dishes in dish-code order; a slot
        // without dishes comes as one row with a NULL dish.
        QSqlQuery q = exec(aaa, u"SELECT m2.kondate_ID, m2.K1, m2.K2, m2.kondateMei, m3.Ryori_ID, "
                                u"r.Ryoriemei FROM kondateM m "
                                u"JOIN kondateM2 m2 ON m2.kondate_ID=m.Kondate_ID "
                                u"LEFT JOIN kondateM3 m3 ON m3.kondate_ID=m2.kondate_ID "
                                u"AND m3.K1=m2.K1 AND m3.K2=m2.K2 "
                                u"LEFT JOIN RyoriM r ON r.Ryori_ID=m3.Ryori_ID "
                                u"ORDER BY m.kijitu, m.Kondate_ID, m2.K1, m2.K2, m3.Ryori_ID"_s);
        // The ORDER BY keeps each slot's rows next to each other, so a new Slot starts exactly
        // when the key differs from the previous row's. The inner JOIN on kondateM drops slots
        // whose day is gone. A NULL Ryori_ID marks a slot without dishes.
        while (q.next()) {
            const QVariantList key{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
            if (mealSlots.isEmpty() || mealSlots.last().key != key)
                mealSlots.append({key, q.value(3).toString(), {}});
            if (!q.value(4).isNull())
                mealSlots.last().dishes << q.value(5).toString();
        }
    }
    const int size = menuNameSize(aaa);
    Rebuilt rebuilt;
    rebuilt.mealSlots = int(mealSlots.size());
    // The update is prepared once and bound again for each slot whose name changed; changed counts
    // only those slots.
    store::Sql::Prepared update(aaa, kUpdateMenuName);
    for (const Slot& slot : mealSlots) {
        const QString name = joinedMenuName(slot.dishes, size);
        if (name == slot.stored)
            continue;
        update.run(QVariantList{storedMenuName(name)} + slot.key);
        ++rebuilt.changed;
    }
    return rebuilt;
}

QList<MenuDishes::Dish> MenuDishes::dishes(const QSqlDatabase& aaa, const MealSlot& slot)
{
    QList<Dish> out;
    QSqlQuery q = exec(aaa,
                       u"SELECT kondateM3.Ryori_ID, RyoriM.Ryoriemei FROM kondateM3 "
                       u"LEFT JOIN RyoriM ON RyoriM.Ryori_ID=kondateM3.Ryori_ID "
                       u"WHERE kondateM3.kondate_ID=? AND kondateM3.K1=? AND kondateM3.K2=? "
                       u"ORDER BY kondateM3.Ryori_ID"_s,
                       slot.key());
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

bool MenuDishes::hasDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId)
{
    return scalar(aaa,
                  u"SELECT 1 FROM kondateM3 WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=?"_s,
                  slot.key() + QVariantList{ryoriId})
        .isValid();
}

MenuDishes::Added MenuDishes::addDish(const QSqlDatabase& aaa, const MealSlot& slot,
                                      const QString& ryoriId)
{
    // Both checks run inside the same transaction as the inserts.
    store::Transaction tx(aaa);
    if (!MealSlots::exists(aaa, slot))
        return Added::NoMealSlot;
    if (hasDish(aaa, slot, ryoriId))
        return Added::AlreadyInSlot;
    exec(aaa, u"INSERT INTO kondateM3 (kondate_ID, K1, K2, Ryori_ID) VALUES (?, ?, ?, ?)"_s,
         slot.key() + QVariantList{ryoriId});
    // The name depends only on the kondateM3 rows, so it can be rebuilt before the lines are
    // added.
    rebuildMenuName(aaa, slot);

    // The recipe's lines that the slot does not have yet under the dish.
    const QString quantity = slot.k2 == 0 ? u"Suryo1"_s : u"Suryo2"_s;
    QList<QVariantList> lines;
    {
        QSqlQuery q = exec(aaa,
                           u"SELECT r.SubNo, r.Syoku_ID, r.%1 FROM RyoriD r WHERE r.Ryori_ID=? "
                           u"AND NOT EXISTS (SELECT 1 FROM kondateD d WHERE d.kondate_ID=? "
                           u"AND d.K1=? AND d.K2=? AND d.Ryori_ID=r.Ryori_ID AND d.SubNo=r.SubNo) "
                           u"ORDER BY r.SubNo"_s.arg(quantity),
                           QVariantList{ryoriId} + slot.key());
        while (q.next())
            lines.append({q.value(0), q.value(1), q.value(2)});
    }
    store::Sql::Prepared insert(
        aaa, u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QVariantList& line : lines) {
        // Seven values are bound: the slot's three keys, ryoriId, then SubNo, Syoku_ID and the
        // quantity.
        insert.run(slot.key() + QVariantList{ryoriId} + line);
        // A kill here must leave neither the dish nor any of its lines.
        store::FaultInjection::reach("menu-dish-expanding");
    }
    tx.commit();
    return Added::Added;
}

bool MenuDishes::addDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                         store::Prompter& prompter)
{
    const Added added = addDish(aaa, slot, ryoriId);
    // NoMealSlot returns false without a warning.
    if (added == Added::AlreadyInSlot)
        prompter.warning(duplicateMessage());
    return added == Added::Added;
}

void MenuDishes::deleteDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId)
{
    const QVariantList key = slot.key() + QVariantList{ryoriId};
    store::Transaction tx(aaa);
    // The lines go before the dish, and the rebuild below sees the dish gone.
    exec(aaa, u"DELETE FROM kondateD WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=?"_s, key);
    exec(aaa, u"DELETE FROM kondateM3 WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=?"_s, key);
    rebuildMenuName(aaa, slot);
    tx.commit();
}

bool MenuDishes::removeDish(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                            store::Prompter& prompter)
{
    if (!prompter.yesNo(deleteQuestion()))
        return false;
    deleteDish(aaa, slot, ryoriId);
    return true;
}

bool MenuDishes::rewriteDishMaster(const QSqlDatabase& aaa, const MealSlot& slot,
                                   const QString& ryoriId, store::Prompter& prompter)
{
    // Without the menu dish there are no lines to write, and the recipe
    // would only be emptied.
    if (!hasDish(aaa, slot, ryoriId) || !prompter.yesNo(rewriteQuestion()))
        return false;
    const QString quantity = slot.k2 == 0 ? u"Suryo1"_s : u"Suryo2"_s;
    store::Transaction tx(aaa);
    // The old recipe is cleared and then refilled from the slot's lines in SubNo order; only the
    // quantity column chosen by K2 is written.
    exec(aaa, u"DELETE FROM RyoriD WHERE Ryori_ID=?"_s, {ryoriId});
    exec(aaa,
         u"INSERT INTO RyoriD (Ryori_ID, SubNo, Syoku_ID, %1) "
         u"SELECT Ryori_ID, SubNo, Syoku_ID, Suryo FROM kondateD "
         u"WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=? ORDER BY SubNo"_s.arg(quantity),
         slot.key() + QVariantList{ryoriId});
    tx.commit();
    return true;
}

} // namespace menu
