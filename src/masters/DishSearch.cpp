/*
 * Runs the dish searches against RyoriM of connection aaa. codeIn hands the typed text to
 * SearchText with the four-character code length. Both queries turn their result rows into
 * SelectionRows ordered by Ryori_ID.
 */
#include "masters/DishSearch.h"

#include "masters/SearchText.h"
#include "store/Sql.h"

using namespace Qt::StringLiterals;

namespace masters {

std::optional<QString> DishSearch::codeIn(const QString& typed)
{
    return SearchText::codeIn(typed, kCodeChars);
}

QList<SelectionRow> DishSearch::all(const QSqlDatabase& aaa)
{
    return readSelectionRows(
        store::Sql::exec(aaa, u"SELECT Ryori_ID, Ryoriemei FROM RyoriM ORDER BY Ryori_ID"_s));
}

QList<SelectionRow> DishSearch::byName(const QSqlDatabase& aaa, const QString& text)
{
    return readSelectionRows(
        store::Sql::exec(aaa,
                         u"SELECT Ryori_ID, Ryoriemei FROM RyoriM "
                         u"WHERE Ryoriemei LIKE ? ESCAPE '\\' ORDER BY Ryori_ID"_s,
                         {SearchText::containsPattern(text)}));
}

} // namespace masters
