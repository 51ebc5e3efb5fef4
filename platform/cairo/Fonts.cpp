// Opening the font files of the content; one face is shared by FreeType, HarfBuzz and cairo-ft.
#include "Fonts.h"

#include "engine/Debug.h"
#include "engine/Owned.h"
#include "platform/cairo/CairoHandles.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef STARCOUNT_DEFAULT_FONTS
// Loads the font files and shares each opened set by folder name for the life of the process.
// Constructing a Fonts runs load over the file table, and each file ends up either as a face in
// its slot or as a null slot with a line in m_problems. Lookups then search the slots for the
// closest style, so a missing file costs quality and not a failure. A face ties together a
// FreeType face, a HarfBuzz font and a cairo face, with cairo's reference deciding when the
// FreeType one is freed.
#    define STARCOUNT_DEFAULT_FONTS "assets/fonts"
#endif

namespace sc {

namespace {

// One FreeType library for the process. cairo frees a face (FT_Done_Face) whenever it drops its last
// reference, which can be after any renderer is gone, so the library is never torn down.
FT_Library freetype()
{
    // Initialised once, even with several threads calling. A failed start stays null for the whole
    // process, and each load then reports its file as one that cannot be opened.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

// cairo identifies user data by the key's address, so this must be one object that outlives the
// faces; its content is not used.
cairo_user_data_key_t s_ft_face_key;

void done_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}

struct FaceFile {
    FontScript script;
    FontWeight weight;
    FontSlant slant;
    char const* file_name;
};

namespace {

constexpr FaceFile s_face_files[] = {
    { FontScript::Latin, FontWeight::Regular, FontSlant::Upright, "Andika-Regular.ttf" },
    { FontScript::Latin, FontWeight::Bold, FontSlant::Upright, "Andika-Bold.ttf" },
    { FontScript::Latin, FontWeight::Regular, FontSlant::Italic, "Andika-Italic.ttf" },
    { FontScript::Latin, FontWeight::Bold, FontSlant::Italic, "Andika-BoldItalic.ttf" },
    { FontScript::Arabic, FontWeight::Regular, FontSlant::Upright, "NotoSansArabic-Regular.ttf" },
    { FontScript::Arabic, FontWeight::Bold, FontSlant::Upright, "NotoSansArabic-Bold.ttf" },
};

// Arabic adds 4, bold 2 and italic 1, so Latin bold italic is 3 and Arabic bold upright is 6. The
// table has no Arabic italics, which leaves 5 and 7 empty.
int slot(FontScript script, FontWeight weight, FontSlant slant)
{
    return (script == FontScript::Arabic ? 4 : 0) + (weight == FontWeight::Bold ? 2 : 0) + (slant == FontSlant::Italic ? 1 : 0);
}

}

FontFace::FontFace(FT_Face ft_face, HbFont hb_font, CairoFontFace cairo_face)
    : m_ft_face(ft_face)
    , m_hb_font(std::move(hb_font))
    , m_cairo_face(std::move(cairo_face))
{
    // Must agree with the scale load gives the HarfBuzz font, fallback of 1000 included, since the
    // extents below come back in that scale.
    m_units_per_em = ft_face->units_per_EM > 0 ? ft_face->units_per_EM : 1000;
    hb_font_extents_t extents {};
    // A font without usable horizontal extents leaves the ascent and descent at their initial
    // values.
    if (hb_font_get_h_extents(m_hb_font.get(), &extents) && extents.ascender > 0) {
        m_ascent = extents.ascender / m_units_per_em;
        // HarfBuzz gives the descender as negative below the baseline, so the sign is flipped.
        m_descent = -extents.descender / m_units_per_em;
    }
}

// Glyph index 0 is FreeType's answer for a character the font lacks.
bool FontFace::covers(uint32_t codepoint) const { return FT_Get_Char_Index(m_ft_face, codepoint) != 0; }

Fonts::Fonts(FontLocations const& locations)
{
    for (auto const& file : s_face_files)
        m_faces[slot(file.script, file.weight, file.slant)] = load(file, locations);
}

Fonts::~Fonts() = default;

std::shared_ptr<Fonts> Fonts::in(std::string const& folder)
{
    // Never destroyed: cairo may still hold the faces in its font caches at exit.
    static auto* loaded = new std::vector<std::pair<std::string, std::shared_ptr<Fonts>>>();
    static std::mutex mutex;
    // Held while the fonts load too, so two threads asking for the same folder get one set and not
    // two.
    std::lock_guard lock(mutex);
    // Folders are compared as plain strings: "fonts" and "fonts/" would be loaded separately.
    for (auto const& [name, fonts] : *loaded)
        if (name == folder)
            return fonts;
    loaded->emplace_back(folder, std::make_shared<Fonts>(FontLocations { folder }));
    return loaded->back().second;
}

std::string Fonts::standard_folder()
{
    // A variable that is set but empty counts as not set.
    if (char const* env = std::getenv("STARCOUNT_ASSETS"); env && *env)
        return std::string(env) + "/fonts";
    return STARCOUNT_DEFAULT_FONTS;
}

std::shared_ptr<Fonts> const& Fonts::standard()
{
    // The folder is settled on the first call; changing the environment later has no effect.
    static auto* fonts = new std::shared_ptr<Fonts>(in(standard_folder()));
    return *fonts;
}

std::unique_ptr<FontFace> Fonts::load(FaceFile const& file, FontLocations const& locations)
{
    std::string file_name = file.file_name;
    std::string path = (std::filesystem::path(locations.folder) / file_name).string();
    // Returning nullptr lets each failure below record its problem and leave load in one
    // statement.
    auto fail = [&](std::string const& what) {
        std::string line = "fonts: " + file_name + " " + what + "; its text falls back to another face, or to plain boxes";
        m_problems.push_back(line);
        debug_line(line);
        return nullptr;
    };
    // With an error code, a folder that cannot be examined counts as a missing file instead of
    // throwing.
    std::error_code ec;
    if (locations.folder.empty() || !std::filesystem::is_regular_file(path, ec))
        return fail("not found in " + (locations.folder.empty() ? std::string("(no folder given)") : locations.folder));
    FT_Library library = freetype();
    FT_Face opened = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &opened) != 0)
        return fail("cannot be opened at " + path);
    // Owned from here so that each early return below frees the face.
    Owned<FT_FaceRec_, FT_Done_Face> ft_face(opened);

    Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file_or_fail(path.c_str()));
    if (!blob)
        return fail("cannot be read at " + path);
    // The HarfBuzz face keeps its own reference to the blob, and the font one to the face, so both
    // local handles may go when load returns.
    Owned<hb_face_t, hb_face_destroy> hb_face(hb_face_create(blob.get(), 0));
    HbFont hb_font(hb_font_create(hb_face.get()));
    hb_ot_font_set_funcs(hb_font.get());
    int upem = ft_face->units_per_EM > 0 ? ft_face->units_per_EM : 1000;
    hb_font_set_scale(hb_font.get(), upem, upem);

    // cairo does not take ownership of a FreeType face passed this way; the user data attached
    // below ties the two lifetimes together.
    CairoFontFace cairo_face(cairo_ft_font_face_create_for_ft_face(ft_face.get(), 0));
    if (cairo_font_face_status(cairo_face.get()) != CAIRO_STATUS_SUCCESS
        || cairo_font_face_set_user_data(cairo_face.get(), &s_ft_face_key, ft_face.get(), done_face) != CAIRO_STATUS_SUCCESS)
        return fail("cannot be used by cairo at " + path);
    // From here the FreeType face goes with cairo's last reference to the font face (see done_face).
    FT_Face face = ft_face.release();
    return std::make_unique<FontFace>(face, std::move(hb_font), std::move(cairo_face));
}

// Slant is the outer loop, so the wanted slant in another weight wins over the wanted weight in
// another slant. Arabic bold italic tries slots 7, 5 and 7, finds them empty, then takes bold
// upright at 6.
FontFace const* Fonts::face(FontScript script, FontWeight weight, FontSlant slant) const
{
    FontWeight weights[] = { weight, FontWeight::Regular, FontWeight::Bold };
    FontSlant slants[] = { slant, FontSlant::Upright, FontSlant::Italic };
    for (auto s : slants)
        for (auto w : weights)
            if (auto const& f = m_faces[slot(script, w, s)])
                return f.get();
    // Another script is not tried, so the caller must be ready for null.
    return nullptr;
}

bool Fonts::has_any_face() const
{
    for (auto const& f : m_faces)
        if (f)
            return true;
    return false;
}

}
