#pragma once

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace store {
class Prompter;
}

namespace menuscreens {

// The under-three panel of the menu entry tab, shown for target group 1:
// "複写", which makes the under-three slot of a meal from its over-three
// slot (menu::UnderThreeCopy), the choice "数量の自動計算" (しない/する,
// kept in HeadM.PM8) and, for する, the percentage bound to HeadM.PM7.
class UnderThreePanel : public QWidget {
    Q_OBJECT
public:
    UnderThreePanel(store::Prompter& prompter, QWidget* parent = nullptr);

    QPushButton* copyButton() const { return m_copy; }
    // 0 しない, 1 する.
    QButtonGroup* quantityChoice() const { return m_quantities; }
    QLineEdit* percentEdit() const { return m_percent; }

    // Opening the screen: the settings as HeadM holds them (PM7 85 and
    // PM8 する when PM7 is empty).
    void open();
    // Reads the percentage again (the dish master keeps it too).
    void reloadPercent();
    // Stores the percentage typed into PM7.
    void storePercent();
    // Closing the screen: the percentage and the choice go to HeadM.
    void close();
    // "複写" for meal type k1 of the day; false when nothing was copied.
    bool copy(int kondateId, int k1);

private:
    void showPercent();

    store::Prompter& m_prompter;
    QPushButton* m_copy;
    QButtonGroup* m_quantities;
    QLineEdit* m_percent;
    QWidget* m_percentBox;
    bool m_open = false;
};

} // namespace menuscreens
