/*
 * Draws two reference tables, the dish-code and food-code categories of the first two digits, in a
 * pale framed panel with slightly smaller text. The helper legend() lays a bold heading across a
 * grid and fills its lines down each column before moving right. The two static lists are built
 * once, on their first call, and handed out by reference, so the constructor and any other caller
 * share the same lists.
 */
#include "ui/menu/MenuCodeLegend.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace menuscreens {

namespace {

// One legend: a bold heading over its lines, filled column by column.
QWidget* legend(const QString& heading, const QStringList& lines, int columns, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(1);
    auto* title = new QLabel(heading, box);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title, 0, 0, 1, columns);
    const int rows = (int(lines.size()) + columns - 1) / columns;
    for (int i = 0; i < lines.size(); ++i)
        layout->addWidget(new QLabel(lines.at(i), box), 1 + i % rows, i / rows);
    // Stretching only the last column keeps the columns packed to the left when the panel is wider
    // than they need.
    layout->setColumnStretch(columns - 1, 1);
    return box;
}

} // namespace

const QStringList& MenuCodeLegend::dishCategories()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for every caller.
    static const QStringList lines{
        u"１１　ご飯類"_s,   u"１２　麺類"_s,       u"１３　パン類"_s,   u"１５　牛乳"_s,
        u"２１　味噌汁類"_s, u"２２　清汁"_s,       u"２３　スープ類"_s, u"２４　菓子・おやつ"_s,
        u"３１　酢の物"_s,   u"３２　和え物"_s,     u"３３　煮物"_s,     u"４１　サラダ"_s,
        u"４２　豆腐料理"_s, u"４３　炒め物"_s,     u"４４　その他"_s,   u"５１　魚料理"_s,
        u"５２　肉料理"_s,   u"５３　たまご料理"_s, u"５４　揚げ物"_s};
    return lines;
}

const QStringList& MenuCodeLegend::foodGroups()
{
    static const QStringList lines{u"０１　穀類"_s,
                                   u"０２　いも及びでん粉類"_s,
                                   u"０３　砂糖及び甘味料"_s,
                                   u"０４　豆類"_s,
                                   u"０５　種実類"_s,
                                   u"０６　野菜類"_s,
                                   u"０７　果実類"_s,
                                   u"０８　きのこ類"_s,
                                   u"０９　藻類"_s,
                                   u"１０　魚介類"_s,
                                   u"１１　肉類"_s,
                                   u"１２　卵類"_s,
                                   u"１３　乳類"_s,
                                   u"１４　油脂類"_s,
                                   u"１５　菓子類"_s,
                                   u"１６　し好飲料類"_s,
                                   u"１７　調味料及び香辛料"_s,
                                   u"１８　調理加工食品類"_s};
    return lines;
}

MenuCodeLegend::MenuCodeLegend(QWidget* parent) : QFrame(parent)
{
    // The object name is what the #MenuCodeLegend selectors match, so the pale background applies
    // to this frame only and the smaller size to its labels; with a 10 pt screen font the labels
    // get 9.0 pt.
    setObjectName(u"MenuCodeLegend"_s);
    setFrameShape(QFrame::StyledPanel);
    // Read, not worked in: a size a little under the screen's own.
    setStyleSheet(u"#MenuCodeLegend { background: #fbfbf2; } #MenuCodeLegend QLabel { "
                  u"font-size: %1pt; }"_s.arg(font().pointSizeF() * 0.9, 0, 'f', 1));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(12);
    layout->addWidget(legend(u"料理コード（上２桁）"_s, dishCategories(), 2, this));
    layout->addWidget(legend(u"食品コード（上２桁）"_s, foodGroups(), 2, this));
    // The stretch keeps both legends at the top when the panel is taller than they need.
    layout->addStretch();
}

} // namespace menuscreens
