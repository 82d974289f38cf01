/*
 * Checks the trial-calculation tab against one seeded day. SetUp swaps in two WG standards, one
 * food and three menu lines of it, then opens the data module. Each check sets the day, presses
 * Calculate and reads the detail and summary models. A target choice only counts at the next
 * Calculate, so clicking alone leaves the models unchanged.
 */
#include "ui/UiFixture.h"

#include "ui/menu/TrialCalculationTab.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using menuscreens::TrialCalculationTab;

namespace {

// One day with rice for both target groups and energy standards of 356 and
// 0 kcal.
class TrialCalculationTabTest : public UiFixture {
protected:
    void SetUp() override
    {
        folder.setUpRow();
        // WG is emptied first so that only the two standards inserted below exist for the
        // calculation.
        folder.dataSql(u"DELETE FROM WG"_s);
        folder.dataSql(u"INSERT INTO WG (WG_ID, Meisyo, S1, S2) VALUES (0, '熱量', 356, 0), "
                       u"(1, 'たんぱく質', 20, 10)"_s);
        folder.dataSql(u"INSERT INTO SyokuM (Syoku_ID, SyokuMei, neturyo, tanpaku, K) VALUES "
                       u"('99001', 'テスト米', 356, 6.1, 89)"_s);
        folder.dataSql(u"INSERT INTO kondateM (Kondate_ID, kijitu) VALUES (1, '2024-04-01')"_s);
        // Three lines of the same food: 50 g and 25 g with K2 0, which the first calculation
        // shows, and 40 g with K2 1, which shows only once the second target is chosen.
        folder.dataSql(u"INSERT INTO kondateD (kondate_ID, K1, K2, Ryori_ID, SubNo, Syoku_ID, "
                       u"Suryo) VALUES (1, 0, 0, '1101', 10, '99001', 50), (1, 1, 0, '1101', "
                       u"10, '99001', 25), (1, 0, 1, '1101', 10, '99001', 40)"_s);
        openData();
        tab.resize(1100, 600);
        tab.show();
    }
    QString cell(const QStandardItemModel* m, int row, int col) const
    {
        return m->index(row, col).data().toString();
    }

    TrialCalculationTab tab;
};

} // namespace

TEST_F(TrialCalculationTabTest, ShowsTheDaysLinesAndTotalsUnderTheirNutrients)
{
    tab.setDay(QDate(2024, 4, 1));
    QTest::mouseClick(tab.calculateButton(), Qt::LeftButton);
    const QStandardItemModel* detail = tab.detailModel();
    const QStandardItemModel* summary = tab.summaryModel();
    // Lunch and the snack of the over-threes, not the under-threes' line.
    ASSERT_EQ(detail->rowCount(), 2);
    EXPECT_EQ(detail->headerData(3, Qt::Horizontal).toString(), u"熱量"_s);
    // Per-100 g values scale with the amount: 50 g of 356 kcal gives 178.0, protein 6.1 gives 3.05
    // shown as 3.1, and K 89 gives 44.50.
    EXPECT_EQ(cell(detail, 0, 0) + u'|' + cell(detail, 0, 1) + u'|' + cell(detail, 0, 2) + u'|' +
                  cell(detail, 0, 3) + u'|' + cell(detail, 0, 4) + u'|' + cell(detail, 0, 15),
              u"99001|テスト米|50.0|178.0|3.1|44.50"_s);
    QStringList rows;
    for (int r = 0; r < summary->rowCount(); ++r)
        rows << cell(summary, r, 2) + u':' + cell(summary, r, 3) + u':' + cell(summary, r, 5);
    // The energy total is 178 + 89 (the 25 g line) = 267.0. Against the standard of 356, the
    // difference is -89.0 and the ratio 267/356 is 75.0.
    EXPECT_EQ(rows, (QStringList{u"合　計:267.0:0.0"_s, u"基準量:356.0:0.0"_s,
                                 u"差　異:-89.0:0.0"_s, u"比　率:75.0:"_s}));
    // The total is the day's expansion summed: what `zoravinctl expand` leaves.
    EXPECT_EQ(folder.settingsValue(u"SELECT printf('%.1f', SUM(neturyo)) FROM W1TBL"_s).toString(),
              cell(summary, 0, 3));
    // Each total stands under its nutrient column.
    for (int c = 2; c < detail->columnCount(); ++c)
        EXPECT_EQ(tab.summaryGrid()->columnViewportPosition(c),
                  tab.detailGrid()->columnViewportPosition(c))
            << c;

    // The choice counts at the next calculation; a standard of 0 has no ratio.
    tab.targetChoice()->button(1)->click();
    EXPECT_EQ(detail->rowCount(), 2);
    QTest::mouseClick(tab.calculateButton(), Qt::LeftButton);
    EXPECT_EQ(detail->rowCount(), 1);
    // Only the 40 g line remains, so 356 × 0.4 = 142.4. The ratio cell is empty because this
    // group's energy standard S2 is 0.
    EXPECT_EQ(cell(summary, 0, 3), u"142.4"_s);
    EXPECT_EQ(cell(summary, 3, 3), QString());
}
