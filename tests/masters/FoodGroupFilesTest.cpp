/*
 * Tests FoodGroupFiles, which loads a pair of CSV files into SyokuGunM (the A file, groups) and
 * SyokuGunMb (the B file, ranges), and writes the pair back out. pairOf and pairToWrite derive
 * both names from the one name the user picks. The fixture upgrades the schema and seeds three
 * groups, three ranges, the SyokuGunM2 and SyokuGunM2b tables and one food, so a test can compare
 * text snapshots taken before and after. A load must replace only the two group tables, and a
 * refused load must leave every table as it was. A write asks through the Prompter before
 * replacing a file that already exists.
 */
#include "masters/FoodGroupFiles.h"
#include "store/Cp932.h"
#include "store/Prompter.h"
#include "store/SchemaUpgrade.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "support/TempInstall.h"

#include <QFile>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using masters::FoodGroupFiles;
using store::Sql::exec;

namespace {

class FoodGroupFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = install.openSession();
        // The tables must exist before the inserts; SyokuGunMb and the classification 2 tables are
        // filled by position, so these rows follow the column order the upgrade creates.
        store::SchemaUpgrade(*session).runAll();
        db = session->aaa();
        exec(db, u"INSERT INTO SyokuGunM (SyokuGun_ID, SyokuGunmei, S1) VALUES "
                 u"(1, '穀類', 90), (2, 'いも類', 40), (3, '砂糖類', 5)"_s);
        exec(db, u"INSERT INTO SyokuGunMb VALUES (1, '01000', '01999', 1), "
                 u"(2, '02000', '02999', 2), (3, '03000', '03999', 3)"_s);
        exec(db, u"INSERT INTO SyokuGunM2 VALUES (1, '赤'), (2, '黄'), (3, '緑')"_s);
        exec(db, u"INSERT INTO SyokuGunM2b VALUES (10, '01000', '03999', 2)"_s);
        // One food with groups 1 and 2 lets the tests show that a load does not regroup foods.
        exec(db, u"INSERT INTO SyokuM (Syoku_ID, syokugun, syokugun2) VALUES ('01001', 1, 2)"_s);
    }
    // A file in Shift-JIS, as a spreadsheet on Windows saves it.
    QString write(const QString& name, const QString& text, bool utf8 = false)
    {
        // Returns the path so a test can hand it to the load; a file of the same name is
        // overwritten.
        const QString path = install.file(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The UTF-8 branch writes a file that the load is expected to refuse.
        f.write(utf8 ? text.toUtf8() : *store::Cp932::encode(text));
        return path;
    }
    // Joins each row's cells with '|', so a NULL reads as an empty cell: a group with no D value
    // shows as "1|米類|20.5|33|".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = exec(db, sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Everything the load may touch, and the foods it must not touch (as
    // text, so that a failure shows it).
    std::string snapshot()
    {
        // ORDER BY 1 makes the text independent of insert order, so equal tables always give equal
        // snapshots.
        return (rows(u"SELECT * FROM SyokuGunM ORDER BY 1"_s) +
                rows(u"SELECT * FROM SyokuGunMb ORDER BY 1"_s))
                   .join(u' ')
                   .toStdString() +
               " " + classification2AndFoods();
    }
    // Kept apart from snapshot so the load test can check just the tables a load must leave alone.
    std::string classification2AndFoods()
    {
        return (rows(u"SELECT * FROM SyokuGunM2 ORDER BY 1"_s) +
                rows(u"SELECT * FROM SyokuGunM2b ORDER BY 1"_s) +
                rows(u"SELECT Syoku_ID, syokugun, syokugun2 FROM SyokuM ORDER BY 1"_s))
            .join(u' ')
            .toStdString();
    }

    TempInstall install;
    std::unique_ptr<store::Session> session;
    QSqlDatabase db;
};

// The written ranges file is compared byte for byte with kRangesHeading encoded in Cp932, so these
// headings must match the writer exactly, CRLF included.
const QString kGroupsHeading =
    u"\"食品群コード\",\"食品群名\",\"３歳以上\",\"３歳未満\",\"D\"\r\n"_s;
const QString kRangesHeading =
    u"\"整列番号\",\"食品群コード\",\"食品コード（自）\",\"食品コード（至）\"\r\n"_s;

} // namespace

// pairOf accepts only a last name part ending in A or a before a .CSV extension of either case;
// the partner swaps that letter for B in the same case and leaves directories alone, so
// "C:\A.CSV\府A.CSV" keeps its folder. A name ending in B, in no letter, with another extension,
// with no extension, or ".CSV" alone gives no pair.
TEST(FoodGroupFilePairs, PartnerAndWrittenNamesFollowTheChosenName)
{
    const struct {
        QString chosen, groups, ranges; // empty groups: no pair
    } loads[] = {
        {u"/d/kyotoA.CSV"_s, u"/d/kyotoA.CSV"_s, u"/d/kyotoB.CSV"_s},
        {u"/d/kyotoA.csv"_s, u"/d/kyotoA.csv"_s, u"/d/kyotoB.csv"_s},
        {u"/d/kyotoa.csv"_s, u"/d/kyotoa.csv"_s, u"/d/kyotob.csv"_s},
        {u"C:\\A.CSV\\府A.CSV"_s, u"C:\\A.CSV\\府A.CSV"_s, u"C:\\A.CSV\\府B.CSV"_s},
        {u"A.CSV"_s, u"A.CSV"_s, u"B.CSV"_s},
        {u"/d/kyotoB.CSV"_s, {}, {}},
        {u"/d/kyoto.CSV"_s, {}, {}},
        {u"/d/kyotoA.txt"_s, {}, {}},
        {u"/d/kyotoA"_s, {}, {}},
        {u".CSV"_s, {}, {}},
    };
    for (const auto& c : loads) {
        const auto pair = FoodGroupFiles::pairOf(c.chosen);
        // Both names are joined into one string so a failure shows the whole pair, and an empty
        // string stands for no pair.
        EXPECT_EQ(pair ? pair->groups + u" + "_s + pair->ranges : QString(),
                  c.groups.isEmpty() ? QString() : c.groups + u" + "_s + c.ranges)
            << c.chosen.toStdString();
    }

    // pairToWrite keeps a .csv or .CSV extension as typed and puts A and B before it; any other
    // name gets A.CSV and B.CSV after the whole name, so "/d/kyoto.txt" becomes
    // "/d/kyoto.txtA.CSV".
    const struct {
        QString chosen, groups, ranges;
    } writes[] = {
        {u"/d/kyoto.CSV"_s, u"/d/kyotoA.CSV"_s, u"/d/kyotoB.CSV"_s},
        {u"/d/kyoto.csv"_s, u"/d/kyotoA.csv"_s, u"/d/kyotoB.csv"_s},
        {u"/d/kyoto"_s, u"/d/kyotoA.CSV"_s, u"/d/kyotoB.CSV"_s},
        {u"/d/kyoto.txt"_s, u"/d/kyoto.txtA.CSV"_s, u"/d/kyoto.txtB.CSV"_s},
    };
    for (const auto& c : writes) {
        const FoodGroupFiles::Pair pair = FoodGroupFiles::pairToWrite(c.chosen);
        EXPECT_EQ(pair.groups, c.groups);
        EXPECT_EQ(pair.ranges, c.ranges);
    }
}

TEST_F(FoodGroupFilesTest, LoadingThePairReplacesClassificationOneOnly)
{
    // Taken before the load so the check below covers SyokuGunM2, SyokuGunM2b and the foods.
    const std::string untouched = classification2AndFoods();
    // Saved with a lower-case extension, as some spreadsheets do: the pair
    // is found on a file system that tells cases apart.
    const QString chosen =
        write(u"prefa.csv"_s, kGroupsHeading + u"1,\"米類\",20.5,33,\r\n"
                                               u"7,\"緑黄色野菜\",30,20,1.5\r\n"_s);
    // A spreadsheet's bounds: leading zeros gone, a blank around a number, a
    // last line without a line end (which is not read).
    write(u"prefb.csv"_s, kRangesHeading + u"10,1,1001,1999\r\n"
                                           u"20,7,\"06000\",\" 6999\"\r\n"
                                           u"30,7,7001,7999"_s);

    // Only the A name is passed; the B file is found as its partner.
    FoodGroupFiles::LoadPrefectureGroups(db, chosen);

    // Groups 2 and 3 are gone, so the load replaces the table rather than merging into it. In the
    // ranges, "1001" is padded to "01001", the quoted "06000" stays, and " 6999" loses its blank
    // and becomes "06999".
    EXPECT_EQ(rows(u"SELECT SyokuGun_ID, SyokuGunmei, S1, S2, D FROM SyokuGunM ORDER BY 1"_s),
              (QStringList{u"1|米類|20.5|33|"_s, u"7|緑黄色野菜|30|20|1.5"_s}));
    EXPECT_EQ(rows(u"SELECT S_ID, SyokuGun_ID, SyokuID1, SyokuID2 FROM SyokuGunMb ORDER BY 1"_s),
              (QStringList{u"10|1|01001|01999"_s, u"20|7|06000|06999"_s}));
    // The foods are regrouped when the ranges are applied, not here.
    EXPECT_EQ(classification2AndFoods(), untouched);
}

// Each case writes its files afresh, expects a StoreError whose message contains the listed text,
// and then checks the snapshot again, so any step of the load may fail without leaving part of its
// work behind.
TEST_F(FoodGroupFilesTest, ARefusedLoadChangesNothing)
{
    const QString groups = kGroupsHeading + u"1,\"米類\",20.5,33,\r\n"_s;
    const struct {
        const char* what;
        QString groupFile, rangeFile; // empty: not written
        bool rangesInUtf8;
        QString chosen;
        QString says;
    } cases[] = {
        {"no range file", groups, {}, false, u"prefA.CSV"_s, u"prefB.CSV がありません"_s},
        {"no group file",
         {},
         kRangesHeading + u"1,1,1,2\r\n"_s,
         false,
         u"prefA.CSV"_s,
         u"prefA.CSV がありません"_s},
        {"a name without A", groups, kRangesHeading + u"1,1,1,2\r\n"_s, false, u"prefB.CSV"_s,
         u"「A.CSV」で終わる"_s},
        {"a bound that is no number", groups, kRangesHeading + u"1,1,1001,1999\r\n2,1,x,3\r\n"_s,
         false, u"prefA.CSV"_s, u"prefB.CSV: 整列番号 2 の食品コード「x」は数値ではありません"_s},
        {"ranges in UTF-8", groups, kRangesHeading + u"1,1,1001,1999\r\n"_s, true, u"prefA.CSV"_s,
         u"prefB.CSV"_s},
        {"a sort number twice", groups, kRangesHeading + u"1,1,1001,1999\r\n1,1,2001,2999\r\n"_s,
         false, u"prefA.CSV"_s, u"prefB.CSV の 3 行目"_s},
        {"a group number twice", kGroupsHeading + u"1,\"米\",1,1,\r\n1,\"麦\",1,1,\r\n"_s,
         kRangesHeading + u"1,1,1001,1999\r\n"_s, false, u"prefA.CSV"_s, u"prefA.CSV の 3 行目"_s},
    };
    for (const auto& c : cases) {
        // Both files are removed first, so a file a case leaves out really is missing rather than
        // left over from the case before.
        QFile::remove(install.file(u"prefA.CSV"_s));
        QFile::remove(install.file(u"prefB.CSV"_s));
        if (!c.groupFile.isEmpty())
            write(u"prefA.CSV"_s, c.groupFile);
        if (!c.rangeFile.isEmpty())
            write(u"prefB.CSV"_s, c.rangeFile, c.rangesInUtf8);
        const std::string before = snapshot();
        try {
            FoodGroupFiles::LoadPrefectureGroups(db, install.file(c.chosen));
            // Reaching this line means the load did not throw.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const store::StoreError& e) {
            EXPECT_TRUE(e.message().contains(c.says))
                << c.what << ": " << e.message().toStdString();
        }
        // Checked after the throw as well, so a partial write before the failure shows up here.
        EXPECT_EQ(snapshot(), before) << c.what;
    }
}

// The first write goes to "out", where neither file exists, so nothing is asked. The ranges file
// then starts with the heading and a row of sort number, group and quoted codes.
TEST_F(FoodGroupFilesTest, WrittenPairLoadsBackAndAsksBeforeReplacing)
{
    const QString base = install.file(u"out"_s);
    store::ScriptedPrompter prompter;
    FoodGroupFiles::WriteGroups(db, base, prompter);
    EXPECT_TRUE(prompter.shown().isEmpty());
    QFile ranges(base + u"B.CSV"_s);
    ASSERT_TRUE(ranges.open(QIODevice::ReadOnly));
    EXPECT_EQ(ranges.readLine(), *store::Cp932::encode(kRangesHeading));
    EXPECT_EQ(ranges.readLine(), QByteArray("1,1,\"01000\",\"01999\"\r\n"));
    ranges.close();

    const std::string written = snapshot();
    // Both tables are changed, so only a load that restores both gives back the written snapshot.
    exec(db, u"DELETE FROM SyokuGunMb WHERE S_ID=2"_s);
    exec(db, u"UPDATE SyokuGunM SET SyokuGunmei='x'"_s);
    // Loading what was just written must give the same tables, which shows the written files
    // round-trip.
    FoodGroupFiles::LoadPrefectureGroups(db, base + u"A.CSV"_s);
    EXPECT_EQ(snapshot(), written);

    // Both files exist now: kept on No, replaced on Yes.
    exec(db, u"DELETE FROM SyokuGunMb"_s);
    // "out.CSV" maps to the same outA.CSV and outB.CSV pair. The groups file is asked about first
    // and kept on No; the ranges file is asked second and replaced on Yes.
    store::ScriptedPrompter keepGroupsOnly({store::Answer::No, store::Answer::Yes});
    FoodGroupFiles::WriteGroups(db, base + u".CSV"_s, keepGroupsOnly);
    EXPECT_EQ(keepGroupsOnly.shown(),
              QStringList(2, u"同名のファイルがあります。上書をしてもよいですか？"_s));
    QFile groups(base + u"A.CSV"_s);
    ASSERT_TRUE(groups.open(QIODevice::ReadOnly));
    // The groups file is unchanged whether kept or not, since the groups were not touched.
    EXPECT_EQ(groups.readAll().count('\n'), 4); // heading and three groups
    ASSERT_TRUE(ranges.open(QIODevice::ReadOnly));
    // SyokuGunMb was emptied, so the replaced ranges file holds only its heading.
    EXPECT_EQ(ranges.readAll(), *store::Cp932::encode(kRangesHeading));
}
