#include "cli/Commands.h"

#include "data/DataFiles.h"

#include "components/ReportRenderer.h"
#include "masters/FoodMasterMaintenance.h"
#include "masters/InitialData.h"
#include "menu/DataCheck.h"
#include "menu/DemoData.h"
#include "menu/NutrientExpansion.h"
#include "reports/monthly_nutrition/MonthlyNutritionReport.h"
#include "reports/monthly_quantities/MonthlyQuantityReport.h"
#include "store/BackupCopy.h"
#include "store/FaultInjection.h"
#include "store/Installation.h"
#include "store/Prompter.h"
#include "store/SchemaUpgrade.h"
#include "store/Session.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace cli {

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

const char* kUsage =
    "使い方:\n"
    "  zoravinctl init DIR        新しいインストールフォルダを作成し、初期データを入れます\n"
    "  zoravinctl init DIR --demo さらにデモの業者・献立・購入金額と設定を入れます\n"
    "  zoravinctl upgrade DIR     起動時と同じ更新（設定表・表の作成・データ更新）を行います\n"
    "  zoravinctl backup DIR DEST [--dated] [--replace|--keep]\n"
    "                             DIR を DEST の中にバックアップコピーします\n"
    "                             --dated   DEST の中に日時のフォルダを作ります（時系列保存）\n"
    "                             --replace 既にあるファイルを置き換えます\n"
    "                             --keep    既にあるファイルは残します\n"
    "                             （どちらもなければ、既にあるファイルがあると中止します）\n"
    "  zoravinctl import-foods DIR FILE\n"
    "                             食品データのファイルを食品マスターに取り込みます\n"
    "                             （成分表2020版読込と同じ取り込みと食品名の変換）\n"
    "  zoravinctl check DIR       "
    "テーブルを修復し、連携関係の無いレコードを削除して献立名を作り直します\n"
    "  zoravinctl expand DIR --from yyyy-mm-dd --to yyyy-mm-dd --target -1|0|1\n"
    "                             期間の献立を栄養展開し、W1TBL に書き込みます\n"
    "                             --target 0 3歳以上、1 3歳未満、-1 両方\n"
    "  zoravinctl report DIR monthly-nutrition --from yyyy-mm-dd --to yyyy-mm-dd --target 0|1\n"
    "                    [--rice G] -o FILE.pdf\n"
    "                             月間栄養計算（--rice 持参米飯の g 数、3歳以上のみ）\n"
    "  zoravinctl report DIR monthly-quantities --from yyyy-mm-dd --to yyyy-mm-dd --target 0|1\n"
    "                    -o FILE.pdf\n"
    "                             月間食量集計\n";

// The program that the installation's program-file link points at: the
// desktop program beside this tool when it was built, else this tool.
QString programPath()
{
    const QString gui = QCoreApplication::applicationDirPath() + u"/zoravin"_s;
    return QFileInfo::exists(gui) ? gui : QCoreApplication::applicationFilePath();
}

// One line when a step of a long task starts and one when it ends.
void printProgress(const QString& step, int done, int total)
{
    if (done == 0)
        out() << step << u" …"_s << Qt::endl;
    else if (done == total)
        out() << step << u" … "_s << total << u" 件"_s << Qt::endl;
}

int count(const QSqlDatabase& db, const QString& table)
{
    return store::Sql::scalar(db, u"SELECT COUNT(*) FROM "_s + store::Sql::quoted(table)).toInt();
}

// The folder named on the command line; an empty argument is refused
// rather than taken as the current folder.
QString folderArgument(const QString& arg)
{
    if (arg.trimmed().isEmpty())
        throw store::StoreError(
            u"フォルダが空の文字列で指定されています。フォルダ名を指定してください。"_s);
    return QDir::cleanPath(QDir(arg).absolutePath());
}

bool hasRows(const QSqlDatabase& db, const QString& table)
{
    return store::Sql::scalar(db, u"SELECT 1 FROM "_s + store::Sql::quoted(table) + u" LIMIT 1"_s)
        .isValid();
}

// Fills an installation folder: the upgrade, the initial data and, with the
// demo, the menus and the settings row. A folder that holds the demo menus
// but no settings row yet (an older version was stopped between the two
// databases) only gets its settings row.
void fill(const QString& folder, bool demo)
{
    store::Session session(folder);
    session.openSettings();
    store::SchemaUpgrade(session).runAll();
    const QSqlDatabase aaa = session.aaa();
    const bool demoMenusOnly = demo && hasRows(aaa, u"kondateM"_s) &&
                               !hasRows(session.ahm(), u"HeadM"_s) &&
                               !masters::InitialData::tablesInUse(aaa).isEmpty();
    if (!demoMenusOnly) {
        // The initial data and the demo menus go in together or not at all.
        store::Transaction tx(aaa);
        masters::InitialData::load(session, printProgress);
        if (demo)
            menu::DemoData::loadMenus(aaa, printProgress);
        tx.commit();
    }
    store::FaultInjection::reach("init-data-committed");
    if (demo)
        menu::DemoData::writeSettings(session.ahm());
}

int init(const QStringList& args)
{
    QStringList rest = args;
    const bool demo = rest.removeAll(u"--demo"_s) > 0;
    if (rest.size() != 1 || rest.at(0).startsWith(u"--"_s))
        throw store::StoreError(QString::fromUtf8(kUsage));
    const QString dir = folderArgument(rest.at(0));
    if (store::Installation::isNewFolder(dir)) {
        store::Installation::build(dir, programPath(),
                                   [demo](const QString& folder) { fill(folder, demo); });
    } else if (store::Installation::holdsOnlyInstallationFiles(dir)) {
        // An installation made in place, perhaps left unfinished: what is
        // missing is added, and data already there is never replaced. One
        // that has been started (its settings row is written) has lost its
        // data when AAA.sqlite is gone, which is said rather than covered.
        if (store::Installation::hasSettingsTable(dir)) {
            store::Session used(dir);
            used.openSettings();
            if (hasRows(used.ahm(), u"HeadM"_s))
                used.openData();
        }
        store::Installation::create(dir, programPath());
        fill(dir, demo);
    } else {
        throw store::StoreError(
            u"フォルダ %1 にはインストールフォルダ以外のファイルがあるので、使えません。"
            u"まだないフォルダか、空のフォルダを指定してください。"_s.arg(
                QDir::toNativeSeparators(dir)));
    }

    store::Session session(dir);
    session.openSettings();
    session.openData();
    const QSqlDatabase aaa = session.aaa();
    out() << u"インストールフォルダを作成しました: "_s << QDir::toNativeSeparators(dir) << Qt::endl;
    out() << u"食品 %1 件、料理 %2 件"_s.arg(count(aaa, u"SyokuM"_s)).arg(count(aaa, u"RyoriM"_s));
    if (demo)
        out() << u"、献立 %1 日（%2）"_s.arg(count(aaa, u"kondateM"_s))
                     .arg(menu::DemoData::institutionName());
    out() << Qt::endl << data::DataFiles::attribution() << Qt::endl;
    return 0;
}

// An installation that start-up would accept: the settings table, the
// Data folder and a data file that is there and not empty.
std::unique_ptr<store::Session> openInstallation(const QString& dir)
{
    if (!store::Installation::hasSettingsTable(dir))
        throw store::StoreError(u"実行できる環境ではありませんので、終了します。"_s);
    auto session = std::make_unique<store::Session>(dir);
    session->openSettings();
    if (!QFileInfo(session->dataDir()).isDir())
        throw store::StoreError(
            u"「栄養計算」フォルダの中に「Data」フォルダがありませんので、終了します。"_s);
    // A missing or emptied AAA.sqlite is refused before anything changes.
    session->openData();
    return session;
}

int upgrade(const QStringList& args)
{
    if (args.size() != 1)
        throw store::StoreError(QString::fromUtf8(kUsage));
    const std::unique_ptr<store::Session> session = openInstallation(folderArgument(args.at(0)));
    store::SchemaUpgrade(*session).runAll();
    return 0;
}

// The data check of the support menu, without its question.
int check(const QStringList& args)
{
    if (args.size() != 1)
        throw store::StoreError(QString::fromUtf8(kUsage));
    const std::unique_ptr<store::Session> session = openInstallation(folderArgument(args.at(0)));
    out() << menu::DataCheck::summaryText(menu::DataCheck::runUnattended(*session)) << Qt::flush;
    return 0;
}

// Answers from the command line's flags: the question before replacing a
// file gets the flag's answer, and without one the copy is stopped, since
// nobody is there to ask. Messages go to stdout, warnings to stderr.
class FlagPrompter : public store::Prompter {
public:
    explicit FlagPrompter(store::Answer replace) : m_replace(replace) {}

    void information(const QString& text) override { out() << text << Qt::endl; }
    void warning(const QString& text) override { err() << text << Qt::endl; }
    bool yesNo(const QString& text) override { return refuse(text); }
    bool confirm(const QString& text) override { return refuse(text); }
    store::Answer yesNoCancel(const QString& text) override { return yesToAllNoCancel(text); }
    store::Answer yesToAllNoCancel(const QString& text) override
    {
        if (m_replace == store::Answer::Cancel)
            err() << text << Qt::endl
                  << u"--replace か --keep の指定がないので、中止します。"_s << Qt::endl;
        return m_replace;
    }
    bool okCancel(const QString& text) override { return refuse(text); }

private:
    bool refuse(const QString& text)
    {
        err() << text << Qt::endl;
        return false;
    }

    store::Answer m_replace;
};

// The value after a --name flag, removed with its flag; empty when absent.
QString takeOption(QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return {};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

QDate dateArgument(const QString& text)
{
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw store::StoreError(
            u"日付「%1」は正しくありません。yyyy-mm-dd の形で指定してください。"_s.arg(text));
    return date;
}

// The nutrient expansion of a date range, as the reports start it.
int expand(const QStringList& args)
{
    QStringList rest = args;
    const QString from = takeOption(rest, u"--from"_s);
    const QString to = takeOption(rest, u"--to"_s);
    const QString target = takeOption(rest, u"--target"_s);
    if (rest.size() != 1 || from.isEmpty() || to.isEmpty() || target.isEmpty())
        throw store::StoreError(QString::fromUtf8(kUsage));
    bool number = false;
    const int k2 = target.toInt(&number);
    if (!number || k2 < menu::NutrientExpansion::kBothTargets || k2 > 1)
        throw store::StoreError(u"--target には -1、0 または 1 を指定してください。"_s);
    const std::unique_ptr<store::Session> session = openInstallation(folderArgument(rest.at(0)));
    FlagPrompter prompter(store::Answer::Cancel);
    const int rows = menu::NutrientExpansion::expandMenus(
        session->aaa(), session->ahm(), k2, dateArgument(from), dateArgument(to), prompter);
    out() << u"W1TBL に %1 行を書き込みました。"_s.arg(rows) << Qt::endl;
    return 0;
}

// Counts the warnings of a report's computation (the menus could not be
// read), which the command line must not pass off as a finished report.
class ReportPrompter : public FlagPrompter {
public:
    ReportPrompter() : FlagPrompter(store::Answer::Cancel) {}
    void warning(const QString& text) override
    {
        FlagPrompter::warning(text);
        ++m_warnings;
    }
    int warnings() const { return m_warnings; }

private:
    int m_warnings = 0;
};

// A report computed and laid out as the screens do, written as a PDF file.
int report(const QStringList& args)
{
    QStringList rest = args;
    const QString from = takeOption(rest, u"--from"_s);
    const QString to = takeOption(rest, u"--to"_s);
    const QString target = takeOption(rest, u"--target"_s);
    const QString rice = takeOption(rest, u"--rice"_s);
    const QString file = takeOption(rest, u"-o"_s);
    if (rest.size() != 2 || from.isEmpty() || to.isEmpty() || target.isEmpty() || file.isEmpty())
        throw store::StoreError(QString::fromUtf8(kUsage));
    const QString name = rest.at(1);
    if (name != u"monthly-nutrition"_s && name != u"monthly-quantities"_s)
        throw store::StoreError(u"帳票名「%1」はありません。monthly-nutrition か "
                                u"monthly-quantities を指定してください。"_s.arg(name));
    bool number = false;
    const int k2 = target.toInt(&number);
    if (!number || k2 < 0 || k2 > 1)
        throw store::StoreError(u"--target には 0 または 1 を指定してください。"_s);
    int riceGrams = 0;
    if (!rice.isEmpty()) {
        riceGrams = rice.toInt(&number);
        if (!number || riceGrams < 0)
            throw store::StoreError(u"--rice には 0 以上の整数（g）を指定してください。"_s);
    }
    if (!file.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        throw store::StoreError(u"出力ファイルは .pdf の名前で指定してください。"_s);
    const reports::TotalsRequest request{dateArgument(from), dateArgument(to), k2, riceGrams};
    const std::unique_ptr<store::Session> session = openInstallation(folderArgument(rest.at(0)));
    ReportPrompter prompter;
    const components::ReportDocument doc =
        name == u"monthly-nutrition"_s
            ? reports::MonthlyNutritionReport::layout(reports::MonthlyNutritionReport::compute(
                  session->aaa(), session->ahm(), request, prompter))
            : reports::MonthlyQuantityReport::layout(reports::MonthlyQuantityReport::compute(
                  session->aaa(), session->ahm(), request, prompter));
    if (prompter.warnings() > 0)
        return 1;
    const QString path = QFileInfo(file).absoluteFilePath();
    QString error;
    if (!components::ReportRenderer::writePdf(doc, path, &error))
        throw store::StoreError(
            u"ファイル %1 に書き込めません。"_s.arg(QDir::toNativeSeparators(path)), error);
    out() << u"%1 ページを書き込みました: "_s.arg(doc.pageCount()) << QDir::toNativeSeparators(path)
          << Qt::endl;
    return 0;
}

int backup(const QStringList& args)
{
    QStringList rest = args;
    const bool dated = rest.removeAll(u"--dated"_s) > 0;
    const bool replace = rest.removeAll(u"--replace"_s) > 0;
    const bool keep = rest.removeAll(u"--keep"_s) > 0;
    if (rest.size() != 2 || (replace && keep) || rest.at(0).startsWith(u"--"_s) ||
        rest.at(1).startsWith(u"--"_s))
        throw store::StoreError(QString::fromUtf8(kUsage));
    const QString dir = folderArgument(rest.at(0));
    if (!store::Installation::hasSettingsTable(dir))
        throw store::StoreError(u"実行できる環境ではありませんので、終了します。"_s);
    const QString base = QDir::toNativeSeparators(folderArgument(rest.at(1)));
    const store::BackupMode mode = dated ? store::BackupMode::Dated : store::BackupMode::Overwrite;
    const store::BackupCopy::Request request{
        dir, base,
        store::BackupCopy::destination(base, mode, QDateTime::currentDateTime(),
                                       store::BackupCopy::hostStyle())};
    FlagPrompter prompter(replace ? store::Answer::YesToAll
                          : keep  ? store::Answer::No
                                  : store::Answer::Cancel);
    return store::BackupCopy::run(request, prompter) ? 0 : 1;
}

// Tells the merge's refusals on stderr, each with the value the merge names.
class MergePrompter : public store::Prompter {
public:
    void information(const QString& text) override { refused(text); }
    void warning(const QString& text) override { refused(text); }
    bool yesNo(const QString&) override { return false; }
    bool confirm(const QString&) override { return false; }
    store::Answer yesNoCancel(const QString&) override { return store::Answer::Cancel; }
    bool okCancel(const QString&) override { return false; }

    int refusals() const { return m_refusals; }

private:
    void refused(const QString& value)
    {
        ++m_refusals;
        err() << u"登録できない値: "_s << value << Qt::endl;
    }

    int m_refusals = 0;
};

// The merge of "成分表2020版読込" from a local file instead of the server.
int importFoods(const QStringList& args)
{
    if (args.size() != 2 || args.at(0).startsWith(u"--"_s) || args.at(1).startsWith(u"--"_s))
        throw store::StoreError(QString::fromUtf8(kUsage));
    const std::unique_ptr<store::Session> session = openInstallation(folderArgument(args.at(0)));
    const QString file = QFileInfo(args.at(1)).absoluteFilePath();
    // The merge takes a missing file for "nothing to do"; here it was named.
    if (!QFileInfo(file).isFile())
        throw store::StoreError(
            u"ファイル %1 がありません。"_s.arg(QDir::toNativeSeparators(file)));
    MergePrompter prompter;
    const int stored = masters::FoodMasterMaintenance::mergeFile(session->aaa(), file, prompter);
    out() << u"食品データを取り込みました: %1 件"_s.arg(stored) << Qt::endl;
    if (prompter.refusals() > 0) {
        err() << u"%1 行は登録できませんでした。"_s.arg(prompter.refusals()) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int run(const QStringList& args)
{
    const std::map<QString, std::function<int(const QStringList&)>> verbs = {
        {u"init"_s, init},     {u"upgrade"_s, upgrade}, {u"backup"_s, backup},
        {u"check"_s, check},   {u"expand"_s, expand},   {u"import-foods"_s, importFoods},
        {u"report"_s, report},
    };
    if (args.isEmpty() || !verbs.contains(args.first())) {
        err() << QString::fromUtf8(kUsage);
        return 2;
    }
    try {
        return verbs.at(args.first())(args.mid(1));
    } catch (const store::StoreError& e) {
        err() << e.message() << Qt::endl;
        if (!e.detail().isEmpty())
            err() << u"（詳細）"_s << e.detail() << Qt::endl;
        return 1;
    }
}

} // namespace cli
