#pragma once

#include "menu/MealSlot.h"
#include "menu/MealSlots.h"
#include "ui/menu/UnderThreePanel.h"
#include "ui/widgets/ModalScreen.h"

#include <memory>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace store {
class Prompter;
}

namespace widgets {
class DateField;
class RecordNavigator;
} // namespace widgets

namespace menuscreens {

class SlotDishesPanel;
class TrialCalculationTab;

// "献立入力" (form kondate), opened from "献　　立" on the main menu: the
// menus date by date. The header chooses the menu day (date edit, weekday,
// navigator over the days in date order, "画面更新") and carries "複  写",
// "献立書込"/"献立削除" and "印　刷" with the close button; the tab
// "献立作成" shows the meal slot that the meal type and target group choices
// select, with its menu name, head counts, the under-three panel and the
// dishes and food lines (SlotDishesPanel); the tab "栄養価の試算" is the
// trial calculation. A new date is registered after a question and puts the
// screen in new-registration mode until "献立書込" or "献立削除". Everything
// is written to the tables at once, through menu::MenuDays and MealSlots;
// the under-three panel is UnderThreePanel.
class MenuEntryScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    // Questions and messages go through prompter, or through message boxes
    // when none is given; the screens opened from here do the same.
    explicit MenuEntryScreen(store::Prompter* prompter = nullptr, QWidget* parent = nullptr);
    ~MenuEntryScreen() override;

    widgets::DateField* dateField() const { return m_date; }
    QLineEdit* weekdayBox() const { return m_weekday; }
    widgets::RecordNavigator* navigator() const { return m_navigator; }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* writeButton() const { return m_write; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }
    QWidget* writePanel() const { return m_writePanel; }
    QWidget* printPanel() const { return m_printPanel; }
    QTabWidget* tabs() const { return m_tabs; }
    QWidget* entryPage() const { return m_entryPage; }
    TrialCalculationTab* trialTab() const { return m_trial; }
    QLineEdit* menuNameEdit() const { return m_menuName; }
    // 献立人数, 実食人数, （うち職員人数）, 検食数.
    QLineEdit* countEdit(int i) const { return m_counts[i]; }
    QWidget* staffPanel() const { return m_staffPanel; }
    QButtonGroup* mealChoice() const { return m_meals; }
    QButtonGroup* targetChoice() const { return m_targets; }
    UnderThreePanel* underThreePanel() const { return m_underThree; }
    QPushButton* underThreeCopyButton() const { return m_underThree->copyButton(); }
    // "数量の自動計算": 0 しない, 1 する.
    QButtonGroup* quantityChoice() const { return m_underThree->quantityChoice(); }
    QLineEdit* percentEdit() const { return m_underThree->percentEdit(); }
    SlotDishesPanel* dishes() const { return m_dishes; }

    // The meal slot shown; empty while there is no menu day.
    std::optional<menu::MealSlot> currentSlot() const { return m_slot; }
    bool isNewRegistration() const { return m_newRegistration; }

    // SetDate: the date of the date edit is shown, or registered after the
    // question.
    void chooseTypedDate();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEntryPage();
    QWidget* buildCounts();
    QWidget* buildChoices();

    void openTables();
    void chooseDate(const QDate& date);
    void navigate(int button);
    void showDay(std::optional<int> kondateId);
    void showSlot(const std::optional<menu::MealSlot>& slot,
                  const std::optional<menu::MealSlots::Contents>& shown);
    void showChosenSlot();
    void mealTypeChosen(int k1);
    void targetGroupChosen(int k2);
    void showTargetPanels();
    void refreshMenuName();
    menu::HeadCounts typedCounts() const;
    void storeCounts();
    void countEntered(int i);
    void setNewRegistration(bool on);
    void tabChosen(int index);

    void copyMenu();
    void writeMenu();
    void deleteMenu();
    void print();
    void copyToUnderThree();

    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    store::Prompter* m_childPrompter;
    bool m_open = false;
    bool m_newRegistration = false;
    // Set while the screen moves the choices itself.
    bool m_settingChoices = false;
    std::optional<int> m_day;
    std::optional<menu::MealSlot> m_slot;

    widgets::DateField* m_date;
    QLineEdit* m_weekday;
    widgets::RecordNavigator* m_navigator;
    QPushButton* m_refresh;
    QPushButton* m_copy;
    QPushButton* m_write;
    QPushButton* m_delete;
    QPushButton* m_print;
    QPushButton* m_close = nullptr;
    QWidget* m_writePanel = nullptr;
    QWidget* m_printPanel = nullptr;
    QTabWidget* m_tabs;
    QWidget* m_entryPage = nullptr;
    TrialCalculationTab* m_trial;
    QLineEdit* m_menuName;
    QLineEdit* m_counts[4];
    QWidget* m_staffPanel = nullptr;
    QButtonGroup* m_meals;
    QButtonGroup* m_targets;
    UnderThreePanel* m_underThree;
    SlotDishesPanel* m_dishes;
};

} // namespace menuscreens
