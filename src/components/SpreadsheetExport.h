#pragma once

#include "components/SpreadsheetSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace store {
class Platform;
class Prompter;
} // namespace store

namespace components {

class ExportProgress;
class GridExportSource;

// The export of a grid to a spreadsheet, as the food master and the list
// reports offer it. It writes the grid's rows to the temporary CSV file
// "TMP$$$.CSV" (Shift-JIS, CR LF, every value in double quotes), then the
// same rows to a formatted .xlsx beside it, which the desktop's spreadsheet
// application opens. It owns the rows of the last export; the files are
// replaced by every export and never deleted.
class SpreadsheetExport {
public:
    SpreadsheetExport(GridExportSource& source, ExportProgress& progress, store::Prompter& prompter,
                      store::Platform& platform, const QString& installFolder);

    SpreadsheetSettings& settings() { return m_settings; }

    // Writes the temporary CSV file: the number of lines written (the title
    // line included), its negative when the user cancelled (the lines read
    // until then are written), 0 when nothing was written (its message
    // already shown).
    int copyCsvFile();
    // The CSV export, then the sheet, opened with the desktop's spreadsheet
    // application: true when it was shown. A cancelled export shows no
    // message and leaves no sheet.
    bool copyToSpreadsheet();

    // The lines of the last CSV export.
    int lines() const { return m_lines.size(); }
    // "TMP$$$.CSV" in the folder "CSV" of the installation when there is
    // one, else in the installation folder.
    const QString& csvFile() const { return m_csvFile; }
    // The sheet written by the last export.
    const QString& sheetFile() const { return m_sheetFile; }

    // The sheet's file beside the CSV file: "TMP$$$.xlsx", or "TMP$$$(2).xlsx",
    // (3) … when a spreadsheet application still holds the earlier one open
    // (its lock file is there, or the file cannot be written).
    static QString freeSheetFile(const QString& folder);

    static QString noDataMessage();
    static QString csvNotCreatedMessage();
    static QString csvFailedMessage();
    static QString spreadsheetNotFoundMessage();
    static QString spreadsheetFailedMessage();

private:
    void report(const QString& message);
    int writeCsv();
    QByteArray csvLine(const QStringList& values) const;

    GridExportSource& m_source;
    ExportProgress& m_progress;
    store::Prompter& m_prompter;
    store::Platform& m_platform;
    SpreadsheetSettings m_settings;
    QString m_csvFile;
    QString m_sheetFile;
    // The values of each line written, the titles first.
    QList<QStringList> m_lines;
};

} // namespace components
