/*
 * Reads and stores the head counts of kondateM2 meal slots, and moves between the meal types of a
 * day. changeMealType saves the counts of the slot being left, then loads the slot with the new
 * meal type and fills its empty counts from the left ones, all in one transaction. NULL in the
 * table and an empty optional map to each other through stored and count.
 */
#include "menu/MealSlots.h"

#include "store/Sql.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace menu {

namespace {

QVariant stored(const std::optional<int>& n)
{
    return n ? QVariant(*n) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> count(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional(v.toInt());
}

// An empty field takes the carried value; a filled one keeps its own.
void carry(std::optional<int>& field, const std::optional<int>& value)
{
    if (!field)
        field = value;
}

} // namespace

bool MealSlots::exists(const QSqlDatabase& aaa, const MealSlot& slot)
{
    return scalar(aaa, u"SELECT 1 FROM kondateM2 WHERE kondate_ID=? AND K1=? AND K2=?"_s,
                  slot.key())
        .isValid();
}

bool MealSlots::dayHasSlots(const QSqlDatabase& aaa, int kondateId)
{
    return scalar(aaa, u"SELECT 1 FROM kondateM2 WHERE kondate_ID=? LIMIT 1"_s, {kondateId})
        .isValid();
}

std::optional<MealSlots::Contents> MealSlots::read(const QSqlDatabase& aaa, const MealSlot& slot)
{
    QSqlQuery q = exec(aaa,
                       u"SELECT kondateMei, Ninzu, Ninzu2, Ninzu3, Ninzu4 FROM kondateM2 "
                       u"WHERE kondate_ID=? AND K1=? AND K2=?"_s,
                       slot.key());
    if (!q.next())
        return std::nullopt;
    // Counts come back in column order Ninzu to Ninzu4, and a NULL count is empty rather than 0.
    return Contents{q.value(0).toString(),
                    {count(q.value(1)), count(q.value(2)), count(q.value(3)), count(q.value(4))}};
}

void MealSlots::storeHeadCounts(const QSqlDatabase& aaa, const MealSlot& slot,
                                const HeadCounts& counts)
{
    exec(aaa,
         u"UPDATE kondateM2 SET Ninzu=?, Ninzu2=?, Ninzu3=?, Ninzu4=? "
         u"WHERE kondate_ID=? AND K1=? AND K2=?"_s,
         QVariantList{stored(counts.ninzu), stored(counts.ninzu2), stored(counts.ninzu3),
                      stored(counts.ninzu4)} +
             slot.key());
}

std::optional<MealSlots::Contents> MealSlots::changeMealType(const QSqlDatabase& aaa,
                                                             const MealSlot& left,
                                                             const HeadCounts& leftCounts,
                                                             int newK1)
{
    const MealSlot next{left.kondateId, newK1, left.k2};
    store::Transaction tx(aaa);
    storeHeadCounts(aaa, left, leftCounts);
    std::optional<Contents> contents = read(aaa, next);
    // A missing target slot still commits the saved counts of the left slot.
    if (!contents) {
        tx.commit();
        return std::nullopt;
    }
    HeadCounts& counts = contents->counts;
    carry(counts.ninzu, leftCounts.ninzu);
    carry(counts.ninzu2, leftCounts.ninzu2);
    // Ninzu3 and Ninzu4 are carried only when leaving target group 0. A left Ninzu of 20, with the
    // new slot's Ninzu empty and its Ninzu2 at 18, stores Ninzu 20 and keeps 18.
    if (left.k2 == 0) {
        carry(counts.ninzu3, leftCounts.ninzu3);
        carry(counts.ninzu4, leftCounts.ninzu4);
    }
    // The carried counts are stored, so the returned contents match the row.
    storeHeadCounts(aaa, next, counts);
    tx.commit();
    return contents;
}

} // namespace menu
