/*
 * Totals a period's expanded menus in W1TBL against the target group's standards. It reads the
 * standards from WG, recreates WTBL and W2TBL, and fills WTBL per food group with a single INSERT
 * … SELECT. The groups are then read back and summed into the totals, from which the difference
 * and ratio of each nutrient follow, all written as the one W2TBL row. After that transaction on
 * ahm commits, a second one on aaa copies the ratios into WG.D.
 */
#include "reports/totals/NutrientTotals.h"

#include "menu/NutrientExpansion.h"
#include "store/Sql.h"
#include "store/TableCatalogue.h"
#include "store/Transaction.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// A block of float fields "X00" … "X13" for a table script.
QString floatFields(char16_t block)
{
    QString fields;
    // The loop runs through kNutrientCount inclusive, so each block has 14 fields, X00 … X13. Only
    // X01 … X13 are written.
    for (int n = 0; n <= kNutrientCount; ++n)
        fields += u"   \"%1%2\" Float,\n"_s.arg(QChar(block)).arg(n, 2, 10, QChar(u'0'));
    return fields;
}

QString field(char16_t block, int n)
{
    // For example, field(u'B', 3) gives "B03".
    return u"%1%2"_s.arg(QChar(block)).arg(n, 2, 10, QChar(u'0'));
}

QString groupTableScript()
{
    return uR"(CREATE TABLE IF NOT EXISTS "WTBL"
(
   "SyokuGun_ID" Integer,
)"_s + floatFields(u'A') +
           uR"(   "SyokuGunMei" Character(30),
PRIMARY KEY ("SyokuGun_ID")
);
)"_s;
}

// The one row's key "No" stays empty, which no primary key may be in
// either engine, so it is an index here.
QString totalTableScript()
{
    return uR"(CREATE TABLE IF NOT EXISTS "W2TBL"
(
   "No" Date,
)"_s + floatFields(u'A') +
           floatFields(u'B') + floatFields(u'C') + floatFields(u'D') + uR"();
CREATE INDEX IF NOT EXISTS "No" ON "W2TBL" ("No");
)"_s;
}

void fillGroups(const QSqlDatabase& ahm, int dayCount)
{
    QStringList targets{u"SyokuGun_ID"_s, u"SyokuGunMei"_s};
    QStringList sums;
    QVariantList args;
    const QStringList& nutrients = menu::NutrientExpansion::nutrientColumns();
    for (int n = 0; n < kNutrientCount; ++n) {
        targets << field(u'A', n + 1);
        // Nutrient column n lands in A(n + 1). Each sum is divided by a bound dayCount, or by 1
        // when dayCount is 0, so the group values are already per day.
        sums << u"SUM(COALESCE("_s + nutrients[n] + u", 0.0)) / ?"_s;
        args << double(dayCount > 0 ? dayCount : 1);
    }
    store::Sql::exec(ahm,
                     u"INSERT INTO WTBL ("_s + targets.join(u", "_s) +
                         u") SELECT COALESCE(syokugun, 0), MAX(syokugunMei), "_s +
                         sums.join(u", "_s) + u" FROM W1TBL GROUP BY COALESCE(syokugun, 0)"_s,
                     args);
}

QList<FoodGroupNutrients> readGroups(const QSqlDatabase& ahm)
{
    QStringList columns{u"SyokuGun_ID"_s, u"SyokuGunMei"_s};
    for (int n = 1; n <= kNutrientCount; ++n)
        columns << field(u'A', n);
    QList<FoodGroupNutrients> groups;
    QSqlQuery q = store::Sql::exec(ahm, u"SELECT "_s + columns.join(u", "_s) +
                                            u" FROM WTBL ORDER BY SyokuGun_ID"_s);
    while (q.next()) {
        FoodGroupNutrients g{q.value(0).toInt(), q.value(1).toString(), {}};
        for (int n = 0; n < kNutrientCount; ++n)
            g.perDay[n] = q.value(2 + n).toDouble();
        groups << g;
    }
    return groups;
}

// The standards of target group k2; returns the WG_ID of each chart bar.
QList<int> readStandards(const QSqlDatabase& aaa, int k2, NutrientTotals& t)
{
    QList<int> ids;
    // WG_ID n fills standards[n]. ids records the ids found, in order, so chart bar i belongs to
    // ids[i].
    QSqlQuery q = store::Sql::exec(aaa,
                                   u"SELECT WG_ID, Meisyo, "_s + (k2 == 1 ? u"S2"_s : u"S1"_s) +
                                       u" FROM WG WHERE WG_ID BETWEEN 0 AND ? ORDER BY WG_ID"_s,
                                   {kNutrientCount - 1});
    while (q.next()) {
        const int n = q.value(0).toInt();
        t.standards[n] = q.value(2).toDouble();
        t.chart << AchievementBar{q.value(1).toString(), {}};
        ids << n;
    }
    return ids;
}

QVariant ratioValue(const std::optional<double>& ratio)
{
    // An empty ratio is stored as a null double rather than 0.
    return ratio ? QVariant(*ratio) : QVariant(QMetaType::fromType<double>());
}

void writeTotalRow(const QSqlDatabase& ahm, const NutrientTotals& t)
{
    QStringList columns;
    QVariantList values;
    for (int n = 0; n < kNutrientCount; ++n) {
        // Four fields per nutrient, 52 in all. "No" is not listed, so it stays NULL.
        columns << field(u'A', n + 1) << field(u'B', n + 1) << field(u'C', n + 1)
                << field(u'D', n + 1);
        values << t.totals[n] << t.standards[n] << t.differences[n] << ratioValue(t.ratios[n]);
    }
    store::Sql::Prepared insert(ahm,
                                u"INSERT INTO W2TBL ("_s + columns.join(u", "_s) + u") VALUES ("_s +
                                    QStringList(columns.size(), u"?"_s).join(u", "_s) + u")"_s);
    insert.run(values);
}

} // namespace

int countMenuDays(const QSqlDatabase& aaa, const QDate& from, const QDate& to)
{
    // kijitu is compared as ISO text, and both ends of the period count.
    return store::Sql::scalar(aaa, u"SELECT COUNT(*) FROM kondateM WHERE kijitu>=? AND kijitu<=?"_s,
                              {from.toString(Qt::ISODate), to.toString(Qt::ISODate)})
        .toInt();
}

NutrientTotals computeNutrientTotals(const QSqlDatabase& aaa, const QSqlDatabase& ahm, int k2,
                                     int dayCount)
{
    NutrientTotals t;
    t.dayCount = dayCount;
    const QList<int> ids = readStandards(aaa, k2, t);
    {
        store::Transaction tx(ahm);
        store::TableCatalogue::recreateWorkTables(ahm, groupTableScript());
        store::TableCatalogue::recreateWorkTables(ahm, totalTableScript());
        fillGroups(ahm, dayCount);
        t.groups = readGroups(ahm);
        // The groups already hold per-day values, so their sum is the per-day total.
        for (const FoodGroupNutrients& g : t.groups)
            for (int n = 0; n < kNutrientCount; ++n)
                t.totals[n] += g.perDay[n];
        for (int n = 0; n < kNutrientCount; ++n) {
            t.differences[n] = t.totals[n] - t.standards[n];
            if (t.standards[n] != 0.0)
                t.ratios[n] = t.totals[n] / t.standards[n] * 100.0;
        }
        writeTotalRow(ahm, t);
        tx.commit();
    }
    // The chart reads the ratios from WG.D.
    store::Transaction tx(aaa);
    store::Sql::Prepared update(aaa, u"UPDATE WG SET D=? WHERE WG_ID=?"_s);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        t.chart[i].percent = t.ratios[ids[i]];
        update.run({ratioValue(t.ratios[ids[i]]), ids[i]});
    }
    tx.commit();
    return t;
}

} // namespace reports
