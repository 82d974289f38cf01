#include "masters/SearchText.h"

#include "store/Sql.h"
#include "store/TextRoutines.h"

using namespace Qt::StringLiterals;

namespace masters::SearchText {

std::optional<QString> codeIn(const QString& typed, int maxChars)
{
    const QString half = store::TextRoutines::ToHalfWidth(typed);
    if (half.isEmpty() || half.size() > maxChars)
        return std::nullopt;
    for (QChar c : half)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Only zeros read as 0, which is no code.
    if (half.count(u'0') == half.size())
        return std::nullopt;
    return half;
}

QStringList nameWords(const QString& typed)
{
    QStringList words = store::TextRoutines::SplitWords(store::TextRoutines::ToKatakana(typed));
    // A text that begins with a blank gives an empty first word; searching
    // with the words after it is what the user meant.
    words.removeAll(QString());
    return words;
}

QString containsPattern(const QString& text)
{
    return u'%' + store::Sql::escapeLike(text) + u'%';
}

} // namespace masters::SearchText
