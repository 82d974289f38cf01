#pragma once

#include "components/SpreadsheetSettings.h"

#include <QString>
#include <functional>

class QTableView;
class QWidget;

namespace store {
class Platform;
class Prompter;
} // namespace store

namespace components {
class SpreadsheetExport;
}

namespace widgets {

// A grid's export to a spreadsheet (components::SpreadsheetExport) for a
// screen: the columns the grid shows, in its order, with their titles and
// the texts it shows; the progress in an ExportProgressDialog over the
// screen; messages through the prompter. Afterwards the grid stands on its
// first row, as after any walk through its table.
class GridExporter {
public:
    GridExporter(QTableView& grid, store::Platform& platform, store::Prompter& prompter,
                 QString installFolder);

    components::SpreadsheetSettings& settings() { return m_settings; }

    // The temporary CSV file: lines written, negative when cancelled, 0 on
    // failure (as components::SpreadsheetExport::copyCsvFile).
    int copyCsvFile();
    // The CSV file and the sheet, opened by the desktop: true when shown.
    bool copyToSpreadsheet();
    // The display pattern of a number field of a grid over a SqlGridModel
    // (store::DisplayFormat); other fields and models are left alone (dates
    // are stored as text and shown as stored).
    void usingSet(const QString& field, const QString& pattern);

    // The files of the last export.
    const QString& csvFile() const { return m_csvFile; }
    const QString& sheetFile() const { return m_sheetFile; }

private:
    // Stores what the grid holds, then lets exportRows run the export
    // with the progress dialog shown over the screen.
    void run(const std::function<void(components::SpreadsheetExport&)>& exportRows);

    QTableView& m_grid;
    store::Platform& m_platform;
    store::Prompter& m_prompter;
    QString m_installFolder;
    components::SpreadsheetSettings m_settings;
    QString m_csvFile;
    QString m_sheetFile;
};

} // namespace widgets
