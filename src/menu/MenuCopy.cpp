/*
 * Lists the menu days a copy can come from and copies one day onto another. sourceDays reads every
 * kondateM row together with the name of its slot (0,0). copy first checks that both days exist
 * and differ. It then runs three INSERT…SELECT upserts in one transaction: slots, then dishes,
 * then food lines. Each statement takes the target id as its first parameter and the source id as
 * its second.
 */
#include "menu/MenuCopy.h"

#include "store/DisplayFormat.h"
#include "store/Sql.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace menu {

namespace {

bool dayExists(const QSqlDatabase& aaa, int kondateId)
{
    // scalar gives an invalid QVariant when no row comes back, so isValid is the existence test.
    return scalar(aaa, u"SELECT 1 FROM kondateM WHERE Kondate_ID=?"_s, {kondateId}).isValid();
}

} // namespace

QString MenuCopy::dateText(const QDate& date)
{
    return store::DisplayFormat::formatDate(u"yyyy'年'mm'月'dd'日（'ddd'）'"_s, date);
}

QList<MenuCopy::SourceDay> MenuCopy::sourceDays(const QSqlDatabase& aaa)
{
    QList<SourceDay> out;
    // The K1=0 and K2=0 conditions sit in the ON clause, so a day without slot (0,0) still gets a
    // row, with a NULL name that toString turns into an empty string.
    QSqlQuery q = exec(aaa, u"SELECT m.Kondate_ID, m.kijitu, s.kondateMei FROM kondateM m "
                            u"LEFT JOIN kondateM2 s ON s.kondate_ID=m.Kondate_ID AND s.K1=0 "
                            u"AND s.K2=0 ORDER BY m.kijitu, m.Kondate_ID"_s);
    while (q.next())
        out.append({q.value(0).toInt(), QDate::fromString(q.value(1).toString(), u"yyyy-MM-dd"_s),
                    q.value(2).toString()});
    return out;
}

bool MenuCopy::copy(const QSqlDatabase& aaa, int sourceId, int targetId)
{
    if (sourceId == targetId || !dayExists(aaa, sourceId) || !dayExists(aaa, targetId))
        return false;
    // The order matches every statement: the first "?" is the kondate_ID written into the copied
    // rows, and the second picks the source rows.
    const QVariantList days{targetId, sourceId};
    store::Transaction tx(aaa);
    // Each level whole before the next, as the screen's cursor chain expects.
    exec(aaa,
         u"INSERT INTO kondateM2 (kondate_ID, K1, K2, kondateMei, Ninzu) "
         u"SELECT ?, K1, K2, kondateMei, Ninzu FROM kondateM2 WHERE kondate_ID=? "
         u"ON CONFLICT (kondate_ID, K1, K2) DO UPDATE SET "
         u"kondateMei=excluded.kondateMei, Ninzu=excluded.Ninzu"_s,
         days);
    // A dish row is its whole key, so a dish the target already has is left as it is.
    exec(aaa,
         u"INSERT INTO kondateM3 (kondate_ID, K1, K2, Ryori_ID) "
         u"SELECT ?, K1, K2, Ryori_ID FROM kondateM3 WHERE kondate_ID=? "
         u"ON CONFLICT (kondate_ID, K1, K2, Ryori_ID) DO NOTHING"_s,
         days);
    // A target line with the same dish and SubNo takes the source's Syoku_ID, SyokuMei and Suryo.
    exec(aaa,
         u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, SyokuMei, Suryo) "
         u"SELECT ?, K1, K2, Ryori_ID, SubNo, Syoku_ID, SyokuMei, Suryo FROM kondateD "
         u"WHERE kondate_ID=? "
         u"ON CONFLICT (kondate_ID, K1, K2, Ryori_ID, SubNo) DO UPDATE SET "
         u"Syoku_ID=excluded.Syoku_ID, SyokuMei=excluded.SyokuMei, Suryo=excluded.Suryo"_s,
         days);
    tx.commit();
    return true;
}

} // namespace menu
