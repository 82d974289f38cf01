#pragma once

#include "masters/SelectionRow.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace masters {

// Finding a dish by what was typed into a dish search edit: by code (the
// whole dish master in code order, to stand on the nearest code) or by its
// name. Reads RyoriM only.
class DishSearch {
public:
    // A dish code has four characters.
    static constexpr int kCodeChars = 4;

    // The dish code the typed text stands for, in half width, or nothing
    // when the text is to be searched as a name.
    static std::optional<QString> codeIn(const QString& typed);

    // Every dish, in code order.
    static QList<SelectionRow> all(const QSqlDatabase& aaa);

    // The dishes whose name contains the text exactly as typed (no kana or
    // width conversion, blanks included), in code order. The text is a
    // bound parameter matched literally (% and _ included).
    static QList<SelectionRow> byName(const QSqlDatabase& aaa, const QString& text);
};

} // namespace masters
