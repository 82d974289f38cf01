#pragma once

#include <QDate>
#include <QWidget>

class QButtonGroup;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace menuscreens {

// The "栄養価の試算" tab of the menu entry screen: "計算実行" expands the
// current day's menus of the chosen target group and shows every food line
// with its nutrients, and under the nutrient columns the day's totals, the
// standards, the differences and the ratios. Choosing another target group
// takes effect at the next "計算実行".
class TrialCalculationTab : public QWidget {
    Q_OBJECT
public:
    explicit TrialCalculationTab(QWidget* parent = nullptr);

    // The menu day the next calculation covers (invalid: none).
    void setDay(const QDate& day) { m_day = day; }
    // The target group names of the choice (TargetNames 0 and 1).
    void setTargetNames(const QStringList& names);

    void calculate();
    int targetGroup() const;

    QPushButton* calculateButton() const { return m_calculate; }
    QButtonGroup* targetChoice() const { return m_targets; }
    QTableView* detailGrid() const { return m_detail; }
    QTableView* summaryGrid() const { return m_summary; }
    QStandardItemModel* detailModel() const { return m_detailModel; }
    QStandardItemModel* summaryModel() const { return m_summaryModel; }

private:
    void alignSummaryColumns();

    QDate m_day;
    QPushButton* m_calculate;
    QButtonGroup* m_targets;
    QTableView* m_detail;
    QTableView* m_summary;
    QStandardItemModel* m_detailModel;
    QStandardItemModel* m_summaryModel;
};

} // namespace menuscreens
