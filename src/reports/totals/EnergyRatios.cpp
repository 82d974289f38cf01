/*
 * Classifies food codes by number range and turns the expanded menus in W1TBL into a period's five
 * energy ratios, with the home-brought rice counted in. One query sums energy, protein, fat and
 * carbohydrate per food.
 */
#include "reports/totals/EnergyRatios.h"

#include "store/Sql.h"

using namespace Qt::StringLiterals;

namespace reports {

namespace {

int codeNumber(const QString& foodCode)
{
    bool ok = false;
    const int code = foodCode.toInt(&ok);
    // Text that does not parse as an integer gives 0, which lies outside both ranges.
    return ok ? code : 0;
}

} // namespace

bool isAnimalFood(const QString& foodCode)
{
    const int code = codeNumber(foodCode);
    return code >= 10000 && code <= 13999;
}

bool isCereal(const QString& foodCode)
{
    const int code = codeNumber(foodCode);
    return code >= 1000 && code <= 1999;
}

int riceGramsFromText(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are trimmed, so " 120 " gives 120, while "-5" and "1.5" give 0.
    const int grams = text.trimmed().toInt(&ok);
    return ok && grams > 0 ? grams : 0;
}

EnergyRatios computeEnergyRatios(const QSqlDatabase& ahm, int dayCount, int riceGrams)
{
    double e = 0, p = 0, f = 0, t = 0, pa = 0, ec = 0;
    {
        QSqlQuery q = store::Sql::exec(
            ahm,
            u"SELECT Syoku_ID, SUM(COALESCE(neturyo, 0.0)), SUM(COALESCE(tanpaku, 0.0)), "
            u"SUM(COALESCE(shi, 0.0)), SUM(COALESCE(tou, 0.0)) FROM W1TBL GROUP BY Syoku_ID"_s);
        while (q.next()) {
            const QString code = q.value(0).toString();
            const double energy = q.value(1).toDouble();
            const double protein = q.value(2).toDouble();
            e += energy;
            p += protein;
            f += q.value(3).toDouble();
            t += q.value(4).toDouble();
            // Each food counts towards the animal protein and cereal energy sums by its own code.
            if (isAnimalFood(code))
                pa += protein;
            if (isCereal(code))
                ec += energy;
        }
    }
    EnergyRatios r;
    r.riceGrams = riceGrams;
    // The result keeps the zero ratios and only the rice weight. When dayCount is 0, the ratios
    // below use the period sums undivided.
    if (e <= 0 || p <= 0)
        return r;
    if (dayCount > 0) {
        for (double* sum : {&e, &p, &f, &t, &pa, &ec})
            *sum /= dayCount;
    }
    const double rice = riceGrams;
    const double riceEnergy = rice * 184.8 / 110;
    const double riceProtein = rice * 3.85 / 110;
    // For example, 110 g of rice with t = 40 and e = 500 per day gives (41 + 40) × 4 / (185 + 500)
    // × 100 ≈ 47.3.
    r.carbohydrate = (rice * 41 / 110 + t) * 4 / (rice * 185 / 110 + e) * 100;
    r.animalProtein = pa / (riceProtein + p) * 100;
    r.fat = f * 9 / (riceEnergy + e) * 100;
    r.cereal = (riceEnergy + ec) / (riceEnergy + e) * 100;
    r.protein = (riceProtein + p) * 4 / (riceEnergy + e) * 100;
    return r;
}

} // namespace reports
