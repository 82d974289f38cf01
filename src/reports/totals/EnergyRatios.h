#pragma once

#include <QSqlDatabase>
#include <QString>

namespace reports {

// The energy ratios of a period, in percent, with the home-brought rice
// (cooked rice, grams per child and day) counted in: 110 g of it are 41 g
// of carbohydrate, 3.85 g of protein and 185 kcal in the carbohydrate
// ratio, 184.8 kcal in the other energies. All five are 0 when the period
// supplies no energy or no protein.
struct EnergyRatios {
    double carbohydrate = 0;  // 炭水化物エネルギー比
    double animalProtein = 0; // 動物性たんぱく質比
    double fat = 0;           // 脂肪エネルギー比
    double cereal = 0;        // 穀類エネルギー比
    double protein = 0;       // たんぱく質エネルギー比
    int riceGrams = 0;
};

// Animal foods are the codes 10000 … 13999, cereals 1000 … 1999; a code
// that is not a number is neither.
bool isAnimalFood(const QString& foodCode);
bool isCereal(const QString& foodCode);

// The rice weight typed by the user: a whole number of grams, 0 for
// anything else (empty, a fraction, a negative number, text).
int riceGramsFromText(const QString& text);

// One pass over W1TBL; the sums are per day over dayCount menu days.
EnergyRatios computeEnergyRatios(const QSqlDatabase& ahm, int dayCount, int riceGrams);

} // namespace reports
