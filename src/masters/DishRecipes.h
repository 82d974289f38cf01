#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace store {
class Prompter;
}

namespace masters {

// What Enter in the code edit of a new dish finds.
enum class NewDishCode {
    Taken,      // a dish has that code (the message has been shown)
    Accepted,   // four characters: go on to the name
    WrongLength // not four characters (the message has been shown)
};

// What became of a new dish.
enum class NewDishOutcome {
    Added,
    Refused, // the code is not a dish code, or taken (the message has been shown)
    Declined // the user answered No
};

// The dishes (RyoriM) and their food lines (RyoriD): the writes of the dish
// master, which the menu entry screen shares. A dish code is four
// characters; a new dish's code is four digits that do not read as 0. The
// food lines of a dish are numbered by SubNo in steps of 10 and are added
// only for a food chosen in a search. Every write of more than one row is
// one transaction; every value is a bound parameter.
class DishRecipes {
public:
    explicit DishRecipes(const QSqlDatabase& aaa);

    static constexpr int kCodeChars = 4;
    static constexpr int kSubNoStep = 10;

    static QString takenCodeMessage();
    static QString codeLengthMessage();
    static QString invalidCodeMessage();
    static QString duplicateCodeMessage();
    static QString newDishQuestion(const QString& code, const QString& name);
    static QString storedCodeMessage();
    static QString deleteQuestion();
    static QString rangeDeleteQuestion();

    bool exists(const QString& dish) const;

    // Enter in the new dish's code edit: a taken code and a code that is
    // not four characters are refused with their messages.
    NewDishCode checkNewCode(const QString& code, store::Prompter& prompter) const;
    // Enter in the new dish's name edit (the name not empty): refuses a code
    // that is not four digits or reads as 0, and a taken code, each with
    // its message; otherwise asks whether to register the dish and adds it
    // on Yes, its name cut to the field's size.
    NewDishOutcome addDish(const QString& code, const QString& name, store::Prompter& prompter);
    // Whether a dish with this code may be stored: exactly four characters.
    static bool isStorableCode(const QString& code);

    // The SubNo of the next food line of a dish: its largest SubNo plus 10,
    // or 10 for a dish without lines.
    int nextSubNo(const QString& dish) const;
    // Adds a food line for food at the end of the dish, with nextSubNo and
    // empty quantities; returns its SubNo. Throws store::StoreError when the
    // dish does not exist.
    int appendFoodLine(const QString& dish, const QString& food);
    // Puts another food into a line.
    void replaceFood(const QString& dish, int subNo, const QString& food);
    // Deletes a line without asking.
    void removeFoodLine(const QString& dish, int subNo);
    // "削　除" under the food lines: a line without a food code goes at
    // once, any other after Yes to the question. True when deleted.
    bool deleteFoodLine(const QString& dish, int subNo, store::Prompter& prompter);
    // "削 除" under the dishes: after Yes, the dish and its food lines, in
    // one transaction. True when deleted.
    bool deleteDish(const QString& dish, store::Prompter& prompter);
    // The range delete: after OK, every dish and every food line whose dish
    // code lies between from and to in text order, both included, in one
    // transaction. The two texts are only ever compared as codes. Returns
    // how many dishes went, or nothing when the user cancelled.
    std::optional<int> deleteRange(const QString& from, const QString& to,
                                   store::Prompter& prompter);

    // "自動計算": every line of the dish gets as Suryo2 percent of its Suryo1
    // (empty counts as 0), rounded half up to one decimal: 50 g at 85 % is
    // 42.5 g, 33 g is 28.1 g. One transaction.
    void deriveSecondQuantities(const QString& dish, int percent);

private:
    QSqlDatabase m_db;
};

} // namespace masters
