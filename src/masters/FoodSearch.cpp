/*
 * Finds foods in SyokuM by typed text. SearchText decides whether the text is a code and splits it
 * into name words. The rows come back through readSelectionRows, always in Syoku_ID order.
 */
#include "masters/FoodSearch.h"

#include "masters/SearchText.h"
#include "store/Sql.h"

using namespace Qt::StringLiterals;

namespace masters {

std::optional<QString> FoodSearch::codeIn(const QString& typed)
{
    // The typed text is treated as a code only within the five characters of kCodeChars.
    return SearchText::codeIn(typed, kCodeChars);
}

QList<SelectionRow> FoodSearch::all(const QSqlDatabase& aaa)
{
    return readSelectionRows(
        store::Sql::exec(aaa, u"SELECT Syoku_ID, SyokuMei FROM SyokuM ORDER BY Syoku_ID"_s));
}

QList<SelectionRow> FoodSearch::byName(const QSqlDatabase& aaa, const QString& typed)
{
    const QStringList words = SearchText::nameWords(typed);
    // No words returns an empty list without querying.
    if (words.isEmpty())
        return {};
    QStringList conditions;
    QVariantList patterns;
    for (const QString& word : words) {
        // Each word adds one LIKE joined by AND, so a name must contain all the words. Backslash
        // is the escape, and the patterns are bound in the same order as the conditions.
        conditions << u"SyokuMei LIKE ? ESCAPE '\\'"_s;
        patterns << SearchText::containsPattern(word);
    }
    return readSelectionRows(store::Sql::exec(aaa,
                                              u"SELECT Syoku_ID, SyokuMei FROM SyokuM WHERE "_s +
                                                  conditions.join(u" AND "_s) +
                                                  u" ORDER BY Syoku_ID"_s,
                                              patterns));
}

} // namespace masters
