/*
 * Builds a static help frame from the fixed code text and two code-and-name tables. Each table is
 * drawn from a constant array by the table template into a column-major grid, with text smaller
 * than the widget's own font.
 */
#include "ui/masters/DishCodeHelp.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masterscreens {

namespace {

struct Entry {
    const char16_t* code;
    const char16_t* name;
};

// Twenty-one entries in three columns give seven rows per column.
constexpr Entry kDishCategories[] = {
    {u"11", u"ご飯類"},   {u"12", u"麺類"},       {u"13", u"パン類"},   {u"15", u"牛乳"},
    {u"21", u"味噌汁類"}, {u"22", u"清汁"},       {u"23", u"スープ類"}, {u"24", u"菓子・おやつ"},
    {u"31", u"酢の物"},   {u"32", u"和え物"},     {u"33", u"煮物"},     {u"41", u"サラダ"},
    {u"42", u"豆腐料理"}, {u"43", u"炒め物"},     {u"44", u"その他"},   {u"51", u"魚料理"},
    {u"52", u"肉料理"},   {u"53", u"たまご料理"}, {u"54", u"揚げ物"},   {u"61", u"フルーツ"},
    {u"62", u"デザート"},
};

// Eighteen entries in two columns give nine rows per column.
constexpr Entry kFoodGroups[] = {
    {u"01", u"穀類"},
    {u"02", u"いも及びでん粉類"},
    {u"03", u"砂糖及び甘味料"},
    {u"04", u"豆類"},
    {u"05", u"種実類"},
    {u"06", u"野菜類"},
    {u"07", u"果実類"},
    {u"08", u"きのこ類"},
    {u"09", u"藻類"},
    {u"10", u"魚介類"},
    {u"11", u"肉類"},
    {u"12", u"卵類"},
    {u"13", u"乳類"},
    {u"14", u"油脂類"},
    {u"15", u"菓子類"},
    {u"16", u"し好飲料類"},
    {u"17", u"調味料及び香辛料"},
    {u"18", u"調理加工食品類"},
};

// A table of code and name pairs, filled column by column.
template <std::size_t N>
QWidget* table(const QString& heading, const Entry (&entries)[N], int columns, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(1);
    auto* title = new QLabel(heading, box);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title, 0, 0, 1, columns * 2);
    // Ceiling division: for 21 entries in 3 columns, rows is (21+2)/3 = 7, and entry 9 lands in
    // grid row 1+9%7 = 3 and grid column 9/7*2 = 2, so entries fill each column downwards first.
    const int rows = int((N + columns - 1) / columns);
    for (std::size_t i = 0; i < N; ++i) {
        const int row = 1 + int(i) % rows;
        // Each entry takes two grid columns, code then name; that is why the title spans columns*2
        // and row 0 is kept for it.
        const int col = int(i) / rows * 2;
        auto* code = new QLabel(QString::fromUtf16(entries[i].code), box);
        code->setStyleSheet(u"color: #1a3a8a;"_s);
        layout->addWidget(code, row, col);
        layout->addWidget(new QLabel(QString::fromUtf16(entries[i].name), box), row, col + 1);
    }
    // Stretching only the last name column keeps the pairs packed to the left.
    layout->setColumnStretch(columns * 2 - 1, 1);
    return box;
}

} // namespace

QString DishCodeHelp::codeText()
{
    return u"料理コードは、数字４桁です。\n上２桁を料理分類に対応させて、下２桁を連番にすると\n"
           u"後で探しやすくなります。"_s;
}

DishCodeHelp::DishCodeHelp(QWidget* parent) : QFrame(parent)
{
    setObjectName(u"DishCodeHelp"_s);
    setFrameShape(QFrame::StyledPanel);
    // A size smaller than the screen's own: the help is read, not worked in.
    setStyleSheet(
        u"#DishCodeHelp { background: #fbfbf2; } #DishCodeHelp QLabel { font-size: %1pt; }"_s.arg(
            font().pointSizeF() * 0.88, 0, 'f', 1));
    auto* code = new QLabel(codeText(), this);
    code->setObjectName(u"CodeText"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(10);
    layout->addWidget(code);
    layout->addWidget(table(u"料理分類"_s, kDishCategories, 3, this));
    layout->addWidget(table(u"食品コードの上２桁（食品群）"_s, kFoodGroups, 2, this));
    layout->addStretch();
}

} // namespace masterscreens
