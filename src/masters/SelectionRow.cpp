/*
 * Finds a row in a code-sorted selection list by binary search, and builds such a list from the
 * first two columns of a query.
 */
#include "masters/SelectionRow.h"

#include <algorithm>

namespace masters {

int nearestRow(const QList<SelectionRow>& rows, const QString& key)
{
    if (rows.isEmpty())
        return -1;
    const auto at = std::lower_bound(rows.begin(), rows.end(), key,
                                     [](const SelectionRow& row, const QString& k) {
                                         return QString::compare(row.code, k) < 0;
                                     });
    // A key after every code gives end(), which falls back to the last row.
    return at == rows.end() ? int(rows.size()) - 1 : int(at - rows.begin());
}

QList<SelectionRow> readSelectionRows(QSqlQuery query)
{
    QList<SelectionRow> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

} // namespace masters
