#include "masters/FoodMasterMaintenance.h"
#include "store/Cp932.h"
#include "store/Prompter.h"
#include "store/SchemaUpgrade.h"
#include "store/Sql.h"
#include "support/TempInstall.h"
#include "support/TinyHttpServer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using masters::FoodMasterMaintenance;
using store::Sql::exec;

namespace {

const QString kHeading = u"食品番号,食品名,群,廃棄率,エネルギー,たんぱく質,脂質,炭水化物,Ca,Fe,"
                         u"A,B1,B2,C,食塩,繊維,K\r\n"_s;

// The maker's server is a local one on 127.0.0.1, found through
// ZORAVIN_SERVER as the program finds the real one. The installation holds
// 01001 (groups 7 and 2) and 01002.
class FoodMasterMaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedServer = qgetenv("ZORAVIN_SERVER");
        qputenv("ZORAVIN_SERVER", server.base().toUtf8());
        session = install.openSession();
        store::SchemaUpgrade(*session).runAll();
        db = session->aaa();
        exec(db, u"INSERT INTO SyokuM (Syoku_ID, syokugun, syokugun2, SyokuMei, neturyo, K) "
                 u"VALUES ('01001', 7, 2, '古い名前', 1, 5), ('01002', 1, 1, '　あわ', 2, 6)"_s);
    }
    void TearDown() override { qputenv("ZORAVIN_SERVER", m_savedServer); }

    FoodMasterMaintenance maintenance(store::Prompter& prompter)
    {
        return {db, prompter, install.path()};
    }
    QString foods() const
    {
        QStringList out;
        QSqlQuery q = exec(db, u"SELECT Syoku_ID, syokugun, syokugun2, SyokuMei, neturyo, K "
                               u"FROM SyokuM ORDER BY Syoku_ID"_s);
        while (q.next())
            out << QStringList{q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(2).isNull() ? u"NULL"_s : q.value(2).toString(),
                               q.value(3).toString(),
                               q.value(4).toString(),
                               q.value(5).toString()}
                       .join(u'|');
        return out.join(u'\n');
    }

    TinyHttpServer server;
    TempInstall install;
    std::unique_ptr<store::Session> session;
    QSqlDatabase db;

private:
    QByteArray m_savedServer;
};

} // namespace

// The file as the server gives it: 1001 names an existing food, 6001 a new
// one; names in hiragana and with a category and a remark in brackets.
TEST_F(FoodMasterMaintenanceTest, DownloadedFileIsMergedWithNamesInFullWidthKatakana)
{
    server.put(
        u"/syokuM2020.csv"_s,
        *store::Cp932::encode(
            kHeading +
            u"1001,アマランサス　玄穀,01,0,343,12.7,6.0,64.9,160,9.4,2,0.04,0.14,0,0,7.4,600\r\n"
            u"11123,＜畜肉類＞ぶた（大型種肉）ロース,11,0,248,19.3,19.2,0.2,4,0.3,6,0.69,"
            u"0.15,1,0.1,0,310\r\n"
            u"6001,あさつき　葉　生,06,0,34,4.2,0.3,5.6,20,0.7,62,0.15,0.16,26,0,3.3,330\r\n"_s));
    store::ScriptedPrompter prompter({store::Answer::Yes});
    QString foodsWhenChanged;
    int messagesWhenChanged = -1;
    EXPECT_TRUE(maintenance(prompter).downloadAndMerge([&] {
        foodsWhenChanged = foods();
        messagesWhenChanged = static_cast<int>(prompter.shown().size());
    }));
    // 01002 is not in the file; its name is normalised all the same, as
    // every name is (blanks are left to "前方の空白を削除").
    EXPECT_EQ(foods(), u"01001|7|2|アマランサス　玄穀|343|600\n"
                       u"01002|1|1|　アワ|2|6\n"
                       u"06001|6|NULL|アサツキ　葉　生|34|330\n"
                       u"11123|11|NULL|ブタロース|248|310"_s);
    EXPECT_EQ(server.requests(), QStringList{u"/syokuM2020.csv"_s});
    EXPECT_TRUE(QFile::exists(install.file(u"syokuM2020.csv"_s)));
    EXPECT_EQ(prompter.shown(), (QStringList{u"日本食品標準成分表2020版に変更します。"_s,
                                             u"改訂八版へのデータ変換が完了しました。"_s}));
    // The screen is told after the change and before the closing message.
    EXPECT_EQ(foodsWhenChanged, foods());
    EXPECT_EQ(messagesWhenChanged, 1);
}

// A "No", a fetch that fails (with the file of an earlier download in the
// folder) and a file that arrives but cannot be read leave every food as it
// was, and nothing claims success.
TEST_F(FoodMasterMaintenanceTest, NoAnswerFailedDownloadOrBadFileLeaveTheFoods)
{
    const QString before = foods();
    const QByteArray good = *store::Cp932::encode(kHeading + u"1001,ちがう名前,01,0,999\r\n"_s);
    const QString question = u"日本食品標準成分表2020版に変更します。"_s;
    const QString failed = u"正常に出来なかったので、処理を中断します。"_s;
    enum class Serve { File, Nothing, Dropped, Utf8 };
    const struct {
        const char* what;
        store::Answer answer;
        Serve serve;
        QStringList shown;
    } cases[] = {
        {"no", store::Answer::No, Serve::File, {question}},
        {"missing on the server", store::Answer::Yes, Serve::Nothing, {question, failed}},
        {"dropped connection", store::Answer::Yes, Serve::Dropped, {question, failed}},
        {"UTF-8 file",
         store::Answer::Yes,
         Serve::Utf8,
         {question, u"syokuM2020.csv は UTF-8 で保存されています"_s}},
    };
    for (const auto& c : cases) {
        TinyHttpServer caseServer;
        qputenv("ZORAVIN_SERVER", caseServer.base().toUtf8());
        const QString path = u"/syokuM2020.csv"_s;
        if (c.serve == Serve::File)
            caseServer.put(path, good);
        if (c.serve == Serve::Dropped) {
            caseServer.put(path, good.repeated(50));
            caseServer.truncate(path);
        }
        if (c.serve == Serve::Utf8)
            caseServer.put(path, (kHeading + u"1001,ちがう名前,01,0,999\r\n"_s).toUtf8());
        // What an earlier download left in the folder is not merged either.
        QFile old(install.file(u"syokuM2020.csv"_s));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(good);
        old.close();

        store::ScriptedPrompter prompter({c.answer});
        bool told = false;
        EXPECT_FALSE(maintenance(prompter).downloadAndMerge([&] { told = true; })) << c.what;
        EXPECT_FALSE(told) << c.what;
        EXPECT_EQ(foods(), before) << c.what;
        ASSERT_EQ(prompter.shown().size(), c.shown.size()) << c.what;
        for (int i = 0; i < c.shown.size(); ++i)
            EXPECT_TRUE(prompter.shown().at(i).contains(c.shown.at(i)))
                << c.what << ": " << prompter.shown().at(i).toStdString();
        EXPECT_EQ(caseServer.requests().size(), c.answer == store::Answer::Yes ? 1 : 0) << c.what;
    }
}

TEST_F(FoodMasterMaintenanceTest, TrimmingTellsTheScreenThenSaysSo)
{
    store::ScriptedPrompter prompter;
    QStringList shownWhenChanged{u"<not told>"_s};
    EXPECT_TRUE(maintenance(prompter).trimNames([&] { shownWhenChanged = prompter.shown(); }));
    EXPECT_EQ(foods(), u"01001|7|2|古い名前|1|5\n01002|1|1|あわ|2|6"_s);
    EXPECT_EQ(shownWhenChanged, QStringList());
    EXPECT_EQ(prompter.shown(), QStringList{u"前方の空白を削除しました。"_s});
}
