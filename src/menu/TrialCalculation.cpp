/*
 * Runs the trial calculation for one day. It first expands that day's menus into W1TBL through
 * NutrientExpansion and sums its nutrient columns. It then reads the target group's standards from
 * WG in aaa and derives the differences and ratios. It recreates W2TBL in ahm and writes the four
 * result rows in one transaction. detailLines reads W1TBL back for the grid, so it shows whatever
 * the last expansion left there.
 */
#include "menu/TrialCalculation.h"

#include "menu/NutrientExpansion.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "store/TableCatalogue.h"
#include "store/Transaction.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

namespace menu {

namespace {

// Must agree with nutrientColumns() and with columns A00…A12, since every loop here indexes sums,
// standards and bound values by it.
constexpr int kNutrients = 13;

// Builds the W2TBL script; "%.2d" pads the index to two digits, so nutrient 7 becomes column A07.
QString summaryTableScript()
{
    QString columns;
    for (int n = 0; n < kNutrients; ++n)
        columns += QString::asprintf("   \"A%.2d\" Float,\n", n);
    return uR"(CREATE TABLE IF NOT EXISTS "W2TBL"
(
   "No" Integer,
   "meisyo" Character(20),
)"_s + columns +
           uR"(PRIMARY KEY ("No")
);
)"_s;
}

} // namespace

TrialCalculation::Summary TrialCalculation::calculate(const QSqlDatabase& aaa,
                                                      const QSqlDatabase& ahm, int k2,
                                                      const QDate& day, store::Prompter& prompter)
{
    Summary s;
    // The range runs from day to day, so W1TBL ends up holding this one day's lines.
    s.rows = NutrientExpansion::expandMenus(aaa, ahm, k2, day, day, prompter);

    QStringList sums;
    for (const QString& n : NutrientExpansion::nutrientColumns())
        sums << u"SUM("_s + n + u")"_s;
    {
        QSqlQuery q = store::Sql::exec(ahm, u"SELECT "_s + sums.join(u',') + u" FROM W1TBL"_s);
        if (q.next())
            for (int n = 0; n < kNutrients; ++n)
                s.totals[n] = q.value(n).toDouble();
    }
    {
        // Paired by WG_ID, so that a missing row leaves its nutrient at 0
        // instead of moving every later standard onto the wrong nutrient.
        QSqlQuery q = store::Sql::exec(aaa,
                                       u"SELECT WG_ID, "_s + (k2 == 1 ? u"S2"_s : u"S1"_s) +
                                           u" FROM WG WHERE WG_ID BETWEEN 0 AND ?"_s,
                                       {kNutrients - 1});
        // WG_ID is the array index; the BETWEEN bound keeps it within 0…12, and a duplicate WG_ID
        // overwrites the earlier value.
        while (q.next())
            s.standards[q.value(0).toInt()] = q.value(1).toDouble();
    }
    // Example: a total of 550 against a standard of 500 gives a difference of 50 and a ratio of
    // 110; a standard of 0 leaves the ratio empty instead of dividing.
    for (int n = 0; n < kNutrients; ++n) {
        s.differences[n] = s.totals[n] - s.standards[n];
        if (s.standards[n] != 0.0)
            s.ratios[n] = s.totals[n] / s.standards[n] * 100.0;
    }

    QStringList columns{u"No"_s, u"meisyo"_s};
    for (int n = 0; n < kNutrients; ++n)
        columns << QString::asprintf("A%.2d", n);
    // One placeholder per column, 15 in all, bound by position in the same order as the column
    // list.
    const QString insert = u"INSERT INTO W2TBL ("_s + columns.join(u',') + u") VALUES ("_s +
                           QStringList(columns.size(), u"?"_s).join(u',') + u")"_s;
    // The table is recreated and filled under one transaction that is committed only after all
    // four rows are in.
    store::Transaction tx(ahm);
    store::TableCatalogue::recreateWorkTables(ahm, summaryTableScript());
    QSqlQuery q(ahm);
    if (!q.prepare(insert))
        throw store::StoreError(q.lastError().text());
    // Binds No, the name, then value(n) for each nutrient in A00…A12 order; a failed execution
    // throws StoreError before the commit.
    const auto put = [&](int no, const QString& name, auto value) {
        QVariantList args{no, name};
        for (int n = 0; n < kNutrients; ++n)
            args << value(n);
        for (int i = 0; i < args.size(); ++i)
            q.bindValue(i, args.at(i));
        if (!q.exec())
            throw store::StoreError(q.lastError().text());
    };
    put(0, u"合　計"_s, [&](int n) { return QVariant(s.totals[n]); });
    put(1, u"基準量"_s, [&](int n) { return QVariant(s.standards[n]); });
    put(2, u"差　異"_s, [&](int n) { return QVariant(s.differences[n]); });
    put(3, u"比　率"_s, [&](int n) {
        // An empty ratio is written as a typed NULL double, not as 0.
        return s.ratios[n] ? QVariant(*s.ratios[n]) : QVariant(QMetaType::fromType<double>());
    });
    tx.commit();
    return s;
}

QList<TrialCalculation::DetailLine> TrialCalculation::detailLines(const QSqlDatabase& ahm)
{
    QList<DetailLine> lines;
    // Before any expansion has made W1TBL, the grid simply gets no lines.
    if (!store::Sql::tableExists(ahm, u"W1TBL"_s))
        return lines;
    QSqlQuery q =
        store::Sql::exec(ahm, u"SELECT Syoku_ID, SyokuMei, Suryo, "_s +
                                  NutrientExpansion::nutrientColumns().join(u", "_s) +
                                  u" FROM W1TBL ORDER BY kondate_ID, K1, K2, Ryori_ID, SubNo"_s);
    while (q.next()) {
        // Suryo stays a QVariant so an empty quantity stays empty; the nutrients start at result
        // index 3, after the three leading fields.
        DetailLine line{q.value(0).toString(), q.value(1).toString(), q.value(2), {}};
        for (int n = 0; n < kNutrients; ++n)
            line.nutrients[n] = q.value(3 + n).toDouble();
        lines.append(line);
    }
    return lines;
}

} // namespace menu
