#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace components {

// One row of a report's data: field name → value.
using Record = QVariantMap;

// What a band's expressions can see while the band prints: the current
// record, the records the band stands for (a detail: its own; a group
// header or footer: the group's; a column footer: the page's; the summary:
// all) and the page number and count (0 while the count is not known yet).
struct BandContext {
    Record record;
    QList<Record> rows;
    int pageNumber = 0;
    int pageCount = 0;

    // The sum of a numeric field over rows.
    double sum(const QString& field) const;
};

// The distance a cell text keeps from each side of its cell, design pixels.
struct CellMargin {
    int top = 2;
    int bottom = 2;
    int left = 2;
    int right = 2;
    friend bool operator==(const CellMargin&, const CellMargin&) = default;
};

enum class HorzAlign { None, Left, Center, Right };
enum class VertAlign { None, Top, Middle, Bottom };

// A text of a band: a fixed caption (Label), a field of the current record
// (DataText) or a computed value (Expression). When attached to a grid of
// its band (grid index, col, row) the band keeps it inside that cell less
// its margin; otherwise it stays at bounds.
struct CellText {
    enum class Kind { Label, DataText, Expression };

    Kind kind = Kind::Label;
    QString caption;                                    // Label
    QString field;                                      // DataText
    std::function<QString(const Record&)> format;       // DataText; default: the value's text
    std::function<QString(const BandContext&)> compute; // Expression

    QRect bounds{0, 0, 65, 17};
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double rotation = 0;
    bool wordWrap = false;
    QColor color = Qt::black;

    int grid = -1; // index of the grid in the band, −1 for none
    int col = -1;
    int row = -1;
    CellMargin margin;

    // The text it prints in a context.
    QString text(const BandContext& context) const;

    static CellText label(const QString& caption, const QFont& font);
    static CellText dataText(const QString& field, const QFont& font);
    static CellText expression(std::function<QString(const BandContext&)> compute,
                               const QFont& font);
};

} // namespace components
