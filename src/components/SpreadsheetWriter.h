#pragma once

#include "components/SpreadsheetSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace components {

// Writes a table of texts to an .xlsx file laid out as the grid export
// describes it: one cell per value from A1, thin black borders round every
// cell of the table, the export font on every cell, the columns whose
// title ends with "." kept as text ("@"), fitted column widths, the page
// orientation and, for a named sheet, the sheet's name as the centre page
// header. Values are typed as a spreadsheet reading the same CSV file
// types them: a plain number (with thousands separators or decimals) is a
// number shown as it was, a yyyy/m/d date a date, everything else text; a
// number with leading zeros such as the food code 01001 stays text, so it
// keeps its zeros.
class SpreadsheetWriter {
public:
    // Called with 1 … 10 as the tenths of the work are done; false stops
    // the writing (the user cancelled).
    using Progress = std::function<bool(int tenth)>;

    // The name the sheet gets when the settings give none.
    static constexpr const char* kDefaultSheetName = "TMP$$$";

    // Writes rows (the first one the titles when settings.titleRow is on)
    // to path. False when the file could not be written or progress said
    // stop; a file left half-written is removed.
    static bool write(const QString& path, const QList<QStringList>& rows,
                      const SpreadsheetSettings& settings, const Progress& progress = {});

    // The width, in the spreadsheet's character units, that shows every one
    // of texts in the font: a full-width character counts as two
    // half-width ones (their Shift-JIS bytes), scaled from the 11-point
    // unit, with a character's room for the cell's margins; at most 255.
    // Zero when every text is empty (the column keeps its width).
    static double fittedWidth(const QStringList& texts, const SpreadsheetFont& font);
};

} // namespace components
