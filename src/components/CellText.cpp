/*
 * Turns a CellText into the string it prints for each of its three kinds, builds each kind, and
 * totals a field over a context's rows for sums.
 */
#include "components/CellText.h"

namespace components {

double BandContext::sum(const QString& field) const
{
    double total = 0;
    for (const Record& r : rows)
        total += r.value(field).toDouble();
    return total;
}

QString CellText::text(const BandContext& context) const
{
    switch (kind) {
    case Kind::Label:
        return caption;
    case Kind::DataText:
        // A format function, when set, replaces the value's plain text.
        return format ? format(context.record) : context.record.value(field).toString();
    case Kind::Expression:
        // An expression without a compute function prints nothing, and Band::print then adds no
        // item.
        return compute ? compute(context) : QString();
    }
    return {};
}

CellText CellText::label(const QString& caption, const QFont& font)
{
    CellText t;
    t.caption = caption;
    t.font = font;
    return t;
}

CellText CellText::dataText(const QString& field, const QFont& font)
{
    CellText t;
    t.kind = Kind::DataText;
    t.field = field;
    t.font = font;
    return t;
}

CellText CellText::expression(std::function<QString(const BandContext&)> compute, const QFont& font)
{
    CellText t;
    t.kind = Kind::Expression;
    t.compute = std::move(compute);
    t.font = font;
    return t;
}

} // namespace components
