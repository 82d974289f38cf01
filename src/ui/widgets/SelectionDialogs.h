#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace widgets {

class CodeSelectionDialog;
class NameSelectionDialog;

// What a search came to.
struct Choice {
    // A dialog was shown; a name search that finds nothing shows none.
    bool shown = false;
    // The chosen code; nothing when the user cancelled.
    std::optional<QString> code;
};

// The four selection dialogs of foods and dishes, created once at start-up
// and shown again for every search, with SelectKey, the text through which
// callers hand a typed code to the code dialogs. The calling sequences live
// here too, so that every screen that adds a food or a dish by typing (the
// dish master, the menu entry screen) finds it the same way: findFood and
// findDish decide between code and name, open the right dialog and return
// the chosen code; a name search that finds nothing shows no dialog. The dialogs read the food and
// dish masters of the data module's session and never change them.
//
// One instance lives as long as the program; current() reaches it (a test
// makes its own, which stands in for the program's until it is destroyed).
class SelectionDialogs {
public:
    SelectionDialogs();
    ~SelectionDialogs();
    SelectionDialogs(const SelectionDialogs&) = delete;
    SelectionDialogs& operator=(const SelectionDialogs&) = delete;

    static SelectionDialogs& current();

    // The typed text as a food code (half width, at most five characters,
    // a number above 0) opens the food code dialog on it; any other text is
    // searched as a food name.
    Choice findFood(const QString& typed);
    // The same for dishes, whose codes have at most four characters.
    Choice findDish(const QString& typed);

    // The four calling sequences.
    Choice chooseFoodByCode(const QString& code);
    Choice chooseFoodByName(const QString& typed);
    Choice chooseDishByCode(const QString& code);
    Choice chooseDishByName(const QString& text);

    CodeSelectionDialog& foodCodeDialog() const { return *m_foodCode; }
    NameSelectionDialog& foodNameDialog() const { return *m_foodName; }
    CodeSelectionDialog& dishCodeDialog() const { return *m_dishCode; }
    NameSelectionDialog& dishNameDialog() const { return *m_dishName; }

    QString SelectKey;

private:
    std::unique_ptr<CodeSelectionDialog> m_foodCode;
    std::unique_ptr<NameSelectionDialog> m_foodName;
    std::unique_ptr<CodeSelectionDialog> m_dishCode;
    std::unique_ptr<NameSelectionDialog> m_dishName;
    SelectionDialogs* m_previous = nullptr;
};

} // namespace widgets
