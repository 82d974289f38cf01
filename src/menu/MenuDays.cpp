/*
 * Reads, navigates, creates and deletes menu days in kondateM together with the rows that hang on
 * them. Dates are stored as yyyy-MM-dd text, so ORDER BY kijitu and the range comparisons in SQL
 * follow calendar order. Navigation loads every day in (kijitu, Kondate_ID) order and steps by
 * position. Each delete runs deleteContentsOf, which issues one DELETE … IN (…) per dependent
 * table, before the kondateM rows themselves go. The methods that take a Prompter ask first and
 * change nothing when the answer is No or Cancel.
 */
#include "menu/MenuDays.h"

#include "store/DisplayFormat.h"
#include "store/Prompter.h"
#include "store/Sql.h"
#include "store/Transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using store::Sql::exec;
using store::Sql::scalar;

namespace menu {

namespace {

const QString kDateFormat = u"yyyy-MM-dd"_s;

QDate storedDate(const QVariant& v)
{
    // A NULL or unparsable value gives an invalid QDate.
    return QDate::fromString(v.toString(), kDateFormat);
}

// The day's position in date order, or -1 when it is not there.
qsizetype positionOf(const QList<MenuDays::Day>& days, int kondateId)
{
    for (qsizetype i = 0; i < days.size(); ++i)
        if (days.at(i).kondateId == kondateId)
            return i;
    return -1;
}

std::optional<int> neighbour(const QSqlDatabase& aaa, int kondateId, int step)
{
    // Each move reloads every day, so the cost grows with the number of days.
    const QList<MenuDays::Day> all = MenuDays::days(aaa);
    const qsizetype at = positionOf(all, kondateId);
    if (at < 0)
        return std::nullopt;
    // all is not empty here because at ≥ 0. With three days, previous of position 0 gives
    // clamp(−1, 0, 2) = 0 and next of position 2 gives clamp(3, 0, 2) = 2, so both ends return the
    // day itself.
    const qsizetype to = std::clamp<qsizetype>(at + step, 0, all.size() - 1);
    return all.at(to).kondateId;
}

// The cascade for the days whose Kondate_IDs `days` gives (a "?" or a
// SELECT over kondateM), set-based so that a range costs no more
// statements than a single day.
void deleteContentsOf(const QSqlDatabase& aaa, const QString& days, const QVariantList& args)
{
    store::Transaction tx(aaa);
    for (const QString& table : {u"kondateM2"_s, u"kondateM3"_s, u"kondateD"_s})
        exec(aaa, u"DELETE FROM %1 WHERE kondate_ID IN (%2)"_s.arg(table, days), args);
    // Data folders from before the day-cost screen have no kondateQ.
    if (store::Sql::tableExists(aaa, u"kondateQ"_s))
        exec(aaa, u"DELETE FROM kondateQ WHERE kondate_ID IN (%1)"_s.arg(days), args);
    tx.commit();
}

} // namespace

QString MenuDays::weekdayText(const QDate& date)
{
    return date.isValid() ? store::DisplayFormat::formatDate(u"\"(\"ddd\")\""_s, date) : u"  "_s;
}

QList<MenuDays::Day> MenuDays::days(const QSqlDatabase& aaa)
{
    QList<Day> out;
    QSqlQuery q =
        exec(aaa, u"SELECT Kondate_ID, kijitu FROM kondateM ORDER BY kijitu, Kondate_ID"_s);
    while (q.next())
        out.append({q.value(0).toInt(), storedDate(q.value(1))});
    return out;
}

bool MenuDays::hasDays(const QSqlDatabase& aaa)
{
    return scalar(aaa, u"SELECT 1 FROM kondateM LIMIT 1"_s).isValid();
}

std::optional<int> MenuDays::dayOn(const QSqlDatabase& aaa, const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    // When several days share a date, the lowest Kondate_ID wins, which is the same tie order that
    // days() uses.
    const QVariant id = scalar(aaa,
                               u"SELECT Kondate_ID FROM kondateM WHERE kijitu=? "
                               u"ORDER BY Kondate_ID LIMIT 1"_s,
                               {date.toString(kDateFormat)});
    return id.isValid() ? std::optional(id.toInt()) : std::nullopt;
}

QDate MenuDays::dateOf(const QSqlDatabase& aaa, int kondateId)
{
    // An unknown id yields an invalid QVariant, then an empty string, then an invalid QDate.
    return storedDate(
        scalar(aaa, u"SELECT kijitu FROM kondateM WHERE Kondate_ID=?"_s, {kondateId}));
}

std::optional<int> MenuDays::firstDay(const QSqlDatabase& aaa)
{
    const QVariant id =
        scalar(aaa, u"SELECT Kondate_ID FROM kondateM ORDER BY kijitu, Kondate_ID LIMIT 1"_s);
    return id.isValid() ? std::optional(id.toInt()) : std::nullopt;
}

std::optional<int> MenuDays::lastDay(const QSqlDatabase& aaa)
{
    // Both keys are descending, so this is the last day in the order that days() uses.
    const QVariant id = scalar(
        aaa, u"SELECT Kondate_ID FROM kondateM ORDER BY kijitu DESC, Kondate_ID DESC LIMIT 1"_s);
    return id.isValid() ? std::optional(id.toInt()) : std::nullopt;
}

std::optional<int> MenuDays::previousDay(const QSqlDatabase& aaa, int kondateId)
{
    return neighbour(aaa, kondateId, -1);
}

std::optional<int> MenuDays::nextDay(const QSqlDatabase& aaa, int kondateId)
{
    return neighbour(aaa, kondateId, +1);
}

int MenuDays::createDay(const QSqlDatabase& aaa, const QDate& date)
{
    store::Transaction tx(aaa);
    const QSqlQuery q =
        exec(aaa, u"INSERT INTO kondateM (kijitu) VALUES (?)"_s, {date.toString(kDateFormat)});
    // The new id is read from this insert's own query and becomes the kondate_ID of every slot
    // inserted below, one for each (K1, K2) pair with K1 in the outer loop.
    const int id = q.lastInsertId().toInt();
    for (int k1 = 0; k1 < kMealTypes; ++k1)
        for (int k2 = 0; k2 < kTargetGroups; ++k2)
            exec(aaa, u"INSERT INTO kondateM2 (kondate_ID, K1, K2) VALUES (?, ?, ?)"_s,
                 {id, k1, k2});
    tx.commit();
    return id;
}

MenuDays::DateChoice MenuDays::chooseDate(const QSqlDatabase& aaa, const QDate& date,
                                          store::Prompter& prompter)
{
    if (!date.isValid())
        return {};
    // A date that already has a day is shown without asking and without writing anything.
    if (const std::optional<int> existing = dayOn(aaa, date))
        return {DateOutcome::Existing, existing};
    // A No returns the default DateChoice: Declined, with no id.
    if (!prompter.yesNo(registerQuestion()))
        return {};
    return {DateOutcome::Registered, createDay(aaa, date)};
}

bool MenuDays::writeMenu(const QSqlDatabase& aaa, const MealSlot& slot, const QString& ryoriId,
                         store::Prompter& prompter)
{
    // An empty ryoriId is refused without a query. Otherwise the slot needs at least one kondateD
    // row under that dish.
    const bool hasLines =
        !ryoriId.isEmpty() &&
        scalar(aaa,
               u"SELECT 1 FROM kondateD WHERE kondate_ID=? AND K1=? AND K2=? AND Ryori_ID=? "
               u"LIMIT 1"_s,
               slot.key() + QVariantList{ryoriId})
            .isValid();
    if (!hasLines) {
        prompter.warning(incompleteMessage());
        return false;
    }
    // The tidy-up covers every slot of the day, not only this one.
    tidyDay(aaa, slot.kondateId);
    return true;
}

int MenuDays::tidyDay(const QSqlDatabase& aaa, int kondateId)
{
    store::Transaction tx(aaa);
    // A line goes when its Syoku_ID is NULL or blank after TRIM, or when kondateM3 no longer holds
    // its dish in the same slot. The count comes from numRowsAffected.
    const int removed = exec(aaa,
                             u"DELETE FROM kondateD WHERE kondate_ID=? AND (Syoku_ID IS NULL "
                             u"OR TRIM(Syoku_ID)='' OR NOT EXISTS (SELECT 1 FROM kondateM3 m3 "
                             u"WHERE m3.kondate_ID=kondateD.kondate_ID AND m3.K1=kondateD.K1 "
                             u"AND m3.K2=kondateD.K2 AND m3.Ryori_ID=kondateD.Ryori_ID))"_s,
                             {kondateId})
                            .numRowsAffected();
    tx.commit();
    return removed;
}

bool MenuDays::deleteMenu(const QSqlDatabase& aaa, int kondateId, store::Prompter& prompter)
{
    if (!prompter.yesNo(deleteQuestion()))
        return false;
    deleteDay(aaa, kondateId);
    return true;
}

void MenuDays::deleteDayContents(const QSqlDatabase& aaa, int kondateId)
{
    deleteContentsOf(aaa, u"?"_s, {kondateId});
}

void MenuDays::deleteDay(const QSqlDatabase& aaa, int kondateId)
{
    store::Transaction tx(aaa);
    // The dependent rows are deleted before the kondateM row.
    deleteDayContents(aaa, kondateId);
    exec(aaa, u"DELETE FROM kondateM WHERE Kondate_ID=?"_s, {kondateId});
    tx.commit();
}

int MenuDays::deleteDaysBetween(const QSqlDatabase& aaa, const QDate& from, const QDate& to)
{
    // An invalid to date returns 0 without a query. A from date of 2025-06-10 with a to date of
    // 2025-06-01 also returns 0.
    if (!to.isValid() || (from.isValid() && from > to))
        return 0;
    // Without a from date the range is open downwards: every day up to `to`.
    const QString inRange = from.isValid() ? u"kijitu>=? AND kijitu<=?"_s : u"kijitu<=?"_s;
    // The args must follow the placeholders: with a from date they are {from, to}, because prepend
    // puts from first; without one they are just {to}.
    QVariantList args{to.toString(kDateFormat)};
    if (from.isValid())
        args.prepend(from.toString(kDateFormat));
    store::Transaction tx(aaa);
    // The cascade's subselect reads kondateM, so it has to run before those rows are deleted;
    // deleting the days first would leave their contents behind.
    deleteContentsOf(aaa, u"SELECT Kondate_ID FROM kondateM WHERE "_s + inRange, args);
    const int removed =
        exec(aaa, u"DELETE FROM kondateM WHERE "_s + inRange, args).numRowsAffected();
    tx.commit();
    return removed;
}

std::optional<int> MenuDays::deleteRange(const QSqlDatabase& aaa, const QDate& from,
                                         const QDate& to, store::Prompter& prompter)
{
    // Cancel gives an empty result, which tells it apart from a range that held 0 days.
    if (!prompter.yesCancel(rangeDeleteQuestion()))
        return std::nullopt;
    return deleteDaysBetween(aaa, from, to);
}

int MenuDays::removeRowsOfDayZero(const QSqlDatabase& aaa)
{
    store::Transaction tx(aaa);
    int removed = 0;
    // The sum is of rows over the three tables, not of days, and kondateQ is not touched.
    for (const QString& table : {u"kondateD"_s, u"kondateM2"_s, u"kondateM3"_s})
        removed += exec(aaa, u"DELETE FROM %1 WHERE kondate_ID=0"_s.arg(table)).numRowsAffected();
    tx.commit();
    return removed;
}

} // namespace menu
