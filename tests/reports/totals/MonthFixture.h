#pragma once

#include "masters/StartFolder.h"
#include "store/Prompter.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Sql.h"

#include <QDate>
#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Failures show texts as text, not as the bytes of their characters.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// April 2024 of a small nursery, small enough to total by hand (values per
// 100 g: energy kcal, protein, fat, carbohydrate g):
//   01088 コメ    米類 (S1 20, S2 30)   300 10 2 60
//   13003 ギュウニュウ 乳類 (S1 100, S2 0) 60 4 4 5
//   06267 ホウレンソウ no group          20 2 0 3
//   X0001 テスト   no group, code not a number 100 5 0 0
// Menu days (target group 0 unless said):
//   04-01 lunch: コメ 50 g, ギュウニュウ 100 g; 20 ate, 251 yen per child
//   04-02 lunch: コメ 50 g, ホウレンソウ 50 g, X0001 20 g; 18 ate, 240 yen
//   04-03 under-threes only: コメ 30 g, ギュウニュウ 50 g
//   04-30 snack: ギュウニュウ 100 g
//   05-01 lunch: コメ 10 g
// So April has 4 menu days; target group 0 supplies 450 kcal, 20 g protein
// (8 g of it animal), 10 g fat, 71.5 g carbohydrate, 300 kcal of cereal.
class MonthFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.openSettings();
        store::SchemaUpgrade(session).runAll();
        session.openData();
        for (const char* table :
             {"SyokuM", "SyokuGunM", "TaisyoM", "WG", "kondateM", "kondateM2", "kondateD"})
            exec(u"DELETE FROM "_s + QString::fromLatin1(table));
        exec(u"INSERT INTO TaisyoM VALUES (0, '３歳以上'), (1, '３歳未満')"_s);
        exec(u"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1, S2) VALUES "
             u"(1, '米類', 20, 30), (14, '乳類', 100, 0)"_s);
        exec(u"INSERT INTO SyokuM (Syoku_ID, SyokuMei, syokugun, neturyo, tanpaku, shi, tou) "
             u"VALUES ('01088', 'コメ', 1, 300, 10, 2, 60), "
             u"('13003', 'ギュウニュウ', 14, 60, 4, 4, 5), "
             u"('06267', 'ホウレンソウ', NULL, 20, 2, 0, 3), "
             u"('X0001', 'テスト', NULL, 100, 5, 0, 0)"_s);
        exec(u"INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (1, '2024-04-01'), "
             u"(2, '2024-04-02'), (3, '2024-04-03'), (4, '2024-04-30'), (5, '2024-05-01')"_s);
        exec(u"INSERT INTO kondateM2 (kondate_ID, K1, K2, Ninzu2, kin1) VALUES "
             u"(1, 0, 0, 20, 251), (2, 0, 0, 18, 240), (3, 0, 1, 9, 180), (5, 0, 0, 21, 200)"_s);
        exec(u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo) VALUES "
             u"(1, 0, 0, '1101', 10, '01088', 50), (1, 0, 0, '1101', 20, '13003', 100), "
             u"(2, 0, 0, '1101', 10, '01088', 50), (2, 0, 0, '1101', 20, '06267', 50), "
             u"(2, 0, 0, '1101', 30, 'X0001', 20), "
             u"(3, 0, 1, '1101', 10, '01088', 30), (3, 0, 1, '1101', 20, '13003', 50), "
             u"(4, 1, 0, '1101', 10, '13003', 100), (5, 0, 0, '1101', 10, '01088', 10)"_s);
        // Energy and protein have standards; fat has none for either group.
        exec(u"INSERT INTO WG (WG_ID, Meisyo, S1, S2) VALUES (0, '熱量 kcal', 450, 0), "
             u"(1, 'たんぱく質 g', 20, 10), (2, '脂質 g', 0, 0)"_s);
        store::Sql::exec(session.ahm(),
                         u"INSERT INTO HeadM (meisyou, \"職印１\", \"職印２\") VALUES "
                         u"('すみれ保育園', '園長', '栄養士')"_s);
    }

    void exec(const QString& sql) { store::Sql::exec(session.aaa(), sql); }
    QVariant work(const QString& sql) { return store::Sql::scalar(session.ahm(), sql); }
    QVariant data(const QString& sql) { return store::Sql::scalar(session.aaa(), sql); }

    static QDate day(int month, int d) { return QDate(2024, month, d); }

    StartFolder folder;
    store::Session session{folder.path()};
    store::ScriptedPrompter prompter;
};
