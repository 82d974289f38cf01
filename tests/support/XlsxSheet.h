/*
 * Reads the first worksheet of an .xlsx file out of its zip members into plain fields a test can
 * compare. These hold cells by reference, a list of cell formats, column width ranges, page
 * set-up, header, selection, highest row and sheet name. The constructor reads the shared strings,
 * then the styles, then the sheet, because string cells hold only an index into the shared
 * strings. Each part is walked once with QXmlStreamReader, and a missing member yields empty
 * bytes, which leaves its fields empty.
 */
#pragma once

#include "support/ZipReader.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>
#include <tuple>

// The first sheet of an .xlsx file as a test looks at it: each cell's text
// and type, its number format, font and border, the column widths, the page
// set-up and the sheet's name.
class XlsxSheet {
public:
    // A cell as read, with text already resolved. style indexes styles, so a cell without an s
    // attribute uses format 0.
    struct Cell {
        QString text; // the shared string, or the number as written
        bool isNumber = false;
        int style = 0; // index into the cell formats
    };
    // One entry per cellXfs record, with its number format, font, left border and fill looked up
    // by id from their own lists.
    struct Style {
        QString numberFormat; // "General", "@", or the pattern
        QString fontName;
        double fontSize = 0;
        QString border; // the left border's style ("thin"), empty for none
        QString borderColour;
        QString fill; // the fill's colour, empty for none
    };

    explicit XlsxSheet(const QString& path) : m_zip(path)
    {
        readStrings();
        readStyles();
        readSheet();
        // The workbook is read last, and the loop stops at the first sheet element, so name is the
        // first sheet's name.
        QXmlStreamReader book(m_zip.member(QStringLiteral("xl/workbook.xml")));
        while (!book.atEnd() && name.isEmpty())
            if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
                name = attr(book.attributes(), "name");
    }

    bool isValid() const { return m_zip.isValid(); }
    // A reference with no cell returns a shared default with empty text and style 0, so tests can
    // ask about blank cells without checking first.
    const Cell& cell(const QString& ref) const
    {
        static const Cell none;
        const auto it = cells.find(ref);
        return it == cells.end() ? none : *it;
    }
    QString text(const QString& ref) const { return cell(ref).text; }
    // QList::value gives a default Style when the cell's index lies past the list, for instance
    // when styles.xml is absent.
    Style style(const QString& ref) const { return styles.value(cell(ref).style); }
    // The width of the column (from 1), 0 when the sheet does not set one.
    double width(int column) const
    {
        // The first col range that holds the column wins; with min 2, max 4 and width 12.5,
        // columns 2 to 4 all give 12.5.
        for (const auto& [first, last, w] : columns)
            if (column >= first && column <= last)
                return w;
        return 0;
    }

    // Keyed by references such as "B3". QMap orders the keys as strings, so "A10" comes before
    // "A2".
    QMap<QString, Cell> cells;
    QList<Style> styles;
    // Each tuple is the min, max and width of one col element, in document order.
    QList<std::tuple<int, int, double>> columns;
    QString orientation;
    QString paperSize;
    QString header;
    QString name;
    QString selection;
    // The highest r attribute of any row element, or 0 when the sheet has none.
    int rows = 0;

private:
    static QString attr(const QXmlStreamAttributes& a, const char* name)
    {
        return a.value(QLatin1String(name)).toString();
    }

    void readStrings()
    {
        QXmlStreamReader x(m_zip.member(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        while (!x.atEnd()) {
            x.readNext();
            // Text is gathered only inside an si item, and every t in it is appended, so rich-text
            // runs join into one string. Each string's position in m_strings is the index cells
            // refer to.
            if (x.isStartElement() && x.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inItem) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                m_strings << current;
                inItem = false;
            }
        }
    }

    void readStyles()
    {
        QXmlStreamReader x(m_zip.member(QStringLiteral("xl/styles.xml")));
        // The spreadsheet's built-in formats that a writer names by number.
        QHash<int, QString> formats{{0, QStringLiteral("General")},  {1, QStringLiteral("0")},
                                    {2, QStringLiteral("0.00")},     {3, QStringLiteral("#,##0")},
                                    {4, QStringLiteral("#,##0.00")}, {49, QStringLiteral("@")}};
        // Fonts, borders and fills are collected in document order, so their list positions are
        // the ids that xf records carry.
        QList<std::pair<QString, double>> fonts;
        QList<std::pair<QString, QString>> borders;
        QList<QString> fills;
        // section holds the last container element opened, and child elements count only while it
        // matches. This keeps the xf records of cellStyleXfs out of styles.
        QString section;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            const QStringView n = x.name();
            // A custom numFmt adds to the built-in table by id, or replaces the entry with the
            // same id.
            if (n == u"numFmt")
                formats.insert(attr(a, "numFmtId").toInt(), attr(a, "formatCode"));
            else if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"fills" ||
                     n == u"cellStyleXfs")
                section = n.toString();
            else if (n == u"font" && section == u"fonts")
                fonts.append(std::pair<QString, double>());
            else if (n == u"sz" && section == u"fonts")
                fonts.last().second = attr(a, "val").toDouble();
            else if (n == u"name" && section == u"fonts")
                fonts.last().first = attr(a, "val");
            else if (n == u"fill" && section == u"fills")
                fills.append(QString());
            else if (n == u"fgColor" && section == u"fills")
                fills.last() = attr(a, "rgb");
            else if (n == u"border" && section == u"borders")
                borders.append(std::pair<QString, QString>());
            else if (n == u"left" && section == u"borders") {
                // Only the left edge is read. Its children are consumed here up to the end of the
                // left element, taking color's rgb as the border colour.
                borders.last().first = attr(a, "style");
                while (x.readNextStartElement())
                    if (x.name() == u"color") {
                        borders.last().second = attr(x.attributes(), "rgb");
                        x.skipCurrentElement();
                    } else {
                        x.skipCurrentElement();
                    }
            } else if (n == u"xf" && section == u"cellXfs") {
                Style s;
                // An absent id reads as 0 and an unknown one gives empty values through value(),
                // so an xf without numFmtId gets General.
                s.numberFormat = formats.value(attr(a, "numFmtId").toInt());
                const auto font = fonts.value(attr(a, "fontId").toInt());
                s.fontName = font.first;
                s.fontSize = font.second;
                const auto border = borders.value(attr(a, "borderId").toInt());
                s.border = border.first;
                s.borderColour = border.second;
                s.fill = fills.value(attr(a, "fillId").toInt());
                styles << s;
            }
        }
    }

    void readSheet()
    {
        QXmlStreamReader x(m_zip.member(QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref;
        Cell current;
        while (!x.atEnd()) {
            x.readNext();
            // A cell is stored at its end tag as well as at its v, so a styled cell without a
            // value still appears, with empty text.
            if (x.isEndElement() && x.name() == u"c") {
                cells.insert(ref, current);
                continue;
            }
            if (!x.isStartElement())
                continue;
            const auto a = x.attributes();
            const QStringView n = x.name();
            if (n == u"row") {
                rows = std::max(rows, attr(a, "r").toInt());
            } else if (n == u"c") {
                ref = attr(a, "r");
                current = Cell();
                current.style = attr(a, "s").toInt();
                // A cell without a t attribute is a number; any typed cell has its value taken as
                // a shared-string index below.
                current.isNumber = attr(a, "t").isEmpty();
            } else if (n == u"v") {
                const QString v = x.readElementText();
                // For a string cell with v 3 the text is m_strings[3], and an index past the list
                // gives an empty string.
                current.text = current.isNumber ? v : m_strings.value(v.toInt());
                cells.insert(ref, current);
            } else if (n == u"col") {
                columns.append(
                    {attr(a, "min").toInt(), attr(a, "max").toInt(), attr(a, "width").toDouble()});
            } else if (n == u"pageSetup") {
                orientation = attr(a, "orientation");
                paperSize = attr(a, "paperSize");
            } else if (n == u"oddHeader") {
                header = x.readElementText();
            } else if (n == u"selection") {
                selection = attr(a, "activeCell");
            }
        }
    }

    ZipReader m_zip;
    QStringList m_strings;
};
