/*
 * Reads and edits the food lines of one dish within a meal slot in kondateD. Each line is
 * addressed by the slot key, the dish code and SubNo, bound in that order through lineKey to match
 * kLineWhere. addFood numbers new lines through nextSubNo in steps of 10, and setQuantity fills in
 * the quantity afterwards. removeFood asks through the prompter before it deletes a line that has
 * a food.
 */
#include "menu/FoodLines.h"

#include "menu/MenuDishes.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace menu {

namespace {

const QString kLineWhere = u" WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=? AND SubNo=?"_s;

QVariantList lineKey(const MealSlot& slot, const QString& ryoriId, int subNo)
{
    return slot.key() + QVariantList{ryoriId, subNo};
}

} // namespace

QList<FoodLines::Line> FoodLines::lines(const QSqlDatabase& aaa, const MealSlot& slot,
                                        const QString& ryoriId)
{
    QList<Line> out;
    // The left join keeps a line whose food is missing from SyokuM and gives it an empty name; a
    // NULL Suryo becomes an empty quantity.
    QSqlQuery q = exec(aaa,
                       u"SELECT d.SubNo, d.Syoku_ID, s.SyokuMei, d.Suryo FROM kondateD d "
                       u"LEFT JOIN SyokuM s ON s.Syoku_ID=d.Syoku_ID "
                       u"WHERE d.kondate_ID=? AND d.K1=? AND d.K2=? AND d.Ryori_ID=? "
                       u"ORDER BY d.SubNo"_s,
                       slot.key() + QVariantList{ryoriId});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).isNull() ? std::nullopt : std::optional(q.value(3).toDouble())});
    return out;
}

int FoodLines::nextSubNo(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId)
{
    const QVariant last = scalar(aaa,
                                 u"SELECT MAX(SubNo) FROM kondateD "
                                 u"WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=?"_s,
                                 slot.key() + QVariantList{ryoriId});
    // MAX gives NULL when the dish has no lines, so no lines gives 10, and a highest SubNo of 30
    // gives 40.
    return (last.isNull() ? 0 : last.toInt()) + 10;
}

std::optional<int> FoodLines::addFood(const QSqlDatabase& aaa, const MealSlot& slot,
                                      const QString& ryoriId, const QString& syokuId)
{
    // The dish check, the SubNo and the insert run in one transaction, and returning early skips
    // the commit, so nothing is written.
    store::Transaction tx(aaa);
    if (ryoriId.isEmpty() || !MenuDishes::hasDish(aaa, slot, ryoriId))
        return std::nullopt;
    const int subNo = nextSubNo(aaa, slot, ryoriId);
    exec(aaa,
         u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID) "
         u"VALUES (?, ?, ?, ?, ?, ?)"_s,
         lineKey(slot, ryoriId, subNo) + QVariantList{syokuId});
    tx.commit();
    return subNo;
}

void FoodLines::setQuantity(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                            int subNo, std::optional<double> suryo)
{
    // A line that does not exist matches no row, and nothing changes.
    exec(aaa, u"UPDATE kondateD SET Suryo=?"_s + kLineWhere,
         QVariantList{suryo ? QVariant(*suryo) : QVariant(QMetaType::fromType<double>())} +
             lineKey(slot, ryoriId, subNo));
}

bool FoodLines::removeFood(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                           int subNo, store::Prompter& prompter)
{
    const QVariantList key = lineKey(slot, ryoriId, subNo);
    const QVariant food = scalar(aaa, u"SELECT Syoku_ID FROM kondateD"_s + kLineWhere, key);
    if (!food.isValid())
        return false;
    // A food that is blank or only whitespace is removed without asking; answering No leaves the
    // line.
    if (!food.toString().trimmed().isEmpty() && !prompter.yesNo(deleteQuestion()))
        return false;
    exec(aaa, u"DELETE FROM kondateD"_s + kLineWhere, key);
    return true;
}

} // namespace menu
