/*
 * Tests how typed text becomes a food or dish lookup: codeIn decides whether the text is a code,
 * byName searches names, all lists every row, and nearestRow picks the row for a typed key. The
 * fixture fills SyokuM with eight rows and RyoriM with six before each fixture test, so every
 * expected code list can be checked against those rows by eye. Several rows differ only where % or
 * _ stands against a digit or letter, so any wildcard reading of typed text would return an extra
 * row.
 */
#include "masters/DishSearch.h"
#include "masters/FoodSearch.h"
#include "masters/StartFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using masters::DishSearch;
using masters::FoodSearch;
using masters::SelectionRow;

namespace {

// Keeps the rows' order, so comparing with a QStringList checks both which rows came back and in
// what order.
QStringList codesOf(const QList<SelectionRow>& rows)
{
    QStringList codes;
    for (const SelectionRow& row : rows)
        codes << row.code;
    return codes;
}

// A food master and a dish master small enough to see every answer.
struct SearchFixture : ::testing::Test {
    void SetUp() override
    {
        // The inserts below go through session.aaa(), so the data is opened before any of them.
        session.openData();
        // Pairs of code and name; the names use full-width blanks between words, which the food
        // name search treats as separators.
        const char* foods[][2] = {
            {"11123", "ブタ　大型種　ロース　脂身ツキ　生"},
            {"11124", "ブタ　大型種　ロース　赤肉　焼キ"},
            {"11140", "ブタ　大型種　ヒレ　赤肉　生"},
            {"11037", "ウシ　リブロース　脂身ツキ　生"},
            {"06061", "キャベツ　生"},
            {"16001", "果汁100%_A"},
            {"16002", "果汁1000XA"},
            {"17001", "ソース\"ウスター\""},
        };
        // Code and name are bound as parameters, so the quote in 17001's name is stored as it
        // stands.
        for (const auto& f : foods)
            store::Sql::exec(
                session.aaa(),
                QStringLiteral("INSERT INTO SyokuM (Syoku_ID, SyokuMei) VALUES (?, ?)"),
                {QString::fromUtf8(f[0]), QString::fromUtf8(f[1])});
        // "ごはん 大盛" holds a half-width blank, which the dish test uses to show that the blank is
        // matched as text rather than split on.
        const char* dishes[][2] = {
            {"1101", "カレーライス"}, {"1102", "ごはん 大盛"},    {"3301", "かぼちゃの煮物"},
            {"6201", "100%ジュース"}, {"6202", "1000円ジュース"}, {"5201", "とり_から揚げ"},
        };
        for (const auto& d : dishes)
            store::Sql::exec(
                session.aaa(),
                QStringLiteral("INSERT INTO RyoriM (Ryori_ID, Ryoriemei) VALUES (?, ?)"),
                {QString::fromUtf8(d[0]), QString::fromUtf8(d[1])});
    }

    // Declared before session, so folder is built first and folder.path() is valid when session is
    // constructed.
    StartFolder folder;
    store::Session session{folder.path()};
};

} // namespace

// An empty expectation means codeIn returned no value, since value_or turns that into an empty
// string. Full-width digits count as their half-width forms, so "１２" gives "12". Five digits are a
// food code but too long for a dish, four fit both, and six or more fit neither; zero, a sign, a
// letter or a leading blank makes the text a name.
TEST(SearchText, CodeOrNameDecidesOnTheHalfWidthText)
{
    const struct {
        const char* typed;
        const char* food; // the food code, or "" for a name search
        const char* dish;
    } cases[] = {
        {"12", "12", "12"},
        {"１２", "12", "12"},
        {"01001", "01001", ""}, // five characters: a food code, too long for a dish
        {"０１００１", "01001", ""},
        {"1101", "1101", "1101"},
        {"0", "", ""}, // reads as 0
        {"00000", "", ""},
        {"123456", "", ""}, // six characters
        {"1234567", "", ""},
        {"-12", "", ""},
        {"12a", "", ""},
        {" 12", "", ""},
        {"ぶた", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(FoodSearch::codeIn(typed).value_or(QString()), QString::fromUtf8(c.food))
            << c.typed;
        EXPECT_EQ(DishSearch::codeIn(typed).value_or(QString()), QString::fromUtf8(c.dish))
            << c.typed;
    }
}

// Each blank-separated word must appear in the name; hiragana matches the stored katakana (ぶた
// finds ブタ), and results come in code order, so "ロース" lists 11037 before 11123.
TEST_F(SearchFixture, FoodNameSearchFindsTheFoodsHoldingEveryWord)
{
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"ぶた　ロース", {u"11123"_s, u"11124"_s}},     // full-width blank, hiragana
        {"ロース  ぶた", {u"11123"_s, u"11124"_s}},     // any order, a run of blanks
        {"　ぶた　ろーす　", {u"11123"_s, u"11124"_s}}, // blanks at either end
        {"ロース", {u"11037"_s, u"11123"_s, u"11124"_s}},
        {"ぶた 赤肉 焼キ", {u"11124"_s}},
        {"きゃべつ", {u"06061"_s}},
        {"にんじん", {}},    // nothing found
        {"%", {u"16001"_s}}, // % and _ match only themselves
        {"_", {u"16001"_s}},
        {"0%", {u"16001"_s}},
        {"\"", {u"17001"_s}}, // a quote is only compared
        {"ブタ\" OR \"1\"=\"1", {}},
        {"ブタ' OR '1'='1", {}},
        {"　", {}},
        {"", {}},
    };
    // The typed text is passed to byName unchanged; splitting and kana conversion happen inside
    // the search.
    for (const auto& c : cases)
        EXPECT_EQ(codesOf(FoodSearch::byName(session.aaa(), QString::fromUtf8(c.typed))), c.codes)
            << c.typed;
}

TEST_F(SearchFixture, DishNameSearchTakesTheTextAsTyped)
{
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"カレー", {u"1101"_s}},    {"かれー", {}}, // no katakana conversion on this path
        {"ごはん 大", {u"1102"_s}},                 // the blank belongs to the text
        {"ごはん　大", {}},         {"ジュース", {u"6201"_s, u"6202"_s}},
        {"0%", {u"6201"_s}},        {"_", {u"5201"_s}},
        {"' OR '1'='1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codesOf(DishSearch::byName(session.aaa(), QString::fromUtf8(c.typed))), c.codes)
            << c.typed;
}

// Codes compare as text, so "06061" comes first among the foods, and all 8 inserted foods come
// back.
TEST_F(SearchFixture, CodeListsAreInCodeOrderWithTheirNames)
{
    const QList<SelectionRow> dishes = DishSearch::all(session.aaa());
    EXPECT_EQ(codesOf(dishes),
              (QStringList{u"1101"_s, u"1102"_s, u"3301"_s, u"5201"_s, u"6201"_s, u"6202"_s}));
    EXPECT_EQ(dishes.first().name, QStringLiteral("カレーライス"));
    const QList<SelectionRow> foods = FoodSearch::all(session.aaa());
    EXPECT_EQ(codesOf(foods).first(), QStringLiteral("06061"));
    EXPECT_EQ(foods.size(), 8);
}

// Worked example: "0101" against "01002" agrees on "010", then '1' > '0', so "0101" sorts after it
// and before "06001", giving row 2. An empty key gives row 0, and "60" is above every code, so the
// last row 3 is chosen.
TEST(SelectionRow, NearestRowIsTheFirstCodeAtOrAfterTheKeyInTextOrder)
{
    const QList<SelectionRow> rows{{QStringLiteral("01001"), {}},
                                   {QStringLiteral("01002"), {}},
                                   {QStringLiteral("06001"), {}},
                                   {QStringLiteral("11001"), {}}};
    const struct {
        const char* key;
        int row;
    } cases[] = {
        {"01002", 1},                               // the code itself
        {"0101", 2},                                // text order: 01002 < 0101 < 06001
        {"06", 2},    {"1", 3}, {"", 0}, {"60", 3}, // beyond every code: the last row
    };
    for (const auto& c : cases)
        EXPECT_EQ(masters::nearestRow(rows, QString::fromUtf8(c.key)), c.row) << c.key;
    // An empty list has no row to choose, so -1 comes back.
    EXPECT_EQ(masters::nearestRow({}, QStringLiteral("1")), -1);
}
