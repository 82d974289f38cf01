#include "components/ReportFonts.h"

#include "store/Cp932.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QtEndian>

#include <hb-subset.h>
#include <hb.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace components {

namespace {

struct FaceSource {
    QString installedFamily;
    QStringList files; // where Debian's fonts-ipaexfont installs it
    QString ownFamily;
};

FaceSource source(ReportFonts::Face face)
{
    if (face == ReportFonts::Face::Gothic) {
        return {u"IPAexGothic"_s,
                {u"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"_s,
                 u"/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"_s},
                QString::fromUtf16(ReportFonts::kGothicFamily)};
    }
    return {u"IPAexMincho"_s,
            {u"/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf"_s,
             u"/usr/share/fonts/truetype/fonts-japanese-mincho.ttf"_s},
            QString::fromUtf16(ReportFonts::kMinchoFamily)};
}

// A 'name' table (format 0) with the family, style, full and PostScript
// names in Windows Unicode, which is what font databases read.
QByteArray nameTable(const QString& family)
{
    QString postScript = family;
    postScript.remove(u' ');
    const QList<std::pair<quint16, QString>> names = {
        {1, family}, {2, u"Regular"_s}, {4, family}, {6, postScript}};
    QByteArray strings;
    QByteArray records;
    auto put16 = [](QByteArray& out, quint16 v) {
        out.append(char(v >> 8));
        out.append(char(v & 0xff));
    };
    for (const auto& [id, text] : names) {
        QByteArray utf16be;
        for (QChar c : text)
            put16(utf16be, c.unicode());
        put16(records, 3);      // platform: Windows
        put16(records, 1);      // encoding: Unicode BMP
        put16(records, 0x0409); // language: English (United States)
        put16(records, id);
        put16(records, quint16(utf16be.size()));
        put16(records, quint16(strings.size()));
        strings += utf16be;
    }
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(names.size()));
    put16(table, quint16(6 + records.size()));
    return table + records + strings;
}

// The face's tables with 'name' replaced by one for family.
QByteArray renamed(hb_face_t* face, const QString& family)
{
    hb_face_t* builder = hb_face_builder_create();
    const hb_tag_t nameTag = HB_TAG('n', 'a', 'm', 'e');
    hb_tag_t tags[64];
    unsigned count = 64;
    hb_face_get_table_tags(face, 0, &count, tags);
    for (unsigned i = 0; i < count; ++i) {
        if (tags[i] == nameTag)
            continue;
        hb_blob_t* table = hb_face_reference_table(face, tags[i]);
        hb_face_builder_add_table(builder, tags[i], table);
        hb_blob_destroy(table);
    }
    const QByteArray names = nameTable(family);
    hb_blob_t* nameBlob = hb_blob_create(names.constData(), static_cast<unsigned>(names.size()),
                                         HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    hb_face_builder_add_table(builder, nameTag, nameBlob);
    hb_blob_destroy(nameBlob);
    hb_blob_t* blob = hb_face_reference_blob(builder);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    QByteArray result(data, static_cast<qsizetype>(length));
    hb_blob_destroy(blob);
    hb_face_destroy(builder);
    return result;
}

// The PDF writer names a glyph by the lowest code point that maps to it, so
// a look-alike drawn with the glyph of its Shift-JIS form (〜 for ～, − for
// －) would stand in the text layer for the character that was printed.
// Stored text always holds the Shift-JIS form, so the look-alike leaves the
// character map wherever the two share a glyph.
void removeSharedLookAlikes(hb_face_t* face, hb_set_t* unicodes)
{
    hb_font_t* font = hb_font_create(face);
    QList<hb_codepoint_t> shared;
    hb_codepoint_t cp = HB_SET_VALUE_INVALID;
    while (hb_set_next(unicodes, &cp)) {
        if (cp > 0xFFFF)
            continue;
        const QString form = store::Cp932::withCp932Forms(QString(QChar(char16_t(cp))));
        if (form.size() != 1 || form.at(0).unicode() == cp)
            continue;
        hb_codepoint_t own = 0;
        hb_codepoint_t other = 0;
        if (hb_font_get_nominal_glyph(font, cp, &own) &&
            hb_font_get_nominal_glyph(font, form.at(0).unicode(), &other) && own == other)
            shared.append(cp);
    }
    hb_font_destroy(font);
    for (const hb_codepoint_t c : shared)
        hb_set_del(unicodes, c);
}

// The installed font without the radical blocks in its character map, under
// ownFamily; empty when the font cannot be read or subset. Glyph ids are
// kept, so every ideograph keeps its glyph.
QByteArray radicalFreeCopy(const QString& path, const QString& ownFamily)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    hb_blob_t* blob = hb_blob_create(bytes.constData(), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);

    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    QByteArray result;
    if (input != nullptr) {
        hb_set_t* unicodes = hb_subset_input_unicode_set(input);
        hb_face_collect_unicodes(face, unicodes);
        hb_set_del_range(unicodes, 0x2E80, 0x2FDF);
        removeSharedLookAlikes(face, unicodes);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        hb_face_t* built = hb_subset_or_fail(face, input);
        hb_subset_input_destroy(input);
        if (built != nullptr) {
            // The subsetter answers with a face builder, whose tables cannot
            // be listed; read its serialised form back as a plain face.
            hb_blob_t* subsetBlob = hb_face_reference_blob(built);
            hb_face_destroy(built);
            hb_face_t* subset = hb_face_create(subsetBlob, 0);
            hb_blob_destroy(subsetBlob);
            result = renamed(subset, ownFamily);
            hb_face_destroy(subset);
        }
    }
    hb_face_destroy(face);
    return result;
}

QString registerFace(ReportFonts::Face face)
{
    const FaceSource src = source(face);
    for (const QString& path : src.files) {
        const QByteArray copy = radicalFreeCopy(path, src.ownFamily);
        if (copy.isEmpty())
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(copy);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.contains(src.ownFamily))
            return src.ownFamily;
    }
    return src.installedFamily;
}

} // namespace

QString ReportFonts::family(Face face)
{
    static std::once_flag once;
    static QString gothic;
    static QString mincho;
    std::call_once(once, [] {
        gothic = registerFace(Face::Gothic);
        mincho = registerFace(Face::Mincho);
    });
    return face == Face::Gothic ? gothic : mincho;
}

QFont ReportFonts::font(Face face, double pointSize, bool bold)
{
    QFont f(family(face));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace components
