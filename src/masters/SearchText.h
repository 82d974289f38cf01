#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace masters {

// What a search edit of the food or dish selection holds: a code, or words
// of a name. Shared by the dish master and the menu entry screen, which ask
// the same question of the same kind of edit.
namespace SearchText {

// The code a search text stands for, or nothing when it is a name: the text
// in half width ("１２" gives "12") when it is made of digits only, reads as
// a number greater than 0 and has at most maxChars characters. "0" and a
// longer number are names.
std::optional<QString> codeIn(const QString& typed, int maxChars);

// The words of a food-name search: the text with hiragana turned into
// katakana (the stored names are katakana), split at blanks, full-width
// blanks included. Blanks at either end give no empty word.
QStringList nameWords(const QString& typed);

// The LIKE pattern of "contains text": % and _ typed by the user match
// themselves (the statement says ESCAPE '\').
QString containsPattern(const QString& text);

} // namespace SearchText

} // namespace masters
