#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>

namespace masters {

// One row of a food or dish selection list: the code and the name.
struct SelectionRow {
    QString code;
    QString name;
    bool operator==(const SelectionRow&) const = default;
};

// Nearest-key search on rows in code order (text order): the row with the
// key's code, or else the first row whose code comes after it, or the last
// row when every code comes before it. -1 when there are no rows. "0101"
// finds the first code at or after "0101"; "60" the first at or after "60".
int nearestRow(const QList<SelectionRow>& rows, const QString& key);

// The rows of a query whose first two columns are the code and the name.
QList<SelectionRow> readSelectionRows(QSqlQuery query);

} // namespace masters
