/*
 * Builds the trial-calculation tab: a calculate button, a two-way target group choice, a detail
 * grid of food lines with thirteen nutrient columns, and a headerless four-row summary grid under
 * it. calculate() runs TrialCalculation::calculate for the day given to setDay and the checked
 * group, then reads the detail lines from the ahm database and refills both QStandardItemModels
 * from scratch. The summary grid copies the detail grid's column widths and follows its horizontal
 * scroll position, so each total stays under its nutrient. A StoreError stops the run with a
 * warning and leaves both grids as they were.
 */
#include "ui/menu/TrialCalculationTab.h"

#include "masters/DataModule.h"
#include "menu/TrialCalculation.h"
#include "store/DisplayFormat.h"
#include "store/StoreError.h"
#include "ui/widgets/MessageBoxPrompter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using menu::TrialCalculation;

namespace menuscreens {

namespace {

// Number of nutrient columns; kColumns and every per-nutrient loop depend on it, and the grids get
// kLeadColumns + kNutrients = 16 columns.
constexpr int kNutrients = 13;
// Detail columns before the nutrients: code, name, quantity.
constexpr int kLeadColumns = 3;

// heading becomes the detail grid's column title; pattern is the formatFloat pattern for that
// nutrient's values in the detail lines.
struct NutrientColumn {
    const char16_t* heading;
    const char16_t* pattern;
};

// The nutrients in the order of the nutrient set, with their patterns.
constexpr NutrientColumn kColumns[kNutrients] = {
    {u"熱量", u"0.0"},        {u"蛋白", u"0.0"},   {u"脂質", u"0.0"},   {u"糖", u"0.0"},
    {u"カルシウム", u"0.00"}, {u"鉄", u"0.00"},    {u"ビタA", u"0.00"}, {u"ビタB１", u"0.00"},
    {u"ビタB2", u"0.00"},     {u"ビタC", u"0.00"}, {u"食塩", u"0.0"},   {u"繊維", u"0.0"},
    {u"カリウム", u"0.00"}};

// Items are made non-editable even though the grids also refuse editing.
QStandardItem* textItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// Right-aligned so that numbers line up in their columns.
QStandardItem* numberItem(const QString& text)
{
    QStandardItem* item = textItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Setup shared by both grids; the row height of font height plus 8 is also what the summary's
// fixed height is computed from.
QTableView* readOnlyGrid(QWidget* parent, QStandardItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setAlternatingRowColors(true);
    return grid;
}

} // namespace

TrialCalculationTab::TrialCalculationTab(QWidget* parent)
    : QWidget(parent), m_calculate(new QPushButton(u"計算実行"_s, this)),
      m_targets(new QButtonGroup(this)), m_detailModel(new QStandardItemModel(this)),
      m_summaryModel(new QStandardItemModel(this))
{
    m_calculate->setObjectName(u"CalculateButton"_s);
    m_calculate->setMinimumSize(120, 34);
    m_calculate->setAutoDefault(false);
    connect(m_calculate, &QPushButton::clicked, this, &TrialCalculationTab::calculate);

    auto* choice = new QGroupBox(u"年齢区分"_s, this);
    auto* choiceLayout = new QHBoxLayout(choice);
    // Buttons get ids 0 and 1, which are the target group values targetGroup() returns; their text
    // comes from setTargetNames.
    for (int group = 0; group < 2; ++group) {
        auto* button = new QRadioButton(choice);
        m_targets->addButton(button, group);
        choiceLayout->addWidget(button);
    }
    // Checked up front so checkedId() is a real id from the start.
    m_targets->button(0)->setChecked(true);
    setTargetNames({u"3歳以上"_s, u"3歳未満"_s});

    QStringList headings{u"食品コード"_s, u"食品名"_s, u"数量"_s};
    for (const NutrientColumn& c : kColumns)
        headings << QString::fromUtf16(c.heading);
    m_detailModel->setHorizontalHeaderLabels(headings);
    // The summary has no header labels, only the same 16 columns as the detail grid so widths can
    // be copied one to one.
    m_summaryModel->setColumnCount(kLeadColumns + kNutrients);

    m_detail = readOnlyGrid(this, m_detailModel);
    m_detail->setObjectName(u"DetailGrid"_s);
    m_detail->setColumnWidth(0, 90);
    m_detail->setColumnWidth(1, 260);
    m_detail->setColumnWidth(2, 64);
    for (int n = 0; n < kNutrients; ++n)
        m_detail->setColumnWidth(kLeadColumns + n, 78);

    // Under the detail grid, without headings: two blank columns as wide as
    // the code and the name, the row's caption under the quantity, then each
    // total under its nutrient.
    m_summary = readOnlyGrid(this, m_summaryModel);
    m_summary->setObjectName(u"SummaryGrid"_s);
    m_summary->horizontalHeader()->hide();
    m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for exactly four rows (totals, standards, differences, ratios) plus the frame above and
    // below; with a 16-pixel font a row is 24, giving 96 plus two frame widths.
    m_summary->setFixedHeight(m_summary->verticalHeader()->defaultSectionSize() * 4 +
                              2 * m_summary->frameWidth());
    // Any detail column resize is copied to the summary at once.
    connect(m_detail->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TrialCalculationTab::alignSummaryColumns);
    // One-way link: scrolling the detail grid moves the summary by the same value, although the
    // summary's own bar is hidden.
    connect(m_detail->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_summary->horizontalScrollBar(), &QScrollBar::setValue);
    // Copies the widths just set above, before any row exists.
    alignSummaryColumns();

    auto* panel = new QHBoxLayout;
    panel->addWidget(m_calculate);
    panel->addWidget(choice);
    panel->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(m_detail, 1);
    layout->addWidget(m_summary);
}

// A list shorter than two gives an empty text, since value() returns an empty string past the end.
void TrialCalculationTab::setTargetNames(const QStringList& names)
{
    for (int group = 0; group < 2; ++group)
        m_targets->button(group)->setText(names.value(group));
}

// checkedId() is -1 when no button is checked; that case counts as group 0.
int TrialCalculationTab::targetGroup() const
{
    return std::max(0, m_targets->checkedId());
}

void TrialCalculationTab::alignSummaryColumns()
{
    // The summary has no scroll bar of its own: it shows what lies under
    // the detail grid's viewport, so both need the same inner width.
    for (int c = 0; c < m_summaryModel->columnCount(); ++c)
        m_summary->setColumnWidth(c, m_detail->columnWidth(c));
}

// With no valid day nothing happens. The prompter is handed to the calculation so it can ask
// questions, and is also used for the error warning.
void TrialCalculationTab::calculate()
{
    if (!m_day.isValid())
        return;
    widgets::MessageBoxPrompter prompter(this);
    TrialCalculation::Summary summary;
    QList<TrialCalculation::DetailLine> lines;
    try {
        masters::DataModule& dm = masters::dataModule();
        summary = TrialCalculation::calculate(dm.session().aaa(), dm.session().ahm(), targetGroup(),
                                              m_day, prompter);
        lines = TrialCalculation::detailLines(dm.session().ahm());
    } catch (const store::StoreError& e) {
        prompter.warning(e.message());
        return;
    }

    // Only rows are removed; the header labels and column widths stay.
    m_detailModel->removeRows(0, m_detailModel->rowCount());
    for (const TrialCalculation::DetailLine& line : lines) {
        // A null quantity shows an empty cell rather than a zero; otherwise it is formatted with
        // "0.0".
        QList<QStandardItem*> row{
            textItem(line.syokuId), textItem(line.syokuMei),
            numberItem(line.suryo.isNull()
                           ? QString()
                           : store::DisplayFormat::formatFloat(u"0.0"_s, line.suryo.toDouble()))};
        for (int n = 0; n < kNutrients; ++n)
            row << numberItem(store::DisplayFormat::formatFloat(
                QString::fromUtf16(kColumns[n].pattern), line.nutrients[n]));
        m_detailModel->appendRow(row);
    }

    // The last total has no pattern of its own: shown as it is.
    const auto format = [](int n, double value) {
        return store::DisplayFormat::formatFloat(n < kNutrients - 1 ? u"0.0"_s : QString(), value);
    };
    m_summaryModel->removeRows(0, m_summaryModel->rowCount());
    // Each summary row starts with two blank cells under code and name and its caption under the
    // quantity; value is called with each nutrient index 0 to 12.
    const auto addRow = [&](const QString& caption, auto value) {
        QList<QStandardItem*> row{textItem({}), textItem({}), textItem(caption)};
        for (int n = 0; n < kNutrients; ++n)
            row << numberItem(value(n));
        m_summaryModel->appendRow(row);
    };
    addRow(u"合　計"_s, [&](int n) { return format(n, summary.totals[n]); });
    addRow(u"基準量"_s, [&](int n) { return format(n, summary.standards[n]); });
    addRow(u"差　異"_s, [&](int n) { return format(n, summary.differences[n]); });
    // A ratio may be absent, and then its cell stays empty instead of showing zero.
    addRow(u"比　率"_s,
           [&](int n) { return summary.ratios[n] ? format(n, *summary.ratios[n]) : QString(); });
    // Widths are copied again after the summary rows are replaced.
    alignSummaryColumns();
    // A new result is shown from its first food line.
    m_detail->scrollToTop();
}

} // namespace menuscreens
