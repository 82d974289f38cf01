#pragma once

#include <QFont>
#include <QString>

namespace components {

// The two typefaces every report prints in, IPAex Gothic and IPAex Mincho,
// registered once per run as in-memory copies whose character map leaves out
// the radical blocks U+2E80–U+2FDF. IPAex maps those radicals onto the same
// glyphs as the ideographs (食 and ⾷ share a glyph), and a PDF writer that
// names each glyph by its lowest code point would put ⾷ into the text layer;
// without the radicals in the map, what a user copies is what was printed.
// The installed font files are only read, never changed or shipped.
class ReportFonts {
public:
    enum class Face { Gothic, Mincho };

    // The family to draw reports with: the radical-free copy's own name, or
    // the installed family when no copy could be made (font missing or
    // unreadable; the print then still works, with the radicals' names).
    static QString family(Face face);
    // A report font of the family, size in points, optionally bold.
    static QFont font(Face face, double pointSize, bool bold = false);

    // The family names given to the copies; they differ from the installed
    // ones because under the same name Qt would keep using the installed font.
    static constexpr const char16_t* kGothicFamily = u"Zoravin Report Gothic";
    static constexpr const char16_t* kMinchoFamily = u"Zoravin Report Mincho";
};

} // namespace components
