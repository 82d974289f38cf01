/*
 * Builds a throwaway installation holding one year of generated menus, for the benchmarks to read.
 * The constructor opens a session on a temporary folder, applies the main tables to aaa and the
 * settings table to ahm, then fills foods, dishes, days, slots, menu dishes and food lines inside
 * one transaction. The values are fixed arithmetic on the loop counters, so every run yields the
 * same data. The instance must outlive any use of the reference that session() returns.
 */
#pragma once

// The one-year installation of the benchmarks, generated in a temporary
// folder.
#include "store/Session.h"
#include "store/Sql.h"
#include "store/TableCatalogue.h"
#include "store/TableScripts.h"
#include "store/Transaction.h"
#include "support/TempInstall.h"

#include <QDate>
#include <QSqlQuery>
#include <memory>

using namespace Qt::StringLiterals;

// A year of menus: 250 days, six slots a day, four dishes a slot, five foods
// a dish, over 500 foods and 100 dishes.
class YearOfMenus {
public:
    // m_install is declared before m_session, so it is built first and the session opens on a
    // folder that already exists.
    YearOfMenus() : m_session(m_install.openSession())
    {
        const QSqlDatabase aaa = m_session->aaa();
        store::TableCatalogue::apply(aaa, store::TableScripts::mainTables());
        store::TableCatalogue::apply(m_session->ahm(), store::TableScripts::settingsTable());
        // The whole year, about 36,000 inserts, lands in a single commit at the end of the
        // constructor.
        store::Transaction tx(aaa);
        QSqlQuery food(aaa);
        food.prepare(u"INSERT INTO SyokuM (Syoku_ID, SyokuMei, syokugun, syokugun2, haiki, "
                     u"neturyo, tanpaku, shi, tou, Ca, Fe, ViA, ViB1, ViB2, ViC, Nacl, Seni, K) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (int f = 0; f < 500; ++f) {
            // Food IDs are five-digit zero-padded strings, "01001" to "01500", matching the IDs
            // the food lines build below; the groups cycle through 18, the second grouping through
            // 6 and the waste values through 30.
            const QVariantList v{QString::asprintf("%05d", 1001 + f),
                                 u"食品%1"_s.arg(f),
                                 f % 18,
                                 f % 6,
                                 f % 30,
                                 100.0 + f,
                                 2.5,
                                 1.5,
                                 20.0,
                                 30.0,
                                 0.5,
                                 12.0,
                                 0.05,
                                 0.04,
                                 3.0,
                                 0.1,
                                 1.2,
                                 150.0};
            for (int i = 0; i < v.size(); ++i)
                food.bindValue(i, v.at(i));
            food.exec();
        }
        QSqlQuery dish(aaa);
        dish.prepare(u"INSERT INTO RyoriM (Ryori_ID, Ryoriemei) VALUES (?, ?)"_s);
        // Dish IDs run "1101" to "1200"; the menu dishes below pick among them modulo 100.
        for (int d = 0; d < 100; ++d) {
            dish.bindValue(0, QString::number(1101 + d));
            dish.bindValue(1, u"料理%1"_s.arg(d));
            dish.exec();
        }
        QSqlQuery day(aaa), slot(aaa), menuDish(aaa), line(aaa);
        day.prepare(u"INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (?, ?)"_s);
        slot.prepare(u"INSERT INTO kondateM2 (kondate_ID, K1, K2, Ninzu, Ninzu2) VALUES (?, ?, ?, "
                     u"40, 38)"_s);
        menuDish.prepare(
            u"INSERT INTO kondateM3 (kondate_ID, K1, K2, Ryori_ID) VALUES (?, ?, ?, ?)"_s);
        line.prepare(u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, "
                     u"Suryo) VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
        // The calendar starts on Monday 2024-04-01, and the while loop skips Saturdays and
        // Sundays. 250 weekdays is 50 whole weeks, so the last day is Friday 2025-03-14.
        QDate date(2024, 4, 1);
        for (int id = 1; id <= 250; ++id) {
            while (date.dayOfWeek() > 5)
                date = date.addDays(1);
            day.bindValue(0, id);
            day.bindValue(1, date.toString(Qt::ISODate));
            day.exec();
            date = date.addDays(1);
            // Three K1 values by two K2 values make six slots a day, each with fixed head counts
            // of 40 and 38, or 1,500 slots in all.
            for (int k1 = 0; k1 < 3; ++k1)
                for (int k2 = 0; k2 < 2; ++k2) {
                    for (const QVariant& v : {QVariant(id), QVariant(k1), QVariant(k2)})
                        slot.addBindValue(v);
                    slot.exec();
                    for (int d = 0; d < 4; ++d) {
                        // The dish rotates with day, slot and position: for example id 1, k1 0, d
                        // 0 gives (7 + 0 + 0) % 100 = 7, which is dish "1108".
                        const QString ryori = QString::number(1101 + (id * 7 + k1 * 4 + d) % 100);
                        for (const QVariant& v :
                             {QVariant(id), QVariant(k1), QVariant(k2), QVariant(ryori)})
                            menuDish.addBindValue(v);
                        menuDish.exec();
                        for (int f = 0; f < 5; ++f) {
                            // SubNo runs 10 to 50 in steps of ten. The food is 1001 + (id*13 + d*5
                            // + f) % 500, so id 1, d 0, f 0 gives food "01014", and Suryo runs 10
                            // to 14.
                            const QVariantList v{
                                id,
                                k1,
                                k2,
                                ryori,
                                (f + 1) * 10,
                                QString::asprintf("%05d", 1001 + (id * 13 + d * 5 + f) % 500),
                                10.0 + f};
                            for (int i = 0; i < v.size(); ++i)
                                line.bindValue(i, v.at(i));
                            line.exec();
                        }
                    }
                }
        }
        tx.commit();
    }
    const store::Session& session() const { return *m_session; }

private:
    TempInstall m_install;
    std::unique_ptr<store::Session> m_session;
};
