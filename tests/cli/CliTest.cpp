/*
 * Runs the command-line tool at ZORAVINCTL_PATH as a separate process through zoravinctl, which
 * collects its exit status, stderr and stdout and can pass a fault point through the environment.
 * The tests cover init, upgrade, backup, check, expand, report and import-foods, checking
 * statuses, the Japanese messages and what the databases hold afterwards, read back through
 * store::Session. contents renders a whole installation as text, so two installations can be
 * compared with one string equality. Several tests kill the tool at timed moments or at a named
 * fault point, then check that each table is whole, either before or after its step.
 */
#include "store/Cp932.h"
#include "store/Sql.h"
#include "store/TableCatalogue.h"
#include "store/TableScripts.h"
#include "store/Transaction.h"
#include "support/LockHolder.h"
#include "support/TempInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace {

// status is the exit code, or -1 when the process did not exit normally; err and out are decoded
// from UTF-8.
struct CtlResult {
    int status;
    QString err;
    QString out;
};

// Runs synchronously and waits up to two minutes. A non-empty faultPoint is added as
// ZORAVIN_FAULT_POINT on top of the current environment, so the tool inherits everything else. The
// empty default leaves the environment as it is.
CtlResult zoravinctl(const QStringList& args, const QString& faultPoint = {})
{
    QProcess p;
    if (!faultPoint.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZORAVIN_FAULT_POINT"_s, faultPoint);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(ZORAVINCTL_PATH), args);
    p.waitForFinished(120000);
    // After a crash or kill, exitCode carries no meaning, so -1 is reported instead.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}

// Everything an installation holds, as text: the link, then every table
// of both databases with its definition and its rows in full order.
QString contents(const QString& dir)
{
    // The first line is the target of the VELK link, and it is empty when VELK is not a symbolic
    // link. Two installations whose links point to different places therefore never compare equal.
    QString out = QFileInfo(dir + u"/VELK"_s).symLinkTarget() + u'\n';
    store::Session s(dir);
    s.openSettings();
    s.openData();
    // Both databases are walked in turn, the settings database first and the data database second.
    for (const QSqlDatabase& db : {s.ahm(), s.aaa()}) {
        QStringList tables;
        {
            // sqlite_master lists indexes and other schema entries next to tables, so every
            // definition text takes part in the comparison. Only CREATE TABLE entries have their
            // rows dumped.
            QSqlQuery q = exec(db, u"SELECT name, sql FROM sqlite_master ORDER BY name"_s);
            while (q.next()) {
                out += q.value(1).toString() + u'\n';
                if (q.value(1).toString().startsWith(u"CREATE TABLE"_s))
                    tables << q.value(0).toString();
            }
        }
        for (const QString& t : tables) {
            const int n = store::Sql::fieldNames(db, t).size();
            QStringList order;
            // ORDER BY 1, 2, …, n sorts on every column by position, which gives a full order
            // without knowing the key. Equal contents therefore always print in the same order;
            // for three fields the clause reads ORDER BY 1, 2, 3.
            for (int i = 1; i <= n; ++i)
                order << QString::number(i);
            QSqlQuery q = exec(db, u"SELECT * FROM "_s + store::Sql::quoted(t) + u" ORDER BY "_s +
                                       order.join(u", "_s));
            while (q.next()) {
                QStringList row;
                // Each row becomes one line: the table name, then the values joined by |. A NULL
                // and an empty text both print as nothing.
                for (int i = 0; i < n; ++i)
                    row << q.value(i).toString();
                out += t + u": "_s + row.join(u'|') + u'\n';
            }
        }
    }
    return out;
}

} // namespace

// init on a folder with a non-ASCII name must leave a symbolic link, a settings database that has
// the PM20 field and no HeadM row, and every main table. A later upgrade must then accept the
// installation as it is.
TEST(Cli, InitCreatesAnInstallationThatUpgradeAccepts)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u"/園"_s;
    ASSERT_EQ(zoravinctl({u"init"_s, dir}).status, 0);
    EXPECT_TRUE(QFileInfo(dir + u"/VELK"_s).isSymLink());
    {
        store::Session s(dir);
        s.openSettings();
        s.openData();
        EXPECT_TRUE(store::Sql::hasField(s.ahm(), u"HeadM"_s, u"PM20"_s));
        EXPECT_EQ(scalar(s.ahm(), u"SELECT COUNT(*) FROM HeadM"_s).toInt(), 0);
        for (const auto& t : store::TableCatalogue::mainTables())
            EXPECT_TRUE(store::Sql::tableExists(s.aaa(), t.name)) << t.name.toStdString();
    }
    EXPECT_EQ(zoravinctl({u"upgrade"_s, dir}).status, 0);
}

TEST(Cli, InitFillsANewInstallationOnceAndDemoAddsMenus)
{
    QTemporaryDir tmp;
    // Opens a fresh session for each query. A statement naming HeadM goes to the settings
    // database, and any other statement goes to the data database.
    const auto rows = [](const QString& dir, const QString& sql) {
        store::Session s(dir);
        s.openSettings();
        s.openData();
        return scalar(sql.contains(u"HeadM"_s) ? s.ahm() : s.aaa(), sql).toString();
    };

    const QString plain = tmp.path() + u"/plain"_s;
    const CtlResult first = zoravinctl({u"init"_s, plain});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    // The first init reports the number of food rows it loaded, and SyokuM must hold exactly that
    // many, 2538. A plain init loads no menus.
    EXPECT_TRUE(first.out.contains(u"食品マスター … 2538 件"_s)) << first.out.toStdString();
    EXPECT_EQ(rows(plain, u"SELECT COUNT(*) FROM SyokuM"_s), u"2538"_s);
    EXPECT_EQ(rows(plain, u"SELECT COUNT(*) FROM kondateM"_s), u"0"_s);

    // A second init on a filled installation is refused with status 1, even with --demo, and it
    // adds no menus.
    const CtlResult again = zoravinctl({u"init"_s, plain, u"--demo"_s});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(
        again.err.contains(u"既にデータが登録されているので、初期データは読み込みません。"_s))
        << again.err.toStdString();
    EXPECT_EQ(rows(plain, u"SELECT COUNT(*) FROM kondateM"_s), u"0"_s);

    const QString demo = tmp.path() + u"/demo"_s;
    // --demo placed before the folder is accepted too, and it loads at least 20 menus next to the
    // same food rows.
    const CtlResult withDemo = zoravinctl({u"init"_s, u"--demo"_s, demo});
    ASSERT_EQ(withDemo.status, 0) << withDemo.err.toStdString();
    EXPECT_GE(rows(demo, u"SELECT COUNT(*) FROM kondateM"_s).toInt(), 20);
    EXPECT_EQ(rows(demo, u"SELECT COUNT(*) FROM SyokuM"_s), u"2538"_s);
    EXPECT_EQ(rows(demo, u"SELECT meisyou FROM HeadM"_s), u"ひまわり保育園（デモ）"_s);

    // init with --demo and no folder is refused with status 1.
    EXPECT_EQ(zoravinctl({u"init"_s, u"--demo"_s}).status, 1);
}

TEST(Cli, RefusesFoldersThatAreNoInstallationWithTheSystemsMessages)
{
    QTemporaryDir tmp;
    // An empty folder is not an installation, so upgrade fails with the environment message. Once
    // the folder is initialised, removing its Data folder gives the message about the missing Data
    // folder.
    const CtlResult none = zoravinctl({u"upgrade"_s, tmp.path()});
    EXPECT_NE(none.status, 0);
    EXPECT_TRUE(none.err.contains(u"実行できる環境ではありませんので、終了します。"_s))
        << none.err.toStdString();

    ASSERT_EQ(zoravinctl({u"init"_s, tmp.path()}).status, 0);
    QDir(tmp.path() + u"/Data"_s).removeRecursively();
    const CtlResult noData = zoravinctl({u"upgrade"_s, tmp.path()});
    EXPECT_NE(noData.status, 0);
    EXPECT_TRUE(noData.err.contains(
        u"「栄養計算」フォルダの中に「Data」フォルダがありませんので、終了します。"_s));

    // A folder holding other files is not made an installation.
    QDir(tmp.path()).mkpath(u"docs/Data"_s);
    QFile letter(tmp.path() + u"/docs/letter.txt"_s);
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.close();
    // The docs folder holds docs/Data and letter.txt. init refuses it with status 1 and writes no
    // AHM.sqlite into it.
    const CtlResult foreign = zoravinctl({u"init"_s, tmp.path() + u"/docs"_s});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_TRUE(foreign.err.contains(u"インストールフォルダ以外のファイルがある"_s))
        << foreign.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + u"/docs/AHM.sqlite"_s));

    // An unknown verb and an empty argument list both fail, with any non-zero status.
    EXPECT_NE(zoravinctl({u"nosuchverb"_s}).status, 0);
    EXPECT_NE(zoravinctl({}).status, 0);
}

// An upgrade killed at any moment leaves each table as before its step or as
// after it; a later upgrade finishes the work with every row kept.
TEST(Cli, KilledUpgradeLeavesEveryTableBeforeOrAfterItsStep)
{
    TempInstall install;
    // kLines rows go into both kondateD and kondateM2. checkConsistent recomputes their count and
    // sum from the same series.
    constexpr int kLines = 30000;
    {
        auto s = install.openSession();
        store::TableCatalogue::apply(s->ahm(), store::TableScripts::settingsTable());
        exec(s->ahm(), u"INSERT INTO HeadM (meisyou, 職印１) VALUES (?, ?)"_s,
             {u"さくら園"_s, u"園長"_s});
        // kondateD starts in an old shape: its 8 key and line fields plus the 28 FLOAT columns of
        // dropped, 36 fields in all. The upgrade takes the table back to 8 fields.
        QString old =
            u"CREATE TABLE kondateD (kondate_ID INTEGER, K1 INTEGER, K2 INTEGER, Ryori_ID TEXT(4), "
            u"SubNo INTEGER, Syoku_ID TEXT(10), SyokuMei TEXT(40), Suryo FLOAT"_s;
        const QStringList dropped = {
            u"Syokugun"_s, u"haiki"_s,     u"neturyo"_s,   u"tanpaku"_s,   u"shi"_s,  u"tou"_s,
            u"Ca"_s,       u"Fe"_s,        u"ViA"_s,       u"ViB1"_s,      u"ViB2"_s, u"ViC"_s,
            u"Nacl"_s,     u"Cyumonryo"_s, u"syokugun2"_s, u"syokugun3"_s, u"F0"_s,   u"F1"_s,
            u"F2"_s,       u"F3"_s,        u"F4"_s,        u"F5"_s,        u"F6"_s,   u"F7"_s,
            u"F8"_s,       u"F9"_s,        u"Seni"_s,      u"Na"_s};
        for (const QString& f : dropped)
            old += u", "_s + f + u" FLOAT"_s;
        exec(s->aaa(), old + u", PRIMARY KEY (kondate_ID, K1, K2, Ryori_ID, SubNo))"_s);
        // kondateM2 starts without Ninzu2, Ninzu3, kin1 and kin2. The checks expect each pair to
        // be present together or absent together.
        exec(s->aaa(), u"CREATE TABLE kondateM2 (kondate_ID INTEGER, K1 INTEGER, K2 INTEGER, "
                       u"kondateMei TEXT(100), Ninzu INTEGER, PRIMARY KEY (kondate_ID, K1, K2))"_s);
        // The recursive CTE counts i from 1 to kLines, and each row's Suryo is i % 100. Ca, one of
        // the dropped columns, holds 1 on every row.
        exec(s->aaa(),
             u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
             u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, Suryo, Ca) "
             u"SELECT i, 0, 0, '0101', 1, '01088', i % 100, 1 FROM n"_s,
             {kLines});
        exec(s->aaa(),
             u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
             u"INSERT INTO kondateM2 SELECT i, 0, 0, 'x', 20 FROM n"_s,
             {kLines});
    }

    // After each kill, kondateD must have its 36 old fields or its 8 new ones, and no row may be
    // lost. Suryo must still sum to the series: for 30000 rows that is 300 full runs of 0..99, 300
    // × 4950 = 1485000. The settings row must survive as well.
    const auto checkConsistent = [&](int round) {
        auto s = install.openSession();
        const QStringList fields = store::Sql::fieldNames(s->aaa(), u"kondateD"_s);
        EXPECT_TRUE(fields.size() == 8 || fields.size() == 36) << round << ": " << fields.size();
        const QStringList m2 = store::Sql::fieldNames(s->aaa(), u"kondateM2"_s);
        EXPECT_EQ(m2.contains(u"Ninzu2"_s), m2.contains(u"Ninzu3"_s)) << round;
        EXPECT_EQ(m2.contains(u"kin1"_s), m2.contains(u"kin2"_s)) << round;
        EXPECT_EQ(scalar(s->aaa(), u"SELECT COUNT(*) FROM kondateD"_s).toInt(), kLines) << round;
        EXPECT_EQ(scalar(s->aaa(), u"SELECT SUM(Suryo) FROM kondateD"_s).toLongLong(),
                  scalar(s->aaa(),
                         u"SELECT SUM(i % 100) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                         u"ALL SELECT i+1 FROM n WHERE i<?) SELECT i FROM n)"_s,
                         {kLines})
                      .toLongLong())
            << round;
        EXPECT_EQ(scalar(s->ahm(), u"SELECT meisyou FROM HeadM"_s).toString(), u"さくら園"_s)
            << round;
    };

    int round = 0;
    // Kills land at growing delays, from 20 ms to 1.3 s. Each run starts on whatever the previous
    // killed run left behind.
    for (int delayMs : {20, 60, 120, 250, 400, 600, 900, 1300}) {
        QProcess p;
        p.start(QStringLiteral(ZORAVINCTL_PATH), {u"upgrade"_s, install.path()});
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(delayMs);
        p.kill();
        p.waitForFinished();
        checkConsistent(++round);
    }
    // A run left to finish completes the work: kondateD is back to 8 fields, kin1 exists, and
    // HeadM's 職印１ has a text size of 10.
    ASSERT_EQ(zoravinctl({u"upgrade"_s, install.path()}).status, 0);
    checkConsistent(99);
    auto s = install.openSession();
    EXPECT_EQ(store::Sql::fieldNames(s->aaa(), u"kondateD"_s).size(), 8);
    EXPECT_TRUE(store::Sql::hasField(s->aaa(), u"kondateM2"_s, u"kin1"_s));
    EXPECT_EQ(store::TableCatalogue::textSize(s->ahm(), u"HeadM"_s, u"職印１"_s), 10);
}

TEST(Cli, AnEmptyFolderArgumentIsRefused)
{
    QTemporaryDir tmp;
    QProcess p;
    // The working directory is the empty temp folder, so any file written to the current folder
    // would show in the final check.
    p.setWorkingDirectory(tmp.path());
    for (const QString& verb : {u"init"_s, u"upgrade"_s}) {
        // An empty folder argument is refused with status 1 for both verbs, with the empty-string
        // message. The same QProcess is started again for the second verb.
        p.start(QStringLiteral(ZORAVINCTL_PATH), {verb, QString()});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 1) << verb.toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                        .contains(u"フォルダが空の文字列で指定されています"_s))
            << verb.toStdString();
    }
    EXPECT_TRUE(QDir(tmp.path()).isEmpty()); // the current folder was left alone
}

// An installation whose data file is gone or emptied is refused: nothing is
// recreated empty in its place.
TEST(Cli, UpgradeAndInitRefuseALostOrEmptiedDataFile)
{
    QTemporaryDir tmp;
    ASSERT_EQ(zoravinctl({u"init"_s, tmp.path()}).status, 0);
    const QString aaa = tmp.path() + u"/Data/AAA.sqlite"_s;
    // In the first round the data file exists but is emptied to 0 bytes; in the second it is
    // removed. Each time, upgrade fails with status 1, names the file's path, and neither
    // recreates the file nor fills it.
    for (bool emptyFile : {true, false}) {
        QFile::remove(aaa);
        if (emptyFile) {
            QFile f(aaa);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const CtlResult r = zoravinctl({u"upgrade"_s, tmp.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(u"がないか、空になっています"_s)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(aaa)) << r.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(aaa), emptyFile);
        // QFileInfo reports size 0 for a missing file as well, so this check holds in both rounds.
        EXPECT_EQ(QFileInfo(aaa).size(), 0);
    }
    // Nor does init fill a started installation's lost data file anew.
    {
        // A HeadM row marks the installation as started. From then on, init also refuses the lost
        // data file and creates nothing in its place.
        store::Session s(tmp.path());
        s.openSettings();
        exec(s.ahm(), u"INSERT INTO HeadM (meisyou) VALUES (?)"_s, {u"さくら園"_s});
    }
    const CtlResult again = zoravinctl({u"init"_s, tmp.path()});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(u"がないか、空になっています"_s)) << again.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(aaa));
}

// Another program holding the write lock of Data/AAA.sqlite is waited for
// (busy timeout 1500 ms); a lock held longer is reported naming the file.
TEST(Cli, UpgradeWaitsForALockAndNamesTheFileWhenItStaysHeld)
{
    QTemporaryDir tmp;
    ASSERT_EQ(zoravinctl({u"init"_s, tmp.path()}).status, 0);
    const QString aaa = tmp.path() + u"/Data/AAA.sqlite"_s;
    const auto dropDayCost = [&]() {
        // The upgrade has to add these again: a transaction that reads the
        // fields and then changes the table.
        store::Session s(tmp.path());
        s.openData();
        exec(s.aaa(), u"ALTER TABLE kondateM2 DROP COLUMN kin1"_s);
        exec(s.aaa(), u"ALTER TABLE kondateM2 DROP COLUMN kin2"_s);
    };
    const auto hasDayCost = [&]() {
        store::Session s(tmp.path());
        s.openData();
        return store::Sql::hasField(s.aaa(), u"kondateM2"_s, u"kin1"_s);
    };

    // The upgrade has to add kin1 and kin2 back, so it needs the write lock on AAA.sqlite.
    dropDayCost();
    {
        // The holder gets 800 here and 3000 below, either side of the 1500 ms busy timeout. The
        // first upgrade waits for the lock and succeeds. The second gives status 1 with the busy
        // message and the file's path, and it leaves the columns dropped.
        LockHolder holder(aaa, 800);
        const CtlResult r = zoravinctl({u"upgrade"_s, tmp.path()});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
    }
    EXPECT_TRUE(hasDayCost());

    dropDayCost();
    {
        LockHolder holder(aaa, 3000);
        const CtlResult r = zoravinctl({u"upgrade"_s, tmp.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(u"他のプログラムが使用中のため、処理できませんでした。"_s))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(aaa)) << r.err.toStdString();
    }
    EXPECT_FALSE(hasDayCost());
    // Once the lock is released, a plain upgrade adds the columns back.
    EXPECT_EQ(zoravinctl({u"upgrade"_s, tmp.path()}).status, 0);
    EXPECT_TRUE(hasDayCost());
}

// init builds beside the target and renames the finished folder into place:
// stopped at any moment, it leaves no installation or a whole one, and the
// next run gives what an uninterrupted one gives.
TEST(Cli, InitStoppedAtAnyMomentAndRunAgainEqualsACleanInstallation)
{
    QTemporaryDir tmp;
    const QString clean = tmp.path() + u"/clean"_s;
    ASSERT_EQ(zoravinctl({u"init"_s, clean, u"--demo"_s}).status, 0);
    // expected is the full text of an uninterrupted --demo init, and every later run is compared
    // with it.
    const QString expected = contents(clean);
    ASSERT_TRUE(expected.contains(u"ひまわり保育園（デモ）"_s));

    // Stopped right after Data/AAA.sqlite has committed the data and menus,
    // before AHM.sqlite has the settings row.
    const QString dir = tmp.path() + u"/園"_s;
    const QString building = tmp.path() + u"/.園.zoravin-build"_s;
    // The fault point init-data-committed stops the run with status 137. The target must not exist
    // yet, while the build folder already holds the menus and an empty HeadM.
    const CtlResult stopped = zoravinctl({u"init"_s, dir, u"--demo"_s}, u"init-data-committed"_s);
    EXPECT_EQ(stopped.status, 137);
    EXPECT_FALSE(QFileInfo::exists(dir)); // no installation
    {
        store::Session s(building);
        s.openSettings();
        s.openData();
        EXPECT_GE(scalar(s.aaa(), u"SELECT COUNT(*) FROM kondateM"_s).toInt(), 20);
        EXPECT_EQ(scalar(s.ahm(), u"SELECT COUNT(*) FROM HeadM"_s).toInt(), 0);
    }
    // An older version built in place and left exactly this: a run finishes it.
    const QString older = tmp.path() + u"/older"_s;
    // Moving the half-built folder to a plain name leaves exactly that state in place. init on it
    // must complete it to expected.
    ASSERT_TRUE(QDir().rename(building, older));
    const CtlResult finished = zoravinctl({u"init"_s, older, u"--demo"_s});
    EXPECT_EQ(finished.status, 0) << finished.err.toStdString();
    EXPECT_EQ(contents(older), expected);

    // Stopped between the two commits again, and after the whole build
    // before the rename; each time the next run starts over.
    for (const QString& point : {u"init-data-committed"_s, u"installation-built"_s}) {
        EXPECT_EQ(zoravinctl({u"init"_s, dir, u"--demo"_s}, point).status, 137);
        EXPECT_FALSE(QFileInfo::exists(dir));
        const CtlResult again = zoravinctl({u"init"_s, dir, u"--demo"_s});
        ASSERT_EQ(again.status, 0) << again.err.toStdString();
        EXPECT_EQ(contents(dir), expected);
        // A successful run leaves no build folder behind. Removing the result lets each round
        // start again from no installation.
        EXPECT_FALSE(QFileInfo::exists(building));
        QDir(dir).removeRecursively();
    }

    // Killed at moments spread over the run.
    for (int delayMs : {30, 150, 300, 500, 800}) {
        QProcess p;
        p.start(QStringLiteral(ZORAVINCTL_PATH), {u"init"_s, dir, u"--demo"_s});
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(delayMs);
        p.kill();
        p.waitForFinished();
        // A kill may land after the rename, when the installation is already complete. Otherwise a
        // fresh init must succeed. Either way, the result must equal expected.
        if (QFileInfo::exists(dir))
            EXPECT_EQ(contents(dir), expected) << delayMs; // it had finished
        else
            EXPECT_EQ(zoravinctl({u"init"_s, dir, u"--demo"_s}).status, 0) << delayMs;
        EXPECT_EQ(contents(dir), expected) << delayMs;
        QDir(dir).removeRecursively();
    }
}

// The program keeps its databases open, with committed changes still in
// the write-ahead logs and perhaps a change under way: the backup holds
// every committed row, nothing uncommitted, and the copy starts.
TEST(Cli, BackupTakenWhileTheDatabasesAreOpenRestoresEveryMenu)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u"/園"_s;
    ASSERT_EQ(zoravinctl({u"init"_s, dir, u"--demo"_s}).status, 0);
    auto live = std::make_unique<store::Session>(dir);
    live->openSettings();
    live->openData();
    // With automatic checkpoints off, the committed updates stay in the -wal files, as the size
    // assertion on AAA's log confirms.
    exec(live->aaa(), u"PRAGMA wal_autocheckpoint=0"_s);
    exec(live->ahm(), u"PRAGMA wal_autocheckpoint=0"_s);
    exec(live->aaa(), u"UPDATE kondateM2 SET kondateMei = kondateMei || '（改）'"_s);
    exec(live->ahm(), u"UPDATE HeadM SET meisyou = 'さくら保育園'"_s);
    ASSERT_GT(QFileInfo(dir + u"/Data/AAA.sqlite-wal"_s).size(), 0);
    // expected is taken after the commits and before the open transaction. The backup must
    // therefore include the updates but not the deletion from kondateM3.
    const QString expected = contents(dir);
    // The Transaction stays open across the backup and holds an uncommitted DELETE.
    auto pending = std::make_unique<store::Transaction>(live->aaa());
    exec(live->aaa(), u"DELETE FROM kondateM3"_s);

    const CtlResult r = zoravinctl({u"backup"_s, dir, tmp.path() + u"/保存"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"データのバックアップは終わりました。"_s)) << r.out.toStdString();
    // The transaction is dropped and the session closed only after the backup has run.
    pending.reset();
    live.reset();

    const QString copy = tmp.path() + u"/保存/園"_s;
    // The copy has no -wal file and still matches expected, so the committed log content is in its
    // main file.
    EXPECT_FALSE(QFileInfo::exists(copy + u"/Data/AAA.sqlite-wal"_s));
    EXPECT_EQ(contents(copy), expected);
    // More than 100 renamed menu names show that the kondateM2 update reached expected.
    EXPECT_GT(expected.count(u"（改）"_s), 100);
    // It starts: the start-up upgrade takes it as it is.
    const CtlResult started = zoravinctl({u"upgrade"_s, copy});
    EXPECT_EQ(started.status, 0) << started.err.toStdString();
    EXPECT_EQ(contents(copy), expected);
}

// Nobody is there to ask before a file is replaced: the flags answer, and
// without one the copy stops and says why.
TEST(Cli, BackupOverAnOlderOneFollowsTheFlagsOrStops)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u"/園"_s;
    ASSERT_EQ(zoravinctl({u"init"_s, dir, u"--demo"_s}).status, 0);
    const QString dest = tmp.path() + u"/保存"_s;
    const QString copy = dest + u"/園"_s;
    ASSERT_EQ(zoravinctl({u"backup"_s, dir, dest}).status, 0);
    const QString first = contents(dir);
    {
        store::Session s(dir);
        s.openData();
        // Deleting the kondateM3 rows makes the installation differ from the first backup, so it
        // can be seen which copy survives.
        exec(s.aaa(), u"DELETE FROM kondateM3"_s);
    }

    // Without a flag, backup over an existing copy gives status 1. Its message asks whether to
    // replace the copy and names --replace and --keep, and the old copy stays as it was.
    const CtlResult asked = zoravinctl({u"backup"_s, dir, dest});
    EXPECT_EQ(asked.status, 1);
    EXPECT_TRUE(asked.err.contains(u"既にあります。置き換えてもよいですか？"_s))
        << asked.err.toStdString();
    EXPECT_TRUE(asked.err.contains(u"--replace か --keep"_s)) << asked.err.toStdString();
    EXPECT_EQ(contents(copy), first);

    // --keep leaves the earlier copy in place; --replace makes the copy equal to the changed
    // installation.
    EXPECT_EQ(zoravinctl({u"backup"_s, dir, dest, u"--keep"_s}).status, 0);
    EXPECT_EQ(contents(copy), first);
    EXPECT_EQ(zoravinctl({u"backup"_s, dir, dest, u"--replace"_s}).status, 0);
    EXPECT_EQ(contents(copy), contents(dir));

    const CtlResult dated = zoravinctl({u"backup"_s, dir, dest, u"--dated"_s});
    EXPECT_EQ(dated.status, 0) << dated.err.toStdString();
    const QStringList folders =
        QDir(dest).entryList({u"????年??月??日??時??分"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(contents(dest + u'/' + folders.first() + u"/園"_s), contents(dir));

    // --keep and --replace together are refused, and so is a source folder that holds no
    // installation.
    EXPECT_EQ(zoravinctl({u"backup"_s, dir, dest, u"--keep"_s, u"--replace"_s}).status, 1);
    EXPECT_EQ(zoravinctl({u"backup"_s, tmp.path(), dest}).status, 1); // no installation
}

// The data check without its question: the orphan slot goes, the slot whose
// dish is gone keeps it with an empty name, and the summary says so.
TEST(Cli, CheckRemovesOrphansAndPrintsItsSummary)
{
    TempInstall install;
    {
        auto s = install.openSession();
        store::TableCatalogue::apply(s->ahm(), store::TableScripts::settingsTable());
        store::TableCatalogue::apply(s->aaa(), store::TableScripts::mainTables());
        // Menu 1 has a date and a known dish, 0101. Row 7 of kondateM2 has no kondateM parent, and
        // kondateM3 also lists dish 0150, which RyoriM does not hold.
        for (const QString& sql :
             {u"INSERT INTO RyoriM (Ryori_ID, Ryoriemei) VALUES ('0101', 'ごはん')"_s,
              u"INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (1, '2024-04-01')"_s,
              u"INSERT INTO kondateM2 (kondate_ID, K1, K2) VALUES (1, 0, 0), (7, 0, 0)"_s,
              u"INSERT INTO kondateM3 (kondate_ID, K1, K2, Ryori_ID) VALUES (1, 0, 0, '0101'), "
              u"(1, 0, 0, '0150')"_s})
            exec(s->aaa(), sql);
    }
    // check runs without asking. Its output begins with the repair heading and AveM's status and
    // lists every table. It reports the kondateQ table as not yet created, the orphan delete on
    // kondateM2 as removing 1 row, and the kondateQ delete as failed and ignored. It ends with one
    // rebuilt menu name, one of them changed.
    const CtlResult r = zoravinctl({u"check"_s, install.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(u"テーブルの修復\n  AveM\t正常\n"_s)) << r.out.toStdString();
    for (const QString& line :
         {u"  kondateQ\tまだ作成されていません\n"_s,
          u"  1 件\tDelete From kondateM2 where kondate_ID Not In (Select kondate_ID From "
          u"kondateM)\n"_s,
          u"  実行できませんでした（無視）\tDelete From kondateQ"_s,
          u"献立名の再構築\t1 件（変更 1 件）\n作業は完了しました。\n"_s})
        EXPECT_TRUE(r.out.contains(line)) << line.toStdString() << "\n" << r.out.toStdString();
    {
        auto s = install.openSession();
        // group_concat skips NULLs, so each empty entry here is an empty-string name, not a
        // missing one.
        EXPECT_EQ(scalar(s->aaa(), u"SELECT group_concat(kondateMei) FROM kondateM2"_s).toString(),
                  u"ごはん,,"_s);
    }

    QTemporaryDir empty;
    // A folder that is not an installation is refused with status 1 and the environment message.
    const CtlResult none = zoravinctl({u"check"_s, empty.path()});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(u"実行できる環境ではありませんので、終了します。"_s));
}

TEST(Cli, ExpandFillsTheWorkTableWithEveryFoodLineOfTheRange)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u"/demo"_s;
    ASSERT_EQ(zoravinctl({u"init"_s, dir, u"--demo"_s}).status, 0);
    QString first, last;
    int lines = 0;
    {
        auto s = std::make_unique<store::Session>(dir);
        s->openData();
        first = scalar(s->aaa(), u"SELECT MIN(kijitu) FROM kondateM"_s).toString();
        // The range runs from the earliest menu date to one month later, less a day: a first date
        // of 2025-06-01 gives 2025-06-30.
        last = QDate::fromString(first, Qt::ISODate).addMonths(1).addDays(-1).toString(Qt::ISODate);
        // lines counts the food lines of every menu dated within the range, and expand must write
        // exactly that many rows.
        lines = scalar(s->aaa(),
                       u"SELECT COUNT(*) FROM kondateD d JOIN kondateM m ON "
                       u"m.Kondate_ID=d.kondate_ID WHERE m.kijitu BETWEEN ? AND ?"_s,
                       {first, last})
                    .toInt();
    }
    ASSERT_GT(lines, 100);
    const CtlResult r =
        zoravinctl({u"expand"_s, dir, u"--from"_s, first, u"--to"_s, last, u"--target"_s, u"-1"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"W1TBL に %1 行を書き込みました。\n"_s.arg(lines));
    {
        store::Session s(dir);
        s.openSettings();
        // W1TBL lives in the settings database, and none of its rows may fall outside the range.
        EXPECT_EQ(scalar(s.ahm(), u"SELECT COUNT(*) FROM W1TBL"_s).toInt(), lines);
        EXPECT_EQ(scalar(s.ahm(), u"SELECT COUNT(*) FROM W1TBL WHERE kijitu<? OR kijitu>?"_s,
                         {first, last})
                      .toInt(),
                  0);
    }

    struct Refusal {
        QStringList args;
        QString message;
    };
    // The refusals are a date written with slashes, a target outside -1 to 1, and a missing --to,
    // which prints the usage.
    for (const Refusal& c :
         {Refusal{{u"--from"_s, u"2024/04/01"_s, u"--to"_s, last, u"--target"_s, u"0"_s},
                  u"日付「2024/04/01」は正しくありません。"_s},
          Refusal{{u"--from"_s, first, u"--to"_s, last, u"--target"_s, u"2"_s},
                  u"--target には -1、0 または 1 を指定してください。"_s},
          Refusal{{u"--from"_s, first, u"--target"_s, u"0"_s}, u"使い方"_s}}) {
        const CtlResult bad = zoravinctl(QStringList{u"expand"_s, dir} + c.args);
        EXPECT_EQ(bad.status, 1);
        EXPECT_TRUE(bad.err.contains(c.message)) << bad.err.toStdString();
    }
}

// report: the monthly reports of the demo month as PDF files.
TEST(Cli, ReportWritesTheMonthlyReportsOfTheDemoMonthAsPdf)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + u"/demo"_s;
    ASSERT_EQ(zoravinctl({u"init"_s, dir, u"--demo"_s}).status, 0);
    const QStringList period{u"--from"_s, u"2025-06-01"_s, u"--to"_s, u"2025-06-30"_s};
    struct Case {
        QString name;
        QStringList extra;
        QStringList texts;
    };
    // Each case writes a PDF for June 2025. pdftotext then checks it for the case's own headings
    // plus the demo name and the period line.
    for (const Case& c :
         {Case{u"monthly-nutrition"_s,
               {u"--target"_s, u"0"_s, u"--rice"_s, u"60"_s},
               {u"月間平均栄養計算"_s, u"炭水化物エネルギー比"_s, u"持参米"_s, u"60 g"_s}},
          Case{u"monthly-quantities"_s,
               {u"--target"_s, u"1"_s},
               {u"月間食量集計"_s, u"給食延べ食数"_s}}}) {
        SCOPED_TRACE(c.name.toStdString());
        const QString pdf = tmp.filePath(c.name + u".pdf"_s);
        const CtlResult r = zoravinctl(QStringList{u"report"_s, dir, c.name} + period + c.extra +
                                       QStringList{u"-o"_s, pdf});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // The output path is printed with native separators.
        EXPECT_TRUE(r.out.contains(QDir::toNativeSeparators(pdf))) << r.out.toStdString();
        QProcess text;
        // With - as its output, pdftotext writes the text to stdout, encoded as UTF-8.
        text.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& s : c.texts + QStringList{u"ひまわり保育園（デモ）"_s,
                                                      u"2025年06月01日～2025年06月30日"_s})
            EXPECT_TRUE(printed.contains(s)) << s.toStdString();
    }

    struct Refusal {
        QStringList args;
        QString message;
    };
    const QString out = tmp.filePath(u"x.pdf"_s);
    for (const Refusal& c :
         {Refusal{{u"monthly-costs"_s, u"--target"_s, u"0"_s, u"-o"_s, out},
                  u"帳票名「monthly-costs」はありません。"_s},
          Refusal{{u"monthly-nutrition"_s, u"--target"_s, u"-1"_s, u"-o"_s, out},
                  u"--target には 0 または 1 を指定してください。"_s},
          Refusal{
              {u"monthly-nutrition"_s, u"--target"_s, u"0"_s, u"--rice"_s, u"6.5"_s, u"-o"_s, out},
              u"--rice には 0 以上の整数（g）を指定してください。"_s},
          Refusal{
              {u"monthly-nutrition"_s, u"--target"_s, u"0"_s, u"-o"_s, tmp.filePath(u"x.txt"_s)},
              u"出力ファイルは .pdf の名前で指定してください。"_s},
          Refusal{
              {u"monthly-nutrition"_s, u"--target"_s, u"0"_s, u"-o"_s, tmp.filePath(u"no/x.pdf"_s)},
              u"に書き込めません。"_s},
          Refusal{{u"monthly-nutrition"_s, u"--target"_s, u"0"_s}, u"使い方"_s}}) {
        // The report name goes first, then the period, then the case's remaining options. A
        // missing -o prints the usage.
        const CtlResult bad =
            zoravinctl(QStringList{u"report"_s, dir} + c.args.mid(0, 1) + period + c.args.mid(1));
        EXPECT_EQ(bad.status, 1) << c.message.toStdString();
        EXPECT_TRUE(bad.err.contains(c.message)) << bad.err.toStdString();
    }
    // No refused run leaves x.pdf behind, not even the runs refused after the name check.
    EXPECT_FALSE(QFileInfo::exists(out));
}

// import-foods: the merge and the name normalisation of "成分表2020版読込"
// from a local file. Killed between the two, nothing of the merge stays; a
// value the table refuses is named on stderr and gives status 1.
TEST(Cli, ImportFoodsMergesAFileWholeOrNotAtAll)
{
    TempInstall install;
    const auto foods = [&] {
        auto s = install.openSession();
        // Renders SyokuM as id|group|group2|name|energy, with NULL written out for a missing
        // second group, rows joined by commas in id order.
        return scalar(s->aaa(), u"SELECT group_concat(Syoku_ID || '|' || syokugun || '|' || "
                                u"ifnull(syokugun2, 'NULL') || '|' || SyokuMei || '|' || "
                                u"neturyo, ',') FROM (SELECT * FROM SyokuM ORDER BY Syoku_ID)"_s)
            .toString();
    };
    {
        auto s = install.openSession();
        store::TableCatalogue::apply(s->ahm(), store::TableScripts::settingsTable());
        store::TableCatalogue::apply(s->aaa(), store::TableScripts::mainTables());
        exec(s->aaa(), u"INSERT INTO SyokuM (Syoku_ID, syokugun, syokugun2, SyokuMei, neturyo) "
                       u"VALUES ('01001', 7, 2, 'アマランサス', 1)"_s);
    }
    const QString file = install.file(u"foods.csv"_s);
    const auto writeFile = [&](const QString& lines) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is encoded as CP932, with CRLF line ends and a header row.
        f.write(*store::Cp932::encode(u"番号,名前,群,廃棄率,熱量\r\n"_s + lines));
    };
    // 1001 matches the stored food, 6001 is new, and 7001 carries x in its waste-rate column.
    writeFile(u"1001,あまらんさす（玄穀）,01,0,343\r\n6001,あさつき,06,0,34\r\n"
              u"7001,まちがい,07,x,1\r\n"_s);
    const QString before = foods();

    // The fault point food-merge-before-names stops the run between the merge and the name step,
    // and SyokuM must come out unchanged.
    const CtlResult killed =
        zoravinctl({u"import-foods"_s, install.path(), file}, u"food-merge-before-names"_s);
    EXPECT_NE(killed.status, 0);
    EXPECT_EQ(foods(), before);

    const CtlResult missing =
        zoravinctl({u"import-foods"_s, install.path(), install.file(u"none.csv"_s)});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(u"none.csv がありません。"_s)) << missing.err.toStdString();
    EXPECT_EQ(foods(), before);

    // With the x row in the file, the two good rows are merged and reported on stdout, the refused
    // value is named on stderr, and the status is 1.
    const CtlResult refused = zoravinctl({u"import-foods"_s, install.path(), file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.contains(u"食品データを取り込みました: 2 件"_s))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.err.contains(u"登録できない値: x\n1 行は登録できませんでした。"_s))
        << refused.err.toStdString();
    // Ids come back padded to five digits. 01001 keeps its groups and its name and takes only the
    // new energy. 06001 is added with group 6 from 06, no second group, and its name in katakana.
    EXPECT_EQ(foods(), u"01001|7|2|アマランサス|343.0,06001|6|NULL|アサツキ|34.0"_s);

    // The second file changes the name and energy of 6001, and both are replaced, the full-width
    // space included.
    writeFile(u"6001,あさつき　葉,06,0,35\r\n"_s);
    const CtlResult clean = zoravinctl({u"import-foods"_s, install.path(), file});
    EXPECT_EQ(clean.status, 0) << clean.err.toStdString();
    EXPECT_EQ(foods(), u"01001|7|2|アマランサス|343.0,06001|6|NULL|アサツキ　葉|35.0"_s);
}
