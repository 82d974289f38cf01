#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace components {

// The font given to every cell of an exported sheet.
struct SpreadsheetFont {
    QString family = QStringLiteral("IPAexGothic");
    double pointSize = 11;
    QColor colour = Qt::black;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
};

// How a grid goes to a spreadsheet. The defaults are what every screen
// uses; the settings are there for the callers that will want others.
struct SpreadsheetSettings {
    bool showMessages = true; // failures are reported through the prompter
    bool fitColumns = true;   // column widths follow their contents
    QString sheetName;        // empty: the sheet keeps the file's name
    bool titleRow = true;     // the first line holds the column titles
    SpreadsheetFont font;
    // The spreadsheet's border weights: 1 hairline, 2 thin, 4 thick,
    // -4138 medium; 0 draws no borders.
    int borderWeight = 2;
    QColor borderColour = Qt::black;
    std::optional<QColor> interiorColour; // fill of the whole table
    std::optional<QColor> titleColour;    // fill of the title row
    bool landscape = false;
};

} // namespace components
