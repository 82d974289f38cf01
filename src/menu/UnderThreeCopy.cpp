/*
 * Copies a meal's over-three slot (K2 0) onto its under-three slot (K2 1) in the menu database.
 * run checks that the target exists and asks before replacing its dishes. Then, in one
 * transaction, it deletes those dishes, reads every source line with its recipe line and links the
 * source dishes to the target. It upserts each line with a quantity chosen by the mode and
 * rebuilds the target's menu name. quantityOf and storedQuantity map between SQL NULL and an empty
 * optional, so empty quantities survive the copy.
 */
#include "menu/UnderThreeCopy.h"

#include "menu/MealSlots.h"
#include "menu/MenuDishes.h"
#include "store/Prompter.h"
#include "store/Rounding.h"
#include "store/Sql.h"
#include "store/Transaction.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using store::Sql::exec;

namespace menu {

namespace {

// Only NULL becomes empty; a stored 0 stays 0.
std::optional<double> quantityOf(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toDouble());
}

QVariant storedQuantity(const std::optional<double>& q)
{
    return q ? QVariant(*q) : QVariant(QMetaType::fromType<double>());
}

} // namespace

int UnderThreeCopy::percentFromText(const QString& text)
{
    // After trimming, only one to three ASCII digits are accepted: " 120 " gives 120, while "8.5",
    // "1000" or "" give 0.
    static const QRegularExpression digits(u"^[0-9]{1,3}$"_s);
    const QString t = text.trimmed();
    return digits.match(t).hasMatch() ? t.toInt() : 0;
}

std::optional<double> UnderThreeCopy::scaled(int percent, std::optional<double> quantity)
{
    if (!quantity)
        return std::nullopt;
    // Percent 0 gives 0.0, not empty; only an empty quantity stays empty.
    return store::Rounding::roundHalfUp(percent * *quantity / 100.0, 1);
}

bool UnderThreeCopy::run(const QSqlDatabase& aaa, int kondateId, int k1, int percent,
                         Quantities quantities, store::Prompter& prompter)
{
    const MealSlot source{kondateId, k1, 0};
    const MealSlot target{kondateId, k1, 1};
    // Dishes put where no slot is would belong to nothing the screen shows.
    if (!MealSlots::exists(aaa, target))
        return false;
    const QList<MenuDishes::Dish> existing = MenuDishes::dishes(aaa, target);
    // The question comes before the transaction opens, so No changes nothing; an empty target is
    // not asked about.
    if (!existing.isEmpty() && !prompter.yesNo(replaceQuestion()))
        return false;

    store::Transaction tx(aaa);
    for (const MenuDishes::Dish& dish : existing)
        MenuDishes::deleteDish(aaa, target, dish.ryoriId);

    // The source lines with the recipe's line of the same dish and SubNo,
    // read whole before anything is written.
    struct Line {
        QVariantList fields; // Ryori_ID, SubNo, Syoku_ID, SyokuMei
        std::optional<double> suryo;
        // True when the LEFT JOIN found a RyoriD line, which tells "no recipe line" apart from
        // "recipe line with an empty Suryo2".
        bool inRecipe = false;
        std::optional<double> recipeSuryo2;
    };
    QList<Line> lines;
    {
        // Only lines of dishes linked to the source slot are read, ordered by dish and SubNo.
        QSqlQuery q = exec(aaa,
                           u"SELECT d.Ryori_ID, d.SubNo, d.Syoku_ID, d.SyokuMei, d.Suryo, "
                           u"r.SubNo, r.Suryo2 FROM kondateM3 m3 "
                           u"JOIN kondateD d ON d.kondate_ID=m3.kondate_ID AND d.K1=m3.K1 "
                           u"AND d.K2=m3.K2 AND d.Ryori_ID=m3.Ryori_ID "
                           u"LEFT JOIN RyoriD r ON r.Ryori_ID=d.Ryori_ID AND r.SubNo=d.SubNo "
                           u"WHERE m3.kondate_ID=? AND m3.K1=? AND m3.K2=? "
                           u"ORDER BY d.Ryori_ID, d.SubNo"_s,
                           source.key());
        while (q.next())
            lines.append({{q.value(0), q.value(1), q.value(2), q.value(3)},
                          quantityOf(q.value(4)),
                          !q.value(5).isNull(),
                          quantityOf(q.value(6))});
    }

    // ON CONFLICT DO NOTHING keeps a link that is already there; the links go in before any line.
    for (const MenuDishes::Dish& dish : MenuDishes::dishes(aaa, source))
        exec(aaa,
             u"INSERT INTO kondateM3 (kondate_ID, K1, K2, Ryori_ID) VALUES (?, ?, ?, ?) "
             u"ON CONFLICT DO NOTHING"_s,
             target.key() + QVariantList{dish.ryoriId});

    store::Sql::Prepared copyLine(
        aaa, u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, "
             u"Syoku_ID, SyokuMei, Suryo) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
             u"ON CONFLICT (kondate_ID, K1, K2, Ryori_ID, SubNo) DO UPDATE SET "
             u"Syoku_ID=excluded.Syoku_ID, SyokuMei=excluded.SyokuMei, "
             u"Suryo=excluded.Suryo"_s);
    // Example with Suryo 33 and percent 85: Scaled gives 28.1. FromRecipe gives the recipe's
    // Suryo2, even when it is empty, or 33 when the dish has no recipe line.
    for (const Line& line : lines) {
        std::optional<double> suryo = line.suryo;
        if (quantities == Quantities::Scaled)
            suryo = scaled(percent, line.suryo);
        else if (line.inRecipe)
            suryo = line.recipeSuryo2;
        // Eight values in the order of the statement: the three target key fields, the four copied
        // fields, then the quantity.
        copyLine.run(target.key() + line.fields + QVariantList{storedQuantity(suryo)});
    }
    // Rebuilt after all lines are in, so the name reflects the copied dishes.
    MenuDishes::rebuildMenuName(aaa, target);
    tx.commit();
    return true;
}

} // namespace menu
