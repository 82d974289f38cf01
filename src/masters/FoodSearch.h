#pragma once

#include "masters/SelectionRow.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace masters {

// Finding a food by what was typed into a food search edit: by code (the
// whole food master in code order, to stand on the nearest code) or by the
// words of its name. Reads SyokuM only.
class FoodSearch {
public:
    // A food code has five characters.
    static constexpr int kCodeChars = 5;

    // The food code the typed text stands for, in half width, or nothing
    // when the text is to be searched as a name ("１２" is the code 12; "0"
    // and "000123" are names).
    static std::optional<QString> codeIn(const QString& typed);

    // Every food, in code order.
    static QList<SelectionRow> all(const QSqlDatabase& aaa);

    // The foods whose name contains every word of the typed text, in any
    // order and anywhere, in code order. Hiragana find the katakana names;
    // a full-width blank separates words as a blank does. Each word is a
    // bound parameter matched literally (% and _ included). A text without
    // words finds nothing.
    static QList<SelectionRow> byName(const QSqlDatabase& aaa, const QString& typed);
};

} // namespace masters
