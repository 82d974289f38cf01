#include "components/SpreadsheetExport.h"
#include "components/ExportProgress.h"
#include "components/GridExportSource.h"
#include "components/SpreadsheetWriter.h"
#include "store/Cp932.h"
#include "store/Platform.h"
#include "store/Prompter.h"
#include "support/XlsxSheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using components::SpreadsheetExport;
using components::SpreadsheetWriter;

namespace {

// A grid's rows as given; a missing value stands for a text the grid
// cannot give.
class TableSource : public components::GridExportSource {
public:
    TableSource(QList<components::ExportColumn> columns, QList<QList<std::optional<QString>>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    bool open = true;

    bool isOpen() const override { return open; }
    QList<components::ExportColumn> columns() const override { return m_columns; }
    int recordCount() override { return int(m_rows.size()); }
    std::optional<QString> text(int record, int column) override
    {
        return m_rows.at(record).at(column);
    }

private:
    QList<components::ExportColumn> m_columns;
    QList<QList<std::optional<QString>>> m_rows;
};

// Remembers what the dialog would show; presses cancel when the bar
// reaches cancelAt.
class RecordedProgress : public components::ExportProgress {
public:
    int cancelAt = -1;
    QStringList texts;
    bool shown = false;

    void start(const QString& text) override
    {
        m_cancelled = false;
        shown = true;
        texts << text;
    }
    void setMaximum(int) override {}
    void setValue(int value) override
    {
        if (value == cancelAt)
            m_cancelled = true;
    }
    void setText(const QString& text) override { texts << text; }
    bool cancelled() const override { return m_cancelled; }
    void finish() override { shown = false; }

private:
    bool m_cancelled = false;
};

QList<QList<std::optional<QString>>> numberedRows(int count)
{
    QList<QList<std::optional<QString>>> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), u"品目%1"_s.arg(i)});
    return rows;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SpreadsheetExportTest : public ::testing::Test {
protected:
    SpreadsheetExport exporter(components::GridExportSource& source)
    {
        return SpreadsheetExport(source, progress, prompter, platform, dir.path());
    }

    QTemporaryDir dir;
    RecordedProgress progress;
    store::ScriptedPrompter prompter;
    store::RecordingPlatform platform;
};

} // namespace

// Shift-JIS, CR LF, every value trimmed (full-width blanks kept) and in
// double quotes with inner quotes doubled; a column of width 0 is left out;
// a value the grid cannot give is written empty, so the later ones stay
// under their titles.
TEST_F(SpreadsheetExportTest, CsvFileHoldsTheShownColumnsQuotedInShiftJis)
{
    TableSource source({{u" コード "_s, 60}, {u"内部"_s, 0}, {u"料理名"_s, 200}, {u"No."_s, 40}},
                       {{u"01001"_s, u"x"_s, u"　カレーライス "_s, u"1"_s},
                        {u"01002"_s, u"y"_s, u"\"特製\"スープ"_s, u"2"_s},
                        {u"01003"_s, u"z"_s, std::nullopt, u"3"_s}});
    SpreadsheetExport e = exporter(source);
    EXPECT_EQ(e.copyCsvFile(), 4);
    EXPECT_EQ(e.lines(), 4);
    EXPECT_EQ(e.csvFile(), QDir(dir.path()).filePath(u"TMP$$$.CSV"_s));
    const QString expected = u"\"コード\",\"料理名\",\"No.\"\r\n"
                             u"\"01001\",\"　カレーライス\",\"1\"\r\n"
                             u"\"01002\",\"\"\"特製\"\"スープ\",\"2\"\r\n"
                             u"\"01003\",\"\",\"3\"\r\n"_s;
    EXPECT_EQ(fileBytes(e.csvFile()), *store::Cp932::encode(expected));
    EXPECT_EQ(prompter.shown(), QStringList());
    EXPECT_FALSE(progress.shown);
}

// With a folder "CSV" in the installation the file goes there; an open
// table without records gives the title line alone, and a sheet of one row.
TEST_F(SpreadsheetExportTest, EmptyTableGivesTheTitleLineInTheCsvFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"CSV"_s));
    TableSource source({{u"コード"_s, 60}, {u"名前"_s, 60}}, {});
    SpreadsheetExport e = exporter(source);
    ASSERT_TRUE(e.copyToSpreadsheet());
    EXPECT_EQ(e.csvFile(), dir.path() + u"/CSV/TMP$$$.CSV"_s);
    EXPECT_EQ(fileBytes(e.csvFile()), *store::Cp932::encode(u"\"コード\",\"名前\"\r\n"_s));
    EXPECT_EQ(e.sheetFile(), dir.path() + u"/CSV/TMP$$$.xlsx"_s);
    const XlsxSheet sheet(e.sheetFile());
    EXPECT_EQ(sheet.rows, 1);
    EXPECT_EQ(sheet.text(u"B1"_s), u"名前"_s);
}

// Cancelling while the 21st record is read: −21 (the title line and 20
// records), the file holds those lines, and no sheet is made or opened,
// without a message.
TEST_F(SpreadsheetExportTest, CancelAfterTwentyRecordsLeavesTwentyOneLines)
{
    TableSource source({{u"番号"_s, 40}, {u"品目"_s, 80}}, numberedRows(30));
    progress.cancelAt = 21;
    SpreadsheetExport e = exporter(source);
    EXPECT_EQ(e.copyCsvFile(), -21);
    EXPECT_EQ(e.lines(), 21);
    const QList<QByteArray> lines = fileBytes(e.csvFile()).split('\n');
    ASSERT_EQ(lines.size(), 22); // the last line end leaves an empty piece
    EXPECT_EQ(lines.at(20), *store::Cp932::encode(u"\"20\",\"品目20\"\r"_s));
    EXPECT_EQ(progress.texts, (QStringList{u"準備中"_s, u"10 / 30"_s, u"20 / 30"_s, u"20 / 30"_s}));

    EXPECT_FALSE(e.copyToSpreadsheet());
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(u"TMP$$$.xlsx"_s)));
    EXPECT_EQ(prompter.shown(), QStringList());
}

// Every failure returns 0 with its message, and no message at all when
// messages are off; no sheet is opened.
TEST_F(SpreadsheetExportTest, FailuresReportTheirMessages)
{
    struct Case {
        const char* what;
        bool open;
        bool fileIsAFolder;
        QString value;
        QString message;
    };
    const Case cases[] = {
        {"table not open", false, false, u"a"_s, SpreadsheetExport::noDataMessage()},
        {"file cannot be made", true, true, u"a"_s, SpreadsheetExport::csvNotCreatedMessage()},
        {"value without Shift-JIS form", true, false, u"𠮷野家"_s,
         SpreadsheetExport::csvFailedMessage()},
    };
    for (const Case& c : cases) {
        for (const bool messages : {true, false}) {
            QTemporaryDir folder;
            if (c.fileIsAFolder) {
                ASSERT_TRUE(QDir(folder.path()).mkdir(u"TMP$$$.CSV"_s));
            }
            TableSource source({{u"名前"_s, 60}}, {{c.value}});
            source.open = c.open;
            store::ScriptedPrompter shown;
            SpreadsheetExport e(source, progress, shown, platform, folder.path());
            e.settings().showMessages = messages;
            EXPECT_EQ(e.copyCsvFile(), 0) << c.what;
            EXPECT_FALSE(e.copyToSpreadsheet()) << c.what;
            const QStringList expected =
                messages ? QStringList{c.message, c.message} : QStringList();
            EXPECT_EQ(shown.shown(), expected) << c.what;
            EXPECT_FALSE(progress.shown) << c.what;
        }
    }
    EXPECT_TRUE(platform.calls.isEmpty());
}

// The sheet: the values from A1 with the titles first, thin black borders
// and the export font on every cell, text format on the data of a column
// titled with a trailing "." (its numbers stay text), numbers and dates
// typed as a spreadsheet types them and shown as the grid showed them,
// codes with leading zeros kept as text, fitted widths, portrait A4, the
// cursor on A1; opened through the platform.
TEST_F(SpreadsheetExportTest, SheetHoldsTheValuesWithTheirFormats)
{
    TableSource source(
        {{u"Syoku_ID"_s, 60},
         {u"No."_s, 40},
         {u"食品名"_s, 200},
         {u"熱量"_s, 60},
         {u"金額"_s, 60},
         {u"日付"_s, 80}},
        {{u"01001"_s, u"007"_s, u"アマランサス"_s, u"343"_s, u"1,234"_s, u"2026/12/11"_s},
         {u"01002"_s, u"12"_s, u"アワ　精白粒"_s, u"12.50"_s, u"-5"_s, u""_s}});
    SpreadsheetExport e = exporter(source);
    ASSERT_TRUE(e.copyToSpreadsheet());
    ASSERT_EQ(platform.calls.size(), 1);
    EXPECT_EQ(platform.calls.first().what, u"openDocument"_s);
    EXPECT_EQ(platform.calls.first().target, QDir(dir.path()).filePath(u"TMP$$$.xlsx"_s));
    EXPECT_EQ(progress.texts.mid(progress.texts.indexOf(u"Excel 読み込み中"_s)),
              QStringList{u"Excel 読み込み中"_s});

    const XlsxSheet sheet(e.sheetFile());
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.name, u"TMP$$$"_s);
    EXPECT_EQ(sheet.rows, 3);
    const struct {
        const char* cell;
        QString text;
        bool number;
        QString format;
    } cells[] = {
        {"A1", u"Syoku_ID"_s, false, u"General"_s},
        {"B1", u"No."_s, false, u"General"_s},
        {"A2", u"01001"_s, false, u"General"_s},
        {"B2", u"007"_s, false, u"@"_s},
        {"B3", u"12"_s, false, u"@"_s},
        {"C3", u"アワ　精白粒"_s, false, u"General"_s},
        {"D2", u"343"_s, true, u"General"_s},
        {"D3", u"12.5"_s, true, u"0.00"_s},
        {"E2", u"1234"_s, true, u"#,##0"_s},
        {"E3", u"-5"_s, true, u"General"_s},
        {"F2", u"46367"_s, true, u"yyyy/mm/dd"_s},
        {"F3", u""_s, true, u"General"_s},
    };
    for (const auto& c : cells) {
        const QString ref = QString::fromLatin1(c.cell);
        EXPECT_EQ(sheet.text(ref), c.text) << c.cell;
        EXPECT_EQ(sheet.cell(ref).isNumber, c.number) << c.cell;
        const XlsxSheet::Style s = sheet.style(ref);
        EXPECT_EQ(s.numberFormat, c.format) << c.cell;
        EXPECT_EQ(s.border, u"thin"_s) << c.cell;
        EXPECT_EQ(s.borderColour, u"FF000000"_s) << c.cell;
        EXPECT_EQ(s.fontName, u"IPAexGothic"_s) << c.cell;
        EXPECT_EQ(s.fontSize, 11) << c.cell;
        EXPECT_EQ(s.fill, QString()) << c.cell;
    }
    // The widest text of each column: "Syoku_ID" 8, "No." 3, "アマランサス" 12
    // half-width places; the file holds them with the cell margins that the
    // writer adds, less than a character more.
    const struct {
        int column;
        QString widest;
    } widths[] = {{1, u"Syoku_ID"_s}, {2, u"No."_s}, {3, u"アマランサス"_s}};
    for (const auto& w : widths)
        EXPECT_NEAR(sheet.width(w.column), SpreadsheetWriter::fittedWidth({w.widest}, {}) + 0.5,
                    0.5)
            << w.widest.toStdString();
    EXPECT_EQ(sheet.orientation, u"portrait"_s);
    EXPECT_EQ(sheet.paperSize, u"9"_s);
    EXPECT_EQ(sheet.header, QString());
    EXPECT_EQ(sheet.selection, QString()); // A1, the default, which the file leaves unsaid
    EXPECT_EQ(prompter.shown(), QStringList());
}

// A named sheet gets the name and "&A" as its centre header; landscape,
// no borders, the fills of the table and of the title row, and another
// font; a name the spreadsheet refuses leaves the sheet its own.
TEST_F(SpreadsheetExportTest, SettingsShapeTheSheet)
{
    TableSource source({{u"料理"_s, 60}, {u"量"_s, 60}}, {{u"カレー"_s, u"120"_s}});
    const struct {
        QString asked, named, header;
    } names[] = {{u"献立一覧"_s, u"献立一覧"_s, u"&C&A"_s}, {u"月/日"_s, u"TMP$$$"_s, QString()}};
    for (const auto& n : names) {
        SpreadsheetExport e = exporter(source);
        e.settings().sheetName = n.asked;
        e.settings().landscape = true;
        e.settings().borderWeight = 0;
        e.settings().interiorColour = QColor(0xFF, 0xFF, 0xCC);
        e.settings().titleColour = QColor(0xCC, 0xFF, 0xCC);
        e.settings().font.family = u"IPAexMincho"_s;
        e.settings().font.pointSize = 22;
        ASSERT_TRUE(e.copyToSpreadsheet());
        const XlsxSheet sheet(e.sheetFile());
        EXPECT_EQ(sheet.name, n.named);
        EXPECT_EQ(sheet.header, n.header);
        EXPECT_EQ(sheet.orientation, u"landscape"_s);
        EXPECT_EQ(sheet.style(u"A1"_s).fill, u"FFCCFFCC"_s);
        EXPECT_EQ(sheet.style(u"B2"_s).fill, u"FFFFFFCC"_s);
        EXPECT_EQ(sheet.style(u"B2"_s).border, QString());
        EXPECT_EQ(sheet.style(u"B2"_s).fontName, u"IPAexMincho"_s);
        // "カレー" at twice the size: 13.75 and the margins.
        EXPECT_NEAR(sheet.width(1), 14.25, 0.5);
    }
}

// A sheet still open in a spreadsheet program (its lock file beside it)
// is not written over: the next free name is used. The platform finding
// no program to open it gives the message about the spreadsheet program.
TEST_F(SpreadsheetExportTest, OpenSheetIsKeptAndAMissingProgramIsReported)
{
    QFile lock(QDir(dir.path()).filePath(u".~lock.TMP$$$.xlsx#"_s));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    TableSource source({{u"名前"_s, 60}}, {{u"カレー"_s}});
    platform.succeeds = false;
    SpreadsheetExport e = exporter(source);
    EXPECT_FALSE(e.copyToSpreadsheet());
    EXPECT_EQ(e.sheetFile(), QDir(dir.path()).filePath(u"TMP$$$(2).xlsx"_s));
    EXPECT_TRUE(XlsxSheet(e.sheetFile()).isValid());
    EXPECT_EQ(prompter.shown(), QStringList{SpreadsheetExport::spreadsheetNotFoundMessage()});
}

// Widths in the spreadsheet's character units: a full-width character
// takes two places, the font's size scales them, a character's room is
// added, and no column is wider than 255.
TEST(SpreadsheetWidth, FollowsTheWidestText)
{
    components::SpreadsheetFont big;
    big.pointSize = 22;
    const struct {
        QStringList texts;
        components::SpreadsheetFont font;
        double width;
    } cases[] = {
        {{u""_s, u""_s}, {}, 0},           {{u"abc"_s}, {}, 4.25},
        {{u"食品名"_s, u"ab"_s}, {}, 7.5}, {{u""_s, u"ab"_s, u"食品"_s, u"ｶﾚｰ"_s}, {}, 5.25},
        {{u"食品名"_s}, big, 13.75},       {{QString(300, u'x')}, {}, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetWriter::fittedWidth(c.texts, c.font), c.width)
            << c.texts.join(u'|').toStdString();
}

// A model's rows as a grid shows them: numbers in the general format,
// dates with slashes, NULL empty.
TEST(ModelExportSource, GivesTheDisplayTexts)
{
    QStandardItemModel model(1, 4);
    model.setHorizontalHeaderLabels({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    model.setData(model.index(0, 0), 0.1 + 0.2);
    model.setData(model.index(0, 1), 343);
    model.setData(model.index(0, 2), QDate(2026, 4, 1));
    model.setData(model.index(0, 3), QVariant(QMetaType::fromType<double>()));
    components::ModelExportSource source(&model, components::ModelExportSource::allColumns(model));
    EXPECT_EQ(source.columns().at(3).title, u"d"_s);
    EXPECT_EQ(source.recordCount(), 1);
    QStringList texts;
    for (int c = 0; c < 4; ++c)
        texts << source.text(0, c).value_or(u"?"_s);
    EXPECT_EQ(texts, (QStringList{u"0.3"_s, u"343"_s, u"2026/04/01"_s, u""_s}));
}
