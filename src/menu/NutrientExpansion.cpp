#include "menu/NutrientExpansion.h"

#include "store/AttachedDatabase.h"
#include "store/Cp932.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "store/TableCatalogue.h"
#include "store/TableScripts.h"
#include "store/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

using namespace Qt::StringLiterals;

namespace menu {

namespace {

using TableName = std::function<QString(const QString&)>;

// The menus of the range joined with the masters, one row per food line,
// with every value of the W1TBL row computed: a nutrient is its value per
// 100 g / 100 × Suryo; Soryou = Ninzu × Suryo; Soryou2 = Soryou / ((100 −
// waste) / 100), or Soryou at a waste of 100 %. Empty numbers count as 0.
// table() names a table of the data database. Parameters: from, to, k2, k2.
QString expansionSelect(const TableName& table)
{
    const QString suryo = u"COALESCE(kD.Suryo, 0.0)"_s;
    const QString soryou = u"(COALESCE(kM2.Ninzu, 0) * "_s + suryo + u")"_s;
    const QString waste = u"COALESCE(SM.haiki, 0.0)"_s;
    QString nutrients;
    for (const QString& n : NutrientExpansion::nutrientColumns())
        nutrients += u"COALESCE(SM."_s + n + u", 0.0) / 100.0 * "_s + suryo + u", "_s;
    return u"SELECT kD.kondate_ID, kD.K1, kD.K2, kD.Ryori_ID, kD.SubNo, kM.kijitu, kD.Suryo, "
           u"kM2.Ninzu, SM.Syoku_ID, SM.SyokuMei, SM.haiki, "_s +
           nutrients +
           u"SM.syokugun, SM.syokugun2, SgM.SyokuGunmei, SgM2.SyokuGunmei, SkM.Syokujimei, "
           u"TsM.Taisyomei, RrM.Ryoriemei, "_s +
           soryou + u", CASE WHEN "_s + waste + u" = 100 THEN "_s + soryou + u" ELSE "_s + soryou +
           u" / ((100.0 - "_s + waste + u") / 100.0) END, "_s +
           u"SgM.S1, SgM.S2, kM2.Ninzu2, kM2.Ninzu3, kM2.Ninzu4 FROM "_s + table(u"kondateM"_s) +
           u" kM JOIN "_s + table(u"kondateD"_s) +
           u" kD ON kD.kondate_ID=kM.Kondate_ID LEFT JOIN "_s + table(u"kondateM2"_s) +
           u" kM2 ON kD.kondate_ID=kM2.kondate_ID AND kD.K1=kM2.K1 AND kD.K2=kM2.K2 "
           u"LEFT JOIN "_s +
           table(u"SyokuM"_s) + u" SM ON kD.Syoku_ID=SM.Syoku_ID LEFT JOIN "_s +
           table(u"RyoriM"_s) + u" RrM ON kD.Ryori_ID=RrM.Ryori_ID LEFT JOIN "_s +
           table(u"SyokujiM"_s) + u" SkM ON kD.K1+1=SkM.Syokuji_ID LEFT JOIN "_s +
           table(u"TaisyoM"_s) + u" TsM ON kD.K2=TsM.Taisyo_ID LEFT JOIN "_s +
           table(u"SyokuGunM"_s) + u" SgM ON SM.syokugun=SgM.SyokuGun_ID LEFT JOIN "_s +
           table(u"SyokuGunM2"_s) +
           u" SgM2 ON SM.syokugun2=SgM2.SyokuGun_ID "
           u"WHERE kM.kijitu BETWEEN ? AND ? AND (kD.K2=? OR ?=-1)"_s;
}

// The W1TBL columns the select fills, in its order.
QStringList workTableColumns()
{
    QStringList c{u"kondate_ID"_s, u"K1"_s,       u"K2"_s,    u"Ryori_ID"_s,
                  u"SubNo"_s,      u"kijitu"_s,   u"Suryo"_s, u"Ninzu"_s,
                  u"Syoku_ID"_s,   u"SyokuMei"_s, u"haiki"_s};
    c += NutrientExpansion::nutrientColumns();
    c += QStringList{u"syokugun"_s,   u"syokugun2"_s, u"syokugunMei"_s, u"syokugunMei2"_s,
                     u"SyokujiMei"_s, u"TaisyoMei"_s, u"RyoriMei"_s,    u"Soryou"_s,
                     u"Soryou2"_s,    u"S1"_s,        u"S2"_s,          u"Ninzu2"_s,
                     u"Ninzu3"_s,     u"Ninzu4"_s};
    return c;
}

QVariantList rangeArguments(int k2, const QDate& from, const QDate& to)
{
    return {from.toString(Qt::ISODate), to.toString(Qt::ISODate), k2, k2};
}

// Names longer than their work-table column (a dish name of 50 bytes in a
// column of 40) are cut at a character boundary. They are looked for in the
// masters, which are small, rather than in the work table; a column that
// holds such names is then rewritten by one statement.
void fitNames(const QSqlDatabase& ahm, const store::AttachedDatabase& menus)
{
    struct NameColumn {
        QString column, table, field;
        int bytes;
    };
    const NameColumn columns[] = {
        {u"RyoriMei"_s, u"RyoriM"_s, u"Ryoriemei"_s, 40},
        {u"syokugunMei"_s, u"SyokuGunM"_s, u"SyokuGunmei"_s, 30},
        {u"syokugunMei2"_s, u"SyokuGunM2"_s, u"SyokuGunmei"_s, 30},
        {u"SyokuMei"_s, u"SyokuM"_s, u"SyokuMei"_s, 40},
        {u"SyokujiMei"_s, u"SyokujiM"_s, u"Syokujimei"_s, 20},
        {u"TaisyoMei"_s, u"TaisyoM"_s, u"Taisyomei"_s, 20},
    };
    bool fitTable = false;
    for (const NameColumn& c : columns) {
        QList<std::pair<QString, QString>> fits;
        {
            // A character takes at most two bytes: shorter names always fit.
            QSqlQuery q = store::Sql::exec(ahm,
                                           u"SELECT DISTINCT "_s + c.field + u" FROM "_s +
                                               menus.table(c.table) + u" WHERE LENGTH("_s +
                                               c.field + u") > ?"_s,
                                           {c.bytes / 2});
            while (q.next()) {
                const QString name = q.value(0).toString();
                const QString fitted = store::Cp932::fitBytes(name, c.bytes);
                if (fitted != name)
                    fits.append({name, fitted});
            }
        }
        if (fits.isEmpty())
            continue;
        if (!fitTable)
            store::Sql::exec(ahm,
                             u"CREATE TEMP TABLE W1FIT (Name TEXT PRIMARY KEY, Fitted TEXT)"_s);
        fitTable = true;
        store::Sql::exec(ahm, u"DELETE FROM W1FIT"_s);
        store::Sql::Prepared add(ahm, u"INSERT INTO W1FIT (Name, Fitted) VALUES (?, ?)"_s);
        for (const auto& [name, fitted] : fits)
            add.run({name, fitted});
        store::Sql::exec(ahm, u"UPDATE W1TBL SET "_s + c.column +
                                  u"=(SELECT Fitted FROM W1FIT WHERE Name=W1TBL."_s + c.column +
                                  u") WHERE "_s + c.column + u" IN (SELECT Name FROM W1FIT)"_s);
    }
    if (fitTable)
        store::Sql::exec(ahm, u"DROP TABLE W1FIT"_s);
}

} // namespace

const QStringList& NutrientExpansion::nutrientColumns()
{
    static const QStringList columns{u"neturyo"_s, u"tanpaku"_s, u"shi"_s,  u"tou"_s,  u"Ca"_s,
                                     u"Fe"_s,      u"ViA"_s,     u"ViB1"_s, u"ViB2"_s, u"ViC"_s,
                                     u"Nacl"_s,    u"Seni"_s,    u"K"_s};
    return columns;
}

int NutrientExpansion::expandMenus(const QSqlDatabase& aaa, const QSqlDatabase& ahm, int k2,
                                   const QDate& from, const QDate& to, store::Prompter& prompter)
{
    // The menus are read in the engine and written to W1TBL by one
    // statement: no row travels through the program.
    const store::AttachedDatabase menus(ahm, aaa, u"menus"_s);
    const QString insert = u"INSERT INTO W1TBL ("_s + workTableColumns().join(u',') + u") "_s +
                           expansionSelect([&](const QString& t) { return menus.table(t); });
    bool readable = true;
    {
        store::Transaction tx(ahm);
        store::TableCatalogue::recreateWorkTables(ahm, store::TableScripts::expansionWorkTable());
        try {
            store::Transaction fill(ahm);
            store::Sql::exec(ahm, insert, rangeArguments(k2, from, to));
            fitNames(ahm, menus);
            fill.commit();
        } catch (const store::StoreError&) {
            // The menus could not be read: W1TBL stays, empty.
            readable = false;
        }
        tx.commit();
    }
    if (!readable) {
        prompter.warning(u"献立の画面に入り、データの入っていない献立を削除してください。"_s);
        return 0;
    }
    return store::Sql::scalar(ahm, u"SELECT COUNT(*) FROM W1TBL"_s).toInt();
}

int NutrientExpansion::readExpansionQuery(const QSqlDatabase& aaa, int k2, const QDate& from,
                                          const QDate& to)
{
    QSqlQuery q = store::Sql::exec(aaa, expansionSelect([](const QString& t) { return t; }),
                                   rangeArguments(k2, from, to));
    const int columns = static_cast<int>(workTableColumns().size());
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

} // namespace menu
