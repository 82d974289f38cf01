/*
 * Exports the rows of a GridExportSource to a CP932 CSV file, then to a spreadsheet file that the
 * platform opens. copyCsvFile rebuilds m_lines from the source's columns and writes them as the
 * CSV. copyToSpreadsheet runs it first, then passes the same m_lines and m_settings to
 * SpreadsheetWriter, so both files hold the same rows. Both steps drive the shared ExportProgress,
 * whose cancel flag ends either one. Failures reach the user only through report, which shows
 * nothing unless showMessages is set.
 */
#include "components/SpreadsheetExport.h"

#include "components/ExportProgress.h"
#include "components/GridExportSource.h"
#include "components/SpreadsheetWriter.h"
#include "store/Cp932.h"
#include "store/Platform.h"
#include "store/Prompter.h"
#include "store/SafeFile.h"
#include "store/StoreError.h"
#include "store/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

using namespace Qt::StringLiterals;

namespace components {

namespace {

const QString kCsvName = u"TMP$$$.CSV"_s;

QString csvFileIn(const QString& installFolder)
{
    const QDir install(installFolder);
    const QString csvFolder = install.filePath(u"CSV"_s);
    // A CSV subfolder of the install folder is used when it exists at construction; otherwise the
    // file goes into the install folder itself.
    return QDir(QFileInfo(csvFolder).isDir() ? csvFolder : installFolder).filePath(kCsvName);
}

QString progressText(int done, int count)
{
    return u"%1 / %2"_s.arg(done).arg(count);
}

} // namespace

// Only references are kept, so source, progress, prompter and platform must outlive this object.
SpreadsheetExport::SpreadsheetExport(GridExportSource& source, ExportProgress& progress,
                                     store::Prompter& prompter, store::Platform& platform,
                                     const QString& installFolder)
    : m_source(source), m_progress(progress), m_prompter(prompter), m_platform(platform),
      m_csvFile(csvFileIn(installFolder))
{
}

QString SpreadsheetExport::noDataMessage()
{
    return u"出力するデータがありません。"_s;
}

QString SpreadsheetExport::csvNotCreatedMessage()
{
    return u"ＣＳＶファイルが作成できません。"_s;
}

QString SpreadsheetExport::csvFailedMessage()
{
    return u"ＣＳＶ出力中にエラーが発生しました。"_s;
}

QString SpreadsheetExport::spreadsheetNotFoundMessage()
{
    // Line breaks as the message boxes draw them (\n, not \r\n).
    return u"Ｍｉｃｒｏｓｏｆｔ Ｅｘｃｅｌ が見つかりません。\n\nインストール後、再起動して下さい。"_s;
}

QString SpreadsheetExport::spreadsheetFailedMessage()
{
    return u"Ｅｘｃｅｌ出力中にエラーが発生しました。"_s;
}

void SpreadsheetExport::report(const QString& message)
{
    if (m_settings.showMessages)
        m_prompter.warning(message);
}

QByteArray SpreadsheetExport::csvLine(const QStringList& values) const
{
    QList<QByteArray> cells;
    for (const QString& v : values) {
        const std::optional<QByteArray> bytes = store::Cp932::encode(v);
        // A value that CP932 cannot hold fails the whole export instead of writing a lossy line.
        if (!bytes)
            throw store::StoreError(store::Cp932::unmappableMessage(v));
        QByteArray b = *bytes;
        // Quotes inside a value are doubled and every cell is quoted: 5"x becomes "5""x".
        b.replace("\"", "\"\"");
        cells << '"' + b + '"';
    }
    // Every line ends in CR LF; an empty value list gives just CR LF.
    return cells.join(',') + "\r\n";
}

int SpreadsheetExport::copyCsvFile()
{
    m_progress.start(u"準備中"_s);
    // Clearing first keeps a second export from appending to the lines of the first.
    m_lines.clear();
    try {
        const int result = writeCsv();
        m_progress.finish();
        return result;
    } catch (const std::exception&) {
        m_progress.finish();
        report(csvFailedMessage());
        return 0;
    }
}

int SpreadsheetExport::writeCsv()
{
    if (!m_source.isOpen()) {
        m_progress.finish();
        report(noDataMessage());
        return 0;
    }
    {
        // Opening with Truncate checks that the file can be created before the long loop, and
        // empties it. The scope closes it again before SafeFile writes.
        QFile probe(m_csvFile);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_progress.finish();
            report(csvNotCreatedMessage());
            return 0;
        }
    }

    QList<int> exported;
    QStringList titles;
    const QList<ExportColumn> columns = m_source.columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).width > 0) {
            exported << c;
            titles << store::TextRoutines::TrimBlanks(columns.at(c).title);
        }
    if (m_settings.titleRow)
        m_lines << titles;

    const int count = m_source.recordCount();
    m_progress.setMaximum(count);
    bool cancelled = false;
    int done = 0;
    for (; done < count; ++done) {
        m_progress.setValue(done + 1);
        // The bar moves on every record, the text on every tenth (10, 20, ...); the line after the
        // loop shows the final count.
        if ((done + 1) % 10 == 0)
            m_progress.setText(progressText(done + 1, count));
        m_progress.processEvents();
        // Cancelling stops before the current record is read, and the lines gathered so far are
        // still written.
        if (m_progress.cancelled()) {
            cancelled = true;
            break;
        }
        QStringList values;
        for (int c : exported)
            // A value that cannot be had is written empty, so that the
            // values after it stay under their titles.
            values << store::TextRoutines::TrimBlanks(m_source.text(done, c).value_or(QString()));
        m_lines << values;
    }
    m_progress.setText(progressText(done, count));

    QByteArray bytes;
    for (const QStringList& line : m_lines)
        bytes += csvLine(line);
    store::SafeFile::write(m_csvFile, bytes);
    const int written = int(m_lines.size());
    // The count includes the title row, and a negative value marks a cancelled run: a title plus
    // 25 records, then a cancel, gives -26. A result of 0 means nothing was written.
    return cancelled ? -written : written;
}

QString SpreadsheetExport::freeSheetFile(const QString& folder)
{
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        // Candidate names run TMP$$$.xlsx, TMP$$$(2).xlsx, TMP$$$(3).xlsx and so on.
        const QString base = n == 1 ? u"TMP$$$"_s : u"TMP$$$(%1)"_s.arg(n);
        const QString name = base + u".xlsx"_s;
        const QString path = dir.filePath(name);
        // Excel and LibreOffice leave these beside a file they hold open.
        const bool locked = QFileInfo::exists(dir.filePath(u"~$"_s + name)) ||
                            QFileInfo::exists(dir.filePath(u".~lock."_s + name + u'#'));
        bool writable = true;
        if (!locked && QFileInfo::exists(path)) {
            QFile f(path);
            // An existing file that cannot be opened for reading and writing counts as in use.
            writable = f.open(QIODevice::ReadWrite);
        }
        // At the 99th name the path is returned whatever its state, so the loop always ends.
        if ((!locked && writable) || n >= 99)
            return path;
    }
}

bool SpreadsheetExport::copyToSpreadsheet()
{
    // A failed or cancelled CSV run (0 or negative) stops here, before any spreadsheet name is
    // chosen.
    if (copyCsvFile() <= 0)
        return false;
    // The spreadsheet goes into the folder that holds the CSV.
    m_sheetFile = freeSheetFile(QFileInfo(m_csvFile).absolutePath());
    m_progress.start(u"Excel 読み込み中"_s);
    m_progress.setMaximum(10);
    const bool written =
        SpreadsheetWriter::write(m_sheetFile, m_lines, m_settings, [this](int tenth) {
            m_progress.setValue(tenth);
            m_progress.processEvents();
            return !m_progress.cancelled();
        });
    // The flag is read before finish. A cancelled write ends quietly, without a message.
    const bool cancelled = m_progress.cancelled();
    m_progress.finish();
    if (cancelled)
        return false;
    if (!written) {
        report(spreadsheetFailedMessage());
        return false;
    }
    // A failure to open the file is reported as the spreadsheet application not being found.
    if (!m_platform.openDocument(m_sheetFile)) {
        report(spreadsheetNotFoundMessage());
        return false;
    }
    return true;
}

} // namespace components
