#pragma once

#include "components/ReportDocument.h"
#include "ui/widgets/ModalScreen.h"

#include <QSqlDatabase>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace store {
class Platform;
class Prompter;
} // namespace store

namespace widgets {
class DateField;
class ReportPreview;
class TopBar;
} // namespace widgets

namespace reportscreens {

// The monthly totals "月間集計" of the print menu: a period ("期日", normally
// one calendar month), the target group and the cooked rice the over-threes
// bring from home, and the two reports "月間食量集計" and "月間栄養計算"
// (reports::MonthlyQuantityReport, reports::MonthlyNutritionReport), each
// shown in the print preview. The rice weight is kept in HeadM.PM6 between
// runs; the edit takes whole grams only, and an empty edit is stored empty.
class MonthlyTotalsScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    // Works on the data module's databases. Messages go through prompter and
    // the preview's files through platform; message boxes and the desktop
    // when none are given.
    explicit MonthlyTotalsScreen(QWidget* parent = nullptr, store::Prompter* prompter = nullptr,
                                 store::Platform* platform = nullptr);
    ~MonthlyTotalsScreen() override;

    widgets::TopBar* topBar() const { return m_topBar; }
    widgets::DateField* fromField() const { return m_from; }
    widgets::DateField* toField() const { return m_to; }
    QRadioButton* targetButton(int k2) const { return k2 == 0 ? m_over : m_under; }
    QLineEdit* riceEdit() const { return m_rice; }
    QPushButton* quantitiesButton() const { return m_quantities; }
    QPushButton* nutritionButton() const { return m_nutrition; }

    int targetGroup() const;

    // Shows a finished report; the default opens it in the print preview,
    // modally. Tests look at the document instead.
    std::function<void(widgets::ReportPreview&)> showPreview;

    static QString invalidDateMessage() { return QStringLiteral("日付が正しくありません。"); }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void activate();
    void fromChanged();
    // Checks the dates; false (and the field in focus) when one is wrong.
    bool datesValid();
    void runReport(bool nutrition);
    void storeRice();

    QSqlDatabase m_aaa;
    QSqlDatabase m_ahm;
    std::unique_ptr<store::Prompter> m_ownPrompter;
    std::unique_ptr<store::Platform> m_ownPlatform;
    store::Prompter* m_prompter;
    store::Platform* m_platform;
    widgets::TopBar* m_topBar;
    widgets::DateField* m_from;
    widgets::DateField* m_to;
    QRadioButton* m_over;
    QRadioButton* m_under;
    QLineEdit* m_rice;
    QPushButton* m_quantities;
    QPushButton* m_nutrition;
    bool m_activated = false;
};

} // namespace reportscreens
