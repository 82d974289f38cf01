#pragma once

#include "menu/MealSlot.h"
#include "menu/MenuDays.h"
#include "store/SchemaUpgrade.h"
#include "store/Sql.h"
#include "support/TempInstall.h"

#include <QDate>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

// An installation with a few foods and three dishes, and one menu day
// (2025-06-10) registered with its six meal slots:
//   1101 ご飯    10 こめ 50 / 42.5
//   2101 味噌汁  10 とうふ 30 / 25, 20 みそ 8 / (none), 30 わかめ 1 / 1
//   3201 おひたし 10 ほうれんそう 40 / 34
class MenuEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = install.openSession();
        store::SchemaUpgrade(*session).runAll();
        db = session->aaa();
        exec("INSERT INTO SyokuM (Syoku_ID, SyokuMei) VALUES ('01083', 'こめ'), "
             "('04032', 'とうふ'), ('17045', 'みそ'), ('09045', 'わかめ'), "
             "('06267', 'ほうれんそう'), ('13003', 'ぎゅうにゅう')");
        exec(
            "INSERT INTO RyoriM VALUES ('1101', 'ご飯'), ('2101', '味噌汁'), ('3201', 'おひたし')");
        exec("INSERT INTO RyoriD VALUES ('1101', 10, '01083', 50, 42.5), "
             "('2101', 10, '04032', 30, 25), ('2101', 20, '17045', 8, NULL), "
             "('2101', 30, '09045', 1, 1), ('3201', 10, '06267', 40, 34)");
        day = menu::MenuDays::createDay(db, QDate(2025, 6, 10));
    }

    void exec(const char* sql, const QVariantList& args = {})
    {
        store::Sql::exec(db, QString::fromUtf8(sql), args);
    }
    QVariant value(const char* sql, const QVariantList& args = {})
    {
        return store::Sql::scalar(db, QString::fromUtf8(sql), args);
    }
    // Every row of a query, its values joined by "|" (NULL as "-").
    QStringList rows(const char* sql, const QVariantList& args = {})
    {
        QStringList out;
        QSqlQuery q = store::Sql::exec(db, QString::fromUtf8(sql), args);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << fields.join(u'|');
        }
        return out;
    }
    // The food lines of a slot: "Ryori_ID|SubNo|Syoku_ID|Suryo" in key order.
    QStringList lines(const menu::MealSlot& slot)
    {
        return rows("SELECT Ryori_ID, SubNo, Syoku_ID, Suryo FROM kondateD "
                    "WHERE kondate_ID=? AND K1=? AND K2=? ORDER BY Ryori_ID, SubNo",
                    slot.key());
    }

    TempInstall install;
    std::unique_ptr<store::Session> session;
    QSqlDatabase db;
    int day = 0;
};
