/*
 * Turns a table of texts into an .xlsx workbook through libxlsxwriter. write() goes row by row:
 * for each cell, typed() tries numberCell and then dateCell unless the row or column is kept as
 * text; Formats hands back a shared format for that row kind and number pattern; the cell is then
 * written. After the rows, write() sets the column widths from fittedWidth, then the page setup
 * and the selection, and closes the workbook. Progress is counted in tenths: eight spread over the
 * rows, the ninth after the page setup and the tenth after the close.
 */
#include "components/SpreadsheetWriter.h"

#include "store/Cp932.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace components {

namespace {

// Upper bound that fittedWidth puts on a column's width.
constexpr int kMaxColumnWidth = 255;
// Cell texts are cut to this many UTF-16 characters before they are written.
constexpr int kMaxCellText = 32767;
// Zero-based index of the sheet's last column; a table wider than kLastColumn + 1 columns is
// refused.
constexpr lxw_col_t kLastColumn = 16383;
constexpr uint8_t kShiftJisCharset = 128;
constexpr uint8_t kPaperA4 = 9;

// A value as the sheet holds it: text, or a number with the pattern that
// shows it as the grid did.
struct Cell {
    // A default Cell is Text, so every `return {}` below means "write the value as text".
    enum class Kind { Text, Number } kind = Kind::Text;
    double number = 0;
    QString pattern; // empty: the spreadsheet's general format
};

// Example: "1,234.50" gives groups "1,234" and "50", nine characters and six digits, the value
// 1234.5 and the pattern "#,##0.00". "42" gives 42 with an empty pattern, so it shows in the
// general format. "01001" fails the expression and stays text.
Cell numberCell(const QString& text)
{
    // Leading zeros only before the point of a number below one: 01001 is
    // a code, not a number. More than 15 digits would lose some.
    static const QRegularExpression number(uR"(^-?(\d{1,3}(?:,\d{3})+|0|[1-9]\d*)(?:\.(\d+))?$)"_s);
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return {};
    // The decimals count toward the 15-digit limit, so 12 digits before the point and 4 after are
    // refused.
    QString digits = m.captured(1) + m.captured(2);
    digits.remove(u',');
    if (digits.size() > 15)
        return {};
    QString plain = text;
    plain.remove(u',');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return {};
    const bool grouped = m.captured(1).contains(u',');
    const qsizetype decimals = m.captured(2).size();
    QString pattern;
    // A plain integer keeps an empty pattern. Only grouping or decimals need a pattern, so the
    // sheet shows the same digits the grid did.
    if (grouped || decimals > 0) {
        pattern = grouped ? u"#,##0"_s : u"0"_s;
        if (decimals > 0)
            pattern += u'.' + QString(decimals, u'0');
    }
    return {Cell::Kind::Number, value, pattern};
}

Cell dateCell(const QString& text)
{
    static const QRegularExpression date(uR"(^(\d{4})/(\d{1,2})/(\d{1,2})$)"_s);
    const QRegularExpressionMatch m = date.match(text);
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Texts that match the expression but name no real day, such as month 13, stay text.
    if (!d.isValid())
        return {};
    // Day 0 of the spreadsheet's calendar, as every spreadsheet counts it.
    const double serial = double(QDate(1899, 12, 30).daysTo(d));
    // Each part keeps its width as typed: a one-digit month gives "m" and a two-digit one "mm".
    // Thus the sheet shows the same digits as the text.
    const QString pattern = u"yyyy/"_s + (m.captured(2).size() == 2 ? u"mm"_s : u"m"_s) + u'/' +
                            (m.captured(3).size() == 2 ? u"dd"_s : u"d"_s);
    return {Cell::Kind::Number, serial, pattern};
}

Cell typed(const QString& text, bool asText)
{
    // Empty texts return Text here and are written as blank cells by write().
    if (asText || text.isEmpty())
        return {};
    Cell c = numberCell(text);
    // The number pattern cannot match a text with slashes, so trying the date second changes no
    // result.
    if (c.kind == Cell::Kind::Text)
        c = dateCell(text);
    return c;
}

lxw_color_t rgb(const QColor& colour)
{
    // Drops the alpha bits of QRgb, leaving the 0xRRGGBB value the writer takes.
    const lxw_color_t value = lxw_color_t(colour.rgb() & 0xFFFFFF);
    // 0 means "no colour" to the writer; black has a value of its own.
    return value == 0 ? lxw_color_t(LXW_COLOR_BLACK) : value;
}

uint8_t borderStyle(int weight)
{
    // Only 1, 4 and -4138 have their own style; any other weight, 2 included, draws thin borders.
    // Formats::cell never calls this for weight 0.
    switch (weight) {
    case 1:
        return LXW_BORDER_HAIR;
    case 4:
        return LXW_BORDER_THICK;
    case -4138:
        return LXW_BORDER_MEDIUM;
    default:
        return LXW_BORDER_THIN;
    }
}

// The formats of the cells, made once for each kind of cell.
class Formats {
public:
    // Keeps a reference to settings, so the settings must outlive the Formats object. The formats
    // it makes are added to workbook and are not freed here.
    Formats(lxw_workbook* workbook, const SpreadsheetSettings& settings)
        : m_workbook(workbook), m_settings(settings)
    {
    }

    // Every cell outside the table: the font only.
    lxw_format* plain()
    {
        // Made on first use only.
        if (!m_plain) {
            m_plain = workbook_add_format(m_workbook);
            setFont(m_plain);
        }
        return m_plain;
    }

    lxw_format* cell(bool titleRow, const QString& pattern)
    {
        // Keys such as "T" (title row, general format), "D#,##0.00" or "D@" (text column) give one
        // format per combination, not one per cell.
        const QString key = (titleRow ? u"T"_s : u"D"_s) + pattern;
        if (lxw_format* f = m_cells.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_workbook);
        setFont(f);
        if (m_settings.borderWeight != 0) {
            format_set_border(f, borderStyle(m_settings.borderWeight));
            format_set_border_color(f, rgb(m_settings.borderColour));
        }
        // A title row takes titleColour when that is set and otherwise falls back to the interior
        // fill; data rows always take the interior fill.
        const std::optional<QColor> fill =
            titleRow && m_settings.titleColour ? m_settings.titleColour : m_settings.interiorColour;
        if (fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, rgb(*fill));
        }
        if (!pattern.isEmpty())
            format_set_num_format(f, pattern.toUtf8().constData());
        m_cells.insert(key, f);
        return f;
    }

private:
    // Gives every format the same font settings, so table cells and the plain column format look
    // alike.
    void setFont(lxw_format* f) const
    {
        const SpreadsheetFont& font = m_settings.font;
        format_set_font_name(f, font.family.toUtf8().constData());
        format_set_font_size(f, font.pointSize);
        format_set_font_color(f, rgb(font.colour));
        format_set_font_charset(f, kShiftJisCharset);
        if (font.bold)
            format_set_bold(f);
        if (font.italic)
            format_set_italic(f);
        if (font.strikeOut)
            format_set_font_strikeout(f);
    }

    lxw_workbook* m_workbook;
    const SpreadsheetSettings& m_settings;
    lxw_format* m_plain = nullptr;
    QHash<QString, lxw_format*> m_cells;
};

} // namespace

double SpreadsheetWriter::fittedWidth(const QStringList& texts, const SpreadsheetFont& font)
{
    // Widths are counted in Shift-JIS bytes, so a full-width character weighs two.
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, store::Cp932::byteLength(t));
    if (widest == 0)
        return 0;
    // A half-width character of the Japanese fonts is a little wider than
    // the digit of the 11-point default font that the unit is counted in.
    const double width = widest * 1.05 * font.pointSize / 11.0 + 1.0;
    // Rounds up to a quarter unit. For a widest text of 9 bytes at 11 points: 9 × 1.05 + 1 =
    // 10.45, × 4 = 41.8, ceil gives 42, so the width is 10.5.
    return std::min<double>(kMaxColumnWidth, std::ceil(width * 4) / 4);
}

bool SpreadsheetWriter::write(const QString& path, const QList<QStringList>& rows,
                              const SpreadsheetSettings& settings, const Progress& progress)
{
    // The file name is converted to the local 8-bit encoding that the C library expects.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return false;
    int doneTenths = 0;
    // False when the user stopped the work.
    const auto reach = [&](int tenth) {
        // Steps one tenth at a time, so every tenth is reported once even when a row jumps
        // several. With 3 rows the targets are 2, 5 and 8, giving calls 1–2, then 3–5, then 6–8.
        // Without a callback the count just advances.
        for (; doneTenths < tenth; ++doneTenths)
            if (progress && !progress(doneTenths + 1))
                return false;
        return true;
    };
    // Frees the workbook without closing it; used for every failure before workbook_close.
    const auto abandon = [&] {
        lxw_workbook_free(workbook);
        return false;
    };

    const QByteArray sheetName = settings.sheetName.toUtf8();
    // A name the spreadsheet does not take leaves the sheet its own name.
    const bool named =
        !settings.sheetName.isEmpty() &&
        workbook_validate_sheet_name(workbook, sheetName.constData()) == LXW_NO_ERROR;
    lxw_worksheet* sheet =
        workbook_add_worksheet(workbook, named ? sheetName.constData() : kDefaultSheetName);
    if (!sheet)
        return abandon();
    Formats formats(workbook, settings);

    qsizetype columns = 0;
    for (const QStringList& r : rows)
        columns = std::max(columns, r.size());
    // Tables too tall or too wide for a sheet are refused before any cell is written.
    if (rows.size() > LXW_ROW_MAX || columns > kLastColumn + 1)
        return abandon();
    // Without a title row, every row is data and no column is kept as text.
    const bool titled = settings.titleRow && !rows.isEmpty();
    QList<bool> textColumns(columns, false);
    if (titled)
        for (qsizetype c = 0; c < rows.first().size(); ++c)
            textColumns[c] = rows.first().at(c).endsWith(u'.');

    // Each column's texts, the title included, are gathered here for fittedWidth.
    QList<QStringList> columnTexts(columns);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const bool titleRow = titled && r == 0;
        for (qsizetype c = 0; c < columns; ++c) {
            // Short rows are padded with empty texts, so every cell of the table gets its border
            // and fill.
            const QString text = c < rows.at(r).size() ? rows.at(r).at(c) : QString();
            columnTexts[c] << text;
            const Cell cell = typed(text, titleRow || textColumns.at(c));
            // The title row is never typed and never gets the "@" text format; data cells of a
            // text column do get it.
            const bool asText = !titleRow && textColumns.at(c);
            lxw_format* format = formats.cell(titleRow, asText ? u"@"_s : cell.pattern);
            lxw_error error = LXW_NO_ERROR;
            if (cell.kind == Cell::Kind::Number)
                error =
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, format);
            else if (text.isEmpty())
                error = worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), format);
            else
                error =
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                           text.left(kMaxCellText).toUtf8().constData(), format);
            if (error != LXW_NO_ERROR)
                return abandon();
        }
        // rows.size() is at least 1 inside the loop. Integer division spreads tenths 1 to 8 over
        // the rows and reaches 8 on the last row.
        if (!reach(int(8 * (r + 1) / rows.size())))
            return abandon();
    }

    for (qsizetype c = 0; c < columns; ++c) {
        const double fitted =
            settings.fitColumns ? fittedWidth(columnTexts.at(c), settings.font) : 0;
        // A width of 0, from an empty column or fitting turned off, falls back to the default
        // width. The plain format carries the font to cells outside the table.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             fitted > 0 ? fitted : LXW_DEF_COL_WIDTH, formats.plain());
    }
    // Gives the columns right of the table the default width and the font. This is skipped when
    // the table already fills the last column.
    if (columns <= kLastColumn)
        worksheet_set_column(sheet, lxw_col_t(columns), kLastColumn, LXW_DEF_COL_WIDTH,
                             formats.plain());
    if (settings.landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    worksheet_set_paper(sheet, kPaperA4);
    // The default sheet name is never printed as a header.
    if (named)
        worksheet_set_header(sheet, "&C&A");
    // Opens the sheet with A1 selected.
    worksheet_set_selection(sheet, 0, 0, 0, 0);
    if (!reach(9))
        return abandon();

    // workbook_close writes the file; when it fails, whatever part of the file was written is
    // removed.
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        QFile::remove(path);
        return false;
    }
    if (!reach(10)) {
        // A stop after the file was written also removes it, so a cancelled export leaves no
        // sheet.
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace components
