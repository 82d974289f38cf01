#pragma once

#include "ui/widgets/ModalScreen.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace store {
class Prompter;
}

namespace masterscreens {

// "RyoriM_Del": deletes the dishes, with their food lines, whose codes lie
// between the two typed codes (text order, both included) after the
// question, and stays open for another range. The typed texts are only
// ever compared as codes.
class DishRangeDeleteScreen : public widgets::ModalScreen {
    Q_OBJECT
public:
    // Questions go through prompter, or through message boxes when none is given.
    explicit DishRangeDeleteScreen(store::Prompter* prompter = nullptr, QWidget* parent = nullptr);
    ~DishRangeDeleteScreen() override;

    QLineEdit* fromEdit() const { return m_from; }
    QLineEdit* toEdit() const { return m_to; }
    QPushButton* runButton() const { return m_run; }

private:
    void run();

    std::unique_ptr<store::Prompter> m_ownPrompter;
    store::Prompter* m_prompter;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QPushButton* m_run;
};

} // namespace masterscreens
