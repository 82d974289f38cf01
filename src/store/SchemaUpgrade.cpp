/*
 * Brings the settings and data databases up to the layout the program expects, at start-up. runAll
 * upgrades the settings database first, opens the data database when needed and creates any
 * missing main tables. It then adds or drops fields, renames one food code, adds a missing WG row,
 * applies a correction file and rebuilds tables. Field changes go through alterTable, which reads
 * an "Alter Table T Add f type, Drop f" text clause by clause and skips clauses already in effect,
 * so each step can run again on an upgraded database. Notes on values changed by rebuilds are kept
 * in the object and appended to a notes file in the session's work folder.
 */
#include "store/SchemaUpgrade.h"

#include "store/CsvFile.h"
#include "store/Download.h"
#include "store/FieldText.h"
#include "store/Session.h"
#include "store/Sql.h"
#include "store/StoreError.h"
#include "store/TableCatalogue.h"
#include "store/TableCopy.h"
#include "store/TableRebuild.h"
#include "store/TableScripts.h"
#include "store/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

using namespace Qt::StringLiterals;

namespace store {

namespace {

// The field list through which the correction file is read: column k of a
// record goes to field k.
const QStringList kCorrectionFields = {
    u"Syoku_ID"_s, u"Syokugun"_s, u"SyokuGun2"_s, u"SyokuMei"_s, u"haiki"_s, u"neturyo"_s,
    u"tanpaku"_s,  u"shi"_s,      u"tou"_s,       u"Ca"_s,       u"Fe"_s,    u"ViA"_s,
    u"ViB1"_s,     u"ViB2"_s,     u"ViC"_s,       u"Nacl"_s,     u"Seni"_s};
// Passed to CsvFile::records as the most columns one correction record may hold.
constexpr int kCorrectionMaxColumns = 501;

// Splits a line as comma text: values are separated by commas and, outside
// double quotes, also by blanks and control characters; a quoted value may
// hold commas and blanks, and a doubled quote in it stands for one quote.
QStringList splitCommaText(const QString& line, bool* unclosed)
{
    *unclosed = false;
    // Example: a, "b,""c" gives a and b,"c; a line of only blanks gives no values at all.
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = line.size();
    const auto skipBlanks = [&]() {
        while (i < n && line.at(i).unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString value;
        // A quoted value ends at the first lone quote; text right after the closing quote, up to a
        // blank or comma, becomes a further value on the next pass.
        if (line.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < n && !closed) {
                if (line.at(i) == u'"') {
                    if (i + 1 < n && line.at(i + 1) == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    continue;
                }
                value += line.at(i++);
            }
            // Reaching the end of the line inside quotes keeps what was read but reports it
            // through unclosed, which refreshPotassium turns into an error for that line.
            if (!closed)
                *unclosed = true;
        } else {
            // An unquoted value ends at a comma or at any character at or below U+0020, so a b
            // without a comma gives two values.
            while (i < n && line.at(i) != u',' && line.at(i).unicode() > u' ')
                value += line.at(i++);
        }
        out << value;
        skipBlanks();
        if (i < n && line.at(i) == u',') {
            ++i;
            skipBlanks();
            // A comma followed only by blanks still opens one more, empty value, so a, gives two
            // values; without this a trailing empty column would be lost.
            if (i == n)
                out << QString();
        }
    }
    return out;
}

// Run through alterTable, which adds K only when SyokuM lacks it.
const char* kAddPotassium = "Alter Table SyokuM Add K Float";

} // namespace

SchemaUpgrade::SchemaUpgrade(Session& session) : m_session(session) {}

void SchemaUpgrade::alterTable(const QSqlDatabase& db, const QString& statement)
{
    static const QRegularExpression head(u"^\\s*Alter\\s+Table\\s+(\\S+)\\s+(.*)$"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression add(u"^Add\\s+(\"[^\"]+\"|\\S+)\\s+(.+)$"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(u"^Drop\\s+(\"[^\"]+\"|\\S+)$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    // Each comma-separated clause after the table name must be Add name type or Drop name, the
    // name optionally in double quotes; anything else throws.
    const auto m = head.match(statement);
    if (!m.hasMatch())
        throw StoreError(u"変更文を読めません: "_s + statement);
    const QString table = m.captured(1);
    // All clauses of one statement run in one transaction, and an unreadable clause throws before
    // the commit, so nothing of that statement is committed.
    Transaction tx(db);
    // Splitting on every comma means a type text must not itself hold a comma.
    for (const QString& raw : m.captured(2).split(u',')) {
        const QString clause = raw.trimmed();
        if (clause.isEmpty())
            continue;
        if (const auto a = add.match(clause); a.hasMatch()) {
            QString name = a.captured(1);
            // The quotes come off so hasField compares the bare name, without regard to case; an
            // Add for a field already there is skipped, as is a Drop for a field already gone.
            if (name.startsWith(u'"'))
                name = name.mid(1, name.size() - 2);
            if (Sql::hasField(db, table, name))
                continue;
            // The clause becomes a one-field table script so the catalogue's own parser and
            // columnDefinition declare the column; Add "PM11" Integer, for example, becomes a
            // four-byte Integer field declared as INTEGER.
            const TableDef def =
                TableCatalogue::parse(u"CREATE TABLE IF NOT EXISTS \"x\" (\n\"%1\" %2\n);"_s.arg(
                                          name, a.captured(2).trimmed()))
                    .first();
            Sql::exec(db, u"ALTER TABLE "_s + Sql::quoted(table) + u" ADD COLUMN "_s +
                              TableCatalogue::columnDefinition(def.fields.first()));
        } else if (const auto d = drop.match(clause); d.hasMatch()) {
            QString name = d.captured(1);
            if (name.startsWith(u'"'))
                name = name.mid(1, name.size() - 2);
            if (!Sql::hasField(db, table, name))
                continue;
            Sql::exec(db, u"ALTER TABLE "_s + Sql::quoted(table) + u" DROP COLUMN "_s +
                              Sql::quoted(name));
        } else {
            throw StoreError(u"変更文を読めません: "_s + clause);
        }
    }
    tx.commit();
}

void SchemaUpgrade::upgradeSettings()
{
    const QSqlDatabase db = m_session.ahm();
    // apply creates HeadM only when it is missing; an existing HeadM keeps its layout, so the
    // fields it lacks are added below.
    TableCatalogue::apply(db, TableScripts::settingsTable());
    if (!Sql::hasField(db, u"HeadM"_s, u"PM11"_s))
        alterTable(
            db, u"Alter Table HeadM Add \"PM11\" Integer, Add \"PM12\" Integer, Add \"PM13\" "
                u"Integer, Add \"PM14\" Integer, Add \"PM15\" Integer, Add \"PM16\" Integer, Add "
                u"\"PM17\" Integer, Add \"PM18\" Integer, Add \"PM19\" Integer, Add \"PM20\" "
                u"Integer  "_s);
    // A seal heading declared as TEXT(6) marks the layout that needs the rebuild: HeadM is
    // replaced through the copy table HeadM$ in one transaction, and the notes are written only
    // after the commit.
    if (TableCatalogue::textSize(db, u"HeadM"_s, u"職印１"_s) == 6) {
        QStringList notes;
        Transaction tx(db);
        Sql::dropTable(db, u"HeadM$"_s); // a rebuild that never finished
        TableCatalogue::apply(db, TableScripts::settingsTableRebuild());
        TableCopy::ReplaceTableByCopy(db, u"HeadM"_s, u"HeadM$"_s, &notes);
        tx.commit();
        writeNotes(notes);
    }
    // The work tables are dropped and created anew by every run that fills
    // them, so only the settings row has values to keep.
    rebuildTables(db, {u"HeadM"_s});
}

// Every table is rebuilt before any note is written, so a rebuild that throws leaves the notes of
// the tables before it unwritten.
void SchemaUpgrade::rebuildTables(const QSqlDatabase& db, const QStringList& tables)
{
    QStringList notes;
    for (const QString& table : tables)
        TableRebuild::rebuild(db, table, notes);
    writeNotes(notes);
}

void SchemaUpgrade::writeNotes(const QStringList& notes)
{
    // No notes means nothing kept and no file touched.
    if (notes.isEmpty())
        return;
    // The notes are kept in the object even when the file below cannot be opened.
    m_notes << notes;
    QFile file(m_session.workDir() + u'/' + notesFileName());
    // Opened for appending, so each run's notes stay in the file below their own time stamp line.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw StoreError(u"変換の記録 %1 を書けません。"_s.arg(file.fileName()));
    QString text = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) +
                   u" データの形式を新しくしたときに変えた値:\n"_s;
    for (const QString& n : notes)
        text += u"  "_s + n + u'\n';
    file.write(text.toUtf8());
}

// The food code and every menu and recipe line that names it change
// together, so no line is left pointing at a food that is gone.
void SchemaUpgrade::renameFood(const QString& from, const QString& to)
{
    const QSqlDatabase db = m_session.aaa();
    Transaction tx(db);
    // Example: renameFood("1509", "15090") writes the text code 15090 into SyokuM, RyoriD and
    // kondateD, and the number 15090 where kondateQ holds 1509.
    Sql::exec(db, u"UPDATE SyokuM SET Syoku_ID=? WHERE Syoku_ID=?"_s, {to, from});
    Sql::exec(db, u"UPDATE RyoriD SET Syoku_ID=? WHERE Syoku_ID=?"_s, {to, from});
    Sql::exec(db, u"UPDATE kondateD SET Syoku_ID=? WHERE Syoku_ID=?"_s, {to, from});
    // The purchase lines hold the code as its number.
    if (Sql::tableExists(db, u"kondateQ"_s))
        Sql::exec(db, u"UPDATE kondateQ SET Syoku_ID=? WHERE Syoku_ID=?"_s,
                  {to.toInt(), from.toInt()});
    tx.commit();
}

void SchemaUpgrade::createTables()
{
    // apply creates only what is missing, so existing data tables keep their rows.
    TableCatalogue::apply(m_session.aaa(), TableScripts::mainTables());
}

void SchemaUpgrade::upgradeData()
{
    const QSqlDatabase db = m_session.aaa();
    // Each step tests for a field it adds, or for one it drops, so an upgraded database passes
    // through unchanged.
    if (!Sql::hasField(db, u"SyokuM"_s, u"Seni"_s))
        alterTable(db, u"Alter Table SyokuM Add Seni Float, Add Na Float"_s);
    // Adding K is tied to loading its values, so refreshPotassium both adds the field and fills
    // it; checked on its own, so a database with Seni but no K still gets K.
    if (!Sql::hasField(db, u"SyokuM"_s, u"K"_s))
        refreshPotassium();
    if (!Sql::hasField(db, u"SyokuGunM"_s, u"S1"_s))
        alterTable(db, u"Alter Table SyokugunM Add S1 Float, Add S2 Float, Add D Float"_s);
    // Ca in kondateD stands for the whole set of value fields to drop; all are named in one
    // statement, and any already missing are skipped one by one.
    if (Sql::hasField(db, u"kondateD"_s, u"Ca"_s))
        alterTable(
            db,
            u"Alter Table kondateD Drop Syokugun ,Drop haiki ,Drop neturyo ,Drop tanpaku ,Drop "
            u"shi ,Drop tou  ,Drop Ca ,Drop Fe ,Drop ViA ,Drop ViB1 ,Drop ViB2 ,Drop ViC ,Drop "
            u"Nacl ,Drop Cyumonryo ,Drop syokugun2 ,Drop syokugun3   ,Drop F0 ,Drop F1 ,Drop F2 "
            u",Drop F3 ,Drop F4 ,Drop F5 ,Drop F6 ,Drop F7 ,Drop F8 ,Drop F9 ,Drop Seni,Drop Na"_s);
    if (!Sql::hasField(db, u"kondateM2"_s, u"Ninzu2"_s))
        alterTable(db, u"Alter Table kondateM2 Add Ninzu2 Integer, Add Ninzu3 Integer "_s);
    if (!Sql::hasField(db, u"kondateM2"_s, u"Ninzu4"_s))
        alterTable(db, u"Alter Table kondateM2 Add Ninzu4 Integer, Add Ninzu5 Integer "_s);
    if (!Sql::hasField(db, u"kondateM2"_s, u"kin1"_s))
        alterTable(db, u"Alter Table kondateM2 Add kin1 Integer, Add kin2 Integer "_s);

    // A four-digit code written by an old version; when the corrected code
    // is already there the old row is left for the user to resolve, since
    // renaming it would break the key.
    const auto code = [&](const QString& id) {
        // isValid tells whether a row came back, since scalar returns an invalid QVariant only
        // when there is no row.
        return Sql::scalar(db, u"SELECT 1 FROM SyokuM WHERE Syoku_ID=?"_s, {id}).isValid();
    };
    if (code(u"1509"_s) && !code(u"15090"_s))
        renameFood(u"1509"_s, u"15090"_s);

    // Checked first so that an existing row 12 is neither overwritten nor added a second time.
    if (!Sql::scalar(db, u"SELECT 1 FROM WG WHERE WG_ID=12"_s).isValid())
        Sql::exec(db, u"INSERT INTO WG (WG_ID, Meisyo, S1, S2) VALUES (12, ?, 1100, 900)"_s,
                  {u"K mg"_s});

    const QString correction = m_session.workDir() + u'/' + correctionFileName();
    if (QFileInfo::exists(correction)) {
        // The correction file is applied only when food 14004 exists and its shi is NULL; a
        // missing row or a stored value skips it.
        QSqlQuery q = Sql::exec(db, u"SELECT shi FROM SyokuM WHERE Syoku_ID='14004'"_s);
        const bool apply = q.next() && q.value(0).isNull();
        // The read query is finished before the correction file writes to the same table.
        q.finish();
        if (apply)
            applyCorrectionFile(correction);
    }

    // The catalogue's main tables plus kondateQ and Kurikoshi are rebuilt last, after every field
    // change above.
    QStringList tables;
    for (const TableDef& t : TableCatalogue::mainTables())
        tables << t.name;
    tables << u"kondateQ"_s << u"Kurikoshi"_s;
    rebuildTables(db, tables);
}

void SchemaUpgrade::refreshPotassium()
{
    const QSqlDatabase db = m_session.aaa();
    const QString local = m_session.workDir() + u'/' + potassiumFileName();
    Download::DownloadFile(Download::serverUrl(potassiumServerPath()), local);

    // Every line is read and checked before anything is stored; a file that
    // cannot be read or used adds the field without values and says why (the
    // refresh is tied to adding the field).
    QList<QPair<QString, QVariant>> values;
    std::optional<StoreError> failure;
    try {
        const QStringList lines = CsvFile::lines(local);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            bool unclosed = false;
            const QStringList cols = splitCommaText(lines.at(i), &unclosed);
            const int line = static_cast<int>(i) + 1;
            if (unclosed)
                throw StoreError(CsvFile::atLine(
                    local, line, u"「\"」で始まる値が行の終わりまでに閉じられていません。"_s));
            if (cols.isEmpty())
                continue;
            bool ok = false;
            // A first column that is not a whole number becomes -1, which the format below writes
            // as -00001, instead of stopping the read.
            int number = cols.at(0).toInt(&ok);
            if (!ok)
                number = -1;
            // Index 13, the fourteenth value, holds the potassium amount; a shorter line gives an
            // empty value, which stores NULL.
            const QString k = cols.value(13).trimmed();
            bool isNumber = false;
            const double mg = k.toDouble(&isNumber);
            if (!k.isEmpty() && !isNumber)
                throw StoreError(CsvFile::atLine(
                    local, line, u"カリウムの値「%1」が数値ではありません。"_s.arg(k)));
            // The code is padded with zeros to five digits, so 1 becomes 00001 and 12345 stays
            // 12345.
            values.append({QString::asprintf("%.5d", number), k.isEmpty() ? QVariant() : mg});
        }
    } catch (const StoreError& e) {
        failure = e;
        values.clear();
    }

    // The field is added even after a failure, and the error is raised only after the commit; the
    // next start then finds K and does not try again.
    Transaction tx(db);
    alterTable(db, QString::fromLatin1(kAddPotassium));
    for (const auto& [code, mg] : values)
        Sql::exec(db, u"UPDATE SyokuM SET K=? WHERE Syoku_ID=?"_s, {mg, code});
    tx.commit();
    if (failure)
        throw StoreError(u"カリウムのデータ（%1）を読み込めませんでした。%2"_s.arg(
                             QDir::toNativeSeparators(local), failure->message()),
                         failure->detail());
}

void SchemaUpgrade::applyCorrectionFile(const QString& path)
{
    const QSqlDatabase db = m_session.aaa();
    const QList<CsvFile::Record> records =
        CsvFile::records(path, kCorrectionMaxColumns, QuoteSplitter::LastLine::Dropped);
    const QList<FieldDef> fields = FieldText::fieldsOf(db, u"SyokuM"_s);
    // Names are matched without regard to case; a name SyokuM lacks throws before any row is
    // written.
    const auto fieldDef = [&](const QString& name) {
        for (const FieldDef& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        throw StoreError(u"SyokuM に項目 %1 がありません。"_s.arg(name));
    };

    QStringList sets;
    QList<FieldDef> targets;
    // Only list entries from index 3 on are written: column 0 is the code and columns 1 and 2 are
    // passed over, so target k takes the record's column k+3.
    for (int k = 3; k < kCorrectionFields.size(); ++k) {
        targets << fieldDef(kCorrectionFields.at(k));
        sets << Sql::quoted(targets.last().name);
    }
    QStringList assigns, marks;
    for (const QString& s : sets) {
        assigns << s + u"=?"_s;
        marks << u"?"_s;
    }
    // Both statements list the same fields in the same order, so one value list serves both, with
    // the code appended for UPDATE and put first for INSERT.
    const QString update = u"UPDATE SyokuM SET "_s + assigns.join(u", "_s) + u" WHERE Syoku_ID=?"_s;
    const QString insert = u"INSERT INTO SyokuM (Syoku_ID, "_s + sets.join(u", "_s) +
                           u") VALUES (?, "_s + marks.join(u", "_s) + u')';
    const FieldDef idField = fieldDef(u"Syoku_ID"_s);

    Transaction tx(db);
    // Record 0 is the header row.
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvFile::Record& rec = records.at(r);
        try {
            if (rec.values.value(0).trimmed().isEmpty())
                continue; // a line without a code
            // Any StoreError raised while converting or writing this row is caught below and
            // reported with the row's line in the file.
            const QVariant id = FieldText::fromText(idField, rec.values.value(0));
            QVariantList values;
            for (int k = 0; k < targets.size(); ++k)
                values << FieldText::fromText(targets.at(k), rec.values.value(k + 3));
            // A code already in SyokuM is updated in place and a new one inserted, so applying the
            // file twice gives the same rows.
            const bool exists =
                Sql::scalar(db, u"SELECT 1 FROM SyokuM WHERE Syoku_ID=?"_s, {id}).isValid();
            if (exists)
                Sql::exec(db, update, values + QVariantList{id});
            else
                Sql::exec(db, insert, QVariantList{id} + values);
        } catch (const StoreError& e) {
            // Start-up stops here until the file is mended or removed.
            throw StoreError(
                CsvFile::atLine(path, rec.line,
                                e.message() +
                                    u"食品のデータは変更していません。この行を直すか、"
                                    u"ファイルを削除してから、もう一度起動してください。"_s),
                e.detail());
        }
    }
    // The commit comes only after every record has gone through, so one bad line leaves SyokuM as
    // it was.
    tx.commit();
}

void SchemaUpgrade::runAll()
{
    // Settings come first since they live in their own database and need no open data;
    // createTables must precede upgradeData, because hasField on a missing table finds no fields
    // and the step would then try to alter it.
    upgradeSettings();
    if (!m_session.dataOpen())
        m_session.openData();
    createTables();
    upgradeData();
}

} // namespace store
