/*
 * Runs a grid's CSV or spreadsheet export through components::SpreadsheetExport. Both commands go
 * through run. run posts a DataGrid's pending rows, builds the source from the model and the
 * columns as shown, and shows an ExportProgressDialog under the grid's window for the length of
 * the call. It also keeps the names of the files produced. usingSet changes the display format of
 * numeric fields only.
 */
#include "ui/widgets/GridExporter.h"

#include "components/GridExportSource.h"
#include "components/SpreadsheetExport.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/ExportProgressDialog.h"
#include "ui/widgets/SqlGridModel.h"

#include <QHeaderView>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace widgets {

namespace {

// The columns as the grid shows them: hidden ones have width 0, so they
// are not exported.
QList<components::ModelExportSource::Column> shownColumns(const QTableView& grid)
{
    QList<components::ModelExportSource::Column> out;
    const QHeaderView* header = grid.horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        // Walking visual positions gives the columns in the order the user sees them after moving
        // them.
        const int logical = header->logicalIndex(v);
        out.append({logical, grid.model()->headerData(logical, Qt::Horizontal).toString(),
                    header->isSectionHidden(logical) ? 0 : header->sectionSize(logical)});
    }
    return out;
}

bool isOpen(const QTableView& grid)
{
    // A SQL model counts as open only while its query is active. Any other model counts as open
    // when it exists.
    if (const auto* sql = qobject_cast<const QSqlQueryModel*>(grid.model()))
        return sql->query().isActive();
    return grid.model() != nullptr;
}

} // namespace

GridExporter::GridExporter(QTableView& grid, store::Platform& platform, store::Prompter& prompter,
                           QString installFolder)
    : m_grid(grid), m_platform(platform), m_prompter(prompter),
      m_installFolder(std::move(installFolder))
{
}

int GridExporter::copyCsvFile()
{
    int lines = 0;
    run([&](components::SpreadsheetExport& exporter) { lines = exporter.copyCsvFile(); });
    return lines;
}

bool GridExporter::copyToSpreadsheet()
{
    bool shown = false;
    run([&](components::SpreadsheetExport& exporter) { shown = exporter.copyToSpreadsheet(); });
    return shown;
}

void GridExporter::run(const std::function<void(components::SpreadsheetExport&)>& exportRows)
{
    auto* dataGrid = qobject_cast<DataGrid*>(&m_grid);
    // The rows go out as they are stored; a row the table refuses stays
    // with its message, and nothing is exported.
    if (dataGrid && !dataGrid->post())
        return;
    components::ModelExportSource source(m_grid.model(), shownColumns(m_grid), isOpen(m_grid));
    // The dialog lives on the stack, so it is gone when run returns.
    ExportProgressDialog progress(m_grid.window());
    components::SpreadsheetExport exporter(source, progress, m_prompter, m_platform,
                                           m_installFolder);
    // The current settings are copied in before each export.
    exporter.settings() = m_settings;
    exportRows(exporter);
    m_csvFile = exporter.csvFile();
    m_sheetFile = exporter.sheetFile();
    // When nothing was written, the cursor stays where it was.
    if (exporter.lines() == 0)
        return;
    if (dataGrid)
        dataGrid->first();
    else if (m_grid.model()->rowCount() > 0)
        m_grid.setCurrentIndex(
            m_grid.model()->index(0, std::max(m_grid.currentIndex().column(), 0)));
}

void GridExporter::usingSet(const QString& field, const QString& pattern)
{
    auto* model = qobject_cast<SqlGridModel*>(m_grid.model());
    // Unknown fields and models other than SqlGridModel are ignored.
    if (!model || model->column(field) < 0)
        return;
    const int type = model->record().field(model->column(field)).metaType().id();
    // Text and date fields keep their format.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double)
        model->setColumnFormat(field, pattern);
}

} // namespace widgets
