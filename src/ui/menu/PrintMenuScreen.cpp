/*
 * Builds the print menu's report buttons and opens their report screens. reports() gives the fixed
 * table, in which only the monthly totals report has a creator. The constructor lays the given
 * reports into a three-column grid by their column field, filling each column from the top. Every
 * button whose report has no creator is disabled.
 */
#include "ui/menu/PrintMenuScreen.h"

#include "ui/reports/MonthlyTotalsScreen.h"
#include "ui/widgets/TopBar.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace menuscreens {

QList<PrintMenuScreen::Report> PrintMenuScreen::reports()
{
    // Entries with the same column keep this order from top to bottom. Columns 0, 1 and 2 hold 2,
    // 6 and 4 buttons here.
    return {
        {u"予定･実施献立表(1)"_s, u"料理別の栄養計算"_s, 0, u"kondateP02"_s, {}},
        {u"予定･実施献立表(2)"_s, {}, 0, u"kondateP02B"_s, {}},
        {u"10日間給与･栄養計算"_s, {}, 1, u"kondateP21C"_s, {}},
        {u"一日給与･栄養計算"_s, {}, 1, u"kondateP21D"_s, {}},
        {u"月間給与･栄養計算"_s,
         {},
         1,
         u"kondateP21A"_s,
         [](QWidget* parent) -> std::unique_ptr<QDialog> {
             return std::make_unique<reportscreens::MonthlyTotalsScreen>(parent);
         }},
        {u"年間給与・栄養計算"_s, {}, 1, u"kondateP21B"_s, {}},
        {u"献立メニュー覧表"_s, {}, 1, u"kondateP01"_s, {}},
        {u"赤・黄・緑群別献立表"_s, {}, 1, u"kondateP23"_s, {}},
        {u"食品注文量(１日)"_s, {}, 2, u"kondateP22"_s, {}},
        {u"食品注文量(１週間)"_s, {}, 2, u"kondateP22A"_s, {}},
        {u"年間購入金額一覧"_s, {}, 2, u"kondateP24"_s, {}},
        {u"所要金額日計表"_s, {}, 2, u"kondateP26"_s, {}},
    };
}

PrintMenuScreen::PrintMenuScreen(QWidget* parent, const QList<Report>& shown)
    : ModalScreen(parent), m_topBar(new widgets::TopBar(u"印刷メニュー"_s, this))
{
    setObjectName(u"kondate_Print"_s);
    setWindowTitle(u"kondate_Print"_s);
    connect(m_topBar, &widgets::TopBar::closeClicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    // This is the next free row of each column. For example, the third report with column 1 lands
    // on row 2 of the middle column.
    int rows[3] = {0, 0, 0};
    for (const Report& report : shown) {
        auto* b = new QPushButton(report.caption, this);
        b->setObjectName(report.formName);
        b->setToolTip(report.hint);
        b->setMinimumSize(220, 38);
        b->setAutoDefault(false);
        // The reports are chosen with the mouse; Tab stays on the close button.
        b->setFocusPolicy(Qt::ClickFocus);
        if (report.create)
            connect(b, &QPushButton::clicked, this, [this, create = report.create] {
                // The screen lives only for this click: the unique_ptr destroys it as soon as exec
                // returns.
                const std::unique_ptr<QDialog> screen = create(this);
                screen->exec();
            });
        else
            b->setEnabled(false);
        grid->addWidget(b, rows[report.column]++, report.column);
    }
    // Row 6 is the first row below the tallest column of the default table, which has six buttons,
    // so the stretch keeps the buttons at the top.
    grid->setRowStretch(6, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_topBar);
    layout->addLayout(grid, 1);
    resize(800, 400);
}

QPushButton* PrintMenuScreen::reportButton(const QString& formName) const
{
    // Each button is a direct child named after its formName, so a form name that is not in the
    // shown list gives null.
    return findChild<QPushButton*>(formName, Qt::FindDirectChildrenOnly);
}

} // namespace menuscreens
