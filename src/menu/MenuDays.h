#pragma once

#include "menu/MealSlot.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace store {
class Prompter;
}

namespace menu {

// Menu days (kondateM) and what hangs on them: registering a day with its
// six meal slots, finding days by date and walking them in date order, the
// tidy-up of 献立書込 and the deletes. No reference is enforced by the
// engine, so deleting a day removes its meal slots, menu dishes, food lines
// and purchase lines here, in one transaction.
class MenuDays {
public:
    struct Day {
        int kondateId = 0;
        QDate kijitu;
        bool operator==(const Day&) const = default;
    };

    // What choosing a date in the date edit led to.
    enum class DateOutcome {
        Existing,   // a menu day with that date exists and is current now
        Registered, // a new menu day was registered (new-registration mode)
        Declined,   // the user answered No, or there was no date: nothing changed
    };
    struct DateChoice {
        DateOutcome outcome = DateOutcome::Declined;
        std::optional<int> kondateId; // the day to show; empty when declined
    };

    static QString registerQuestion() { return QStringLiteral("新規に献立を登録します。"); }
    static QString incompleteMessage()
    {
        return QStringLiteral("データが不備なために実行できません。");
    }
    static QString deleteQuestion() { return QStringLiteral("このデータを削除します。"); }
    // The weekday box: "(月)" for a date, two blanks without one.
    static QString weekdayText(const QDate& date);

    // Every menu day in date order (kijitu, then Kondate_ID for days that
    // share a date), for the navigator.
    static QList<Day> days(const QSqlDatabase& aaa);
    static bool hasDays(const QSqlDatabase& aaa);
    // The menu day of a date (the first one, should several share it).
    static std::optional<int> dayOn(const QSqlDatabase& aaa, const QDate& date);
    // kijitu of a menu day; invalid when the day or its date is missing.
    static QDate dateOf(const QSqlDatabase& aaa, int kondateId);
    // The navigator's four moves in date order. previous/next of the first
    // and last day give the day itself; of a day that is gone, empty.
    static std::optional<int> firstDay(const QSqlDatabase& aaa);
    static std::optional<int> lastDay(const QSqlDatabase& aaa);
    static std::optional<int> previousDay(const QSqlDatabase& aaa, int kondateId);
    static std::optional<int> nextDay(const QSqlDatabase& aaa, int kondateId);

    // A new menu day with its six meal slots (0,0) to (2,1), all with empty
    // names and head counts. One transaction. Returns the new Kondate_ID.
    static int createDay(const QSqlDatabase& aaa, const QDate& date);
    // The date edit confirmed (SetDate): an existing day becomes current;
    // otherwise, after "新規に献立を登録します。" is answered Yes, a new day
    // is registered.
    static DateChoice chooseDate(const QSqlDatabase& aaa, const QDate& date,
                                 store::Prompter& prompter);

    // 献立書込: refused with "データが不備なために実行できません。" when
    // the current menu dish (ryoriId in slot) has no food lines; otherwise
    // the day is tidied (tidyDay). Returns false when refused, and the screen
    // then stays in its mode.
    static bool writeMenu(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                          store::Prompter& prompter);
    // Removes every food line of the day, in all its slots, whose Syoku_ID
    // is empty or whose menu dish is no longer in its slot. Returns how many
    // lines went.
    static int tidyDay(const QSqlDatabase& aaa, int kondateId);

    // 献立削除: after "このデータを削除します。" is answered Yes, deletes the
    // day with everything on it. Returns whether it was deleted; the screen
    // then shows the last menu day, as the deleted one cannot be returned to.
    static bool deleteMenu(const QSqlDatabase& aaa, int kondateId, store::Prompter& prompter);

    // The cascade that runs before a kondateM row is deleted: kondateM2,
    // kondateM3, kondateD and, when that table exists, kondateQ lose the
    // rows of the day.
    static void deleteDayContents(const QSqlDatabase& aaa, int kondateId);
    // The cascade and the day itself.
    static void deleteDay(const QSqlDatabase& aaa, int kondateId);

    static QString rangeDeleteQuestion()
    {
        return QStringLiteral("指定した範囲のデータを削除します。");
    }
    // "実　　行" of the range delete dialog: after "指定した範囲のデータを
    // 削除します。" is answered Yes, deleteDaysBetween. Empty when the user
    // cancelled, else how many days went.
    static std::optional<int> deleteRange(const QSqlDatabase& aaa, const QDate& from,
                                          const QDate& to, store::Prompter& prompter);
    // The range delete: every menu day whose kijitu lies from `from` to
    // `to`, both included, with the cascade, in one transaction. An empty
    // (invalid) from date takes every day up to `to`; an empty to date, or a
    // from date after the to date, deletes nothing. Returns how many days
    // went.
    static int deleteDaysBetween(const QSqlDatabase& aaa, const QDate& from, const QDate& to);

    // On closing the menu screen: the rows of kondateD, kondateM2 and
    // kondateM3 whose kondate_ID is 0 (lines that belong to no menu day)
    // are removed, in one transaction. Returns how many rows went.
    static int removeRowsOfDayZero(const QSqlDatabase& aaa);
};

} // namespace menu
